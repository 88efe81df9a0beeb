#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
/** The dot by the program name while the part differs from the program it was loaded as. */
class EditedMark final : public juce::Component,
                         public juce::SettableTooltipClient
{
public:
    EditedMark();

    /** Shows or hides the dot; repaints only on a change. */
    void show (bool edited);
    bool isShown() const { return edited; }

    void paint (juce::Graphics&) override;

private:
    bool edited = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditedMark)
};
} // namespace ui
