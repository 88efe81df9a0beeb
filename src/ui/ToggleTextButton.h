#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
/** What a screen reader needs of a button that stays pressed until clicked again: the toggle role, its
    checked state, and toggle and press actions that click it (so that whatever it drives follows). */
std::unique_ptr<juce::AccessibilityHandler> toggleAccessHandler (juce::Button& button);

/** A text button that stays pressed until clicked again, and says so to screen readers: JUCE gives every
    TextButton the plain button role, so a toggling one would be read as a push button. */
class ToggleTextButton final : public juce::TextButton
{
public:
    explicit ToggleTextButton (const juce::String& buttonText);

    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
};
} // namespace ui
