#pragma once

#include "../ui/PartRows.h"

#include <functional>

class KorvidProcessor;

/** The widgets' view of the processor: the part shown, its values and history, and the routes of its
    modulation matrix. */
class ProcessorRows final : public ui::PartRows
{
public:
    explicit ProcessorRows (KorvidProcessor& p) : processor (p) {}

    int part() const override;
    int firmware() const override;
    int value (int part, int row) const override;
    void setValue (int part, int row, int value) override;
    Revision revision() const override;
    void beginStep (int part, const juce::String& title) override;
    void endStep (int part) override;
    void setValueInBurst (int part, int row, int value) override;
    juce::StringArray routesTo (int part, int row) const override;
    bool canBeModulated (int row) const override;
    bool takesModulator (int row, const juce::String& dragDescription) const override;
    void dropModulator (int row, const juce::String& dragDescription) override;

    /** Told when the modulation matrix is full, when the status line says why a drop was refused, and
        after every drop that may have changed the routes. */
    std::function<void (const juce::String& title, const juce::String& text)> onMatrixFull;
    std::function<void()> onStatusChanged;
    std::function<void()> onRoutesChanged;

private:
    KorvidProcessor& processor;
};
