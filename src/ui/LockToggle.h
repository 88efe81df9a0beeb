#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
class Section;

/** The small padlock in a section's title bar: on, Rand leaves the section's rows alone. A child of the
    section, so pressing it never starts the section's clipboard drag or opens its clipboard. */
class LockToggle final : public juce::Button
{
public:
    explicit LockToggle (juce::Colour accent);

    /** Where the padlock sits in `section`: just after the title and its clipboard mark. */
    static juce::Rectangle<int> boundsIn (const Section& section);

    /** Shows a lock state without calling `onClick`; repaints only when it changes. */
    void show (bool locked) { setToggleState (locked, juce::dontSendNotification); }

    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    /** A toggle to screen readers, checked while the section is locked. */
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    void buttonStateChanged() override;
    const juce::Colour accent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LockToggle)
};
} // namespace ui
