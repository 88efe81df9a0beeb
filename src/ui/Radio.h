#pragma once

#include "Bound.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
/** A row of equal buttons, one per entry of a row's value list. */
class Radio final : public juce::Component,
                    public Bound
{
public:
    Radio (PartRows& partRows, const char* key);

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void refresh() override;

    /** Arrows choose the previous or next entry, Home and End the first and the last. */
    bool keyPressed (const juce::KeyPress&) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    int entries() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Radio)
};
} // namespace ui
