#pragma once

#include "Bound.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
/** An on/off box with the row's label at its right. */
class Check final : public juce::Component,
                    public Bound
{
public:
    Check (PartRows& partRows, const char* key);

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void refresh() override;

    /** Space and Return tick or untick. */
    bool keyPressed (const juce::KeyPress&) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Check)
};
} // namespace ui
