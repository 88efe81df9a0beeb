#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
/** A text button that stays pressed until clicked again, and says so to screen readers: JUCE gives every
    TextButton the plain button role, so a toggling one would be read as a push button. */
class ToggleTextButton final : public juce::TextButton
{
public:
    explicit ToggleTextButton (const juce::String& buttonText);

    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
};
} // namespace ui
