/*
 * Makes a button that keeps its state readable as a toggle. The handler builder takes any
 * juce::Button, and its lambdas query that button when asked, so it must outlive the handler.
 */
#include "ToggleTextButton.h"

#include "AccessHandler.h"

namespace ui
{
ToggleTextButton::ToggleTextButton (const juce::String& buttonText) : juce::TextButton (buttonText)
{
    // Without this a click would leave the toggle state alone, and the reader would never hear a
    // change.
    setClickingTogglesState (true);
}

std::unique_ptr<juce::AccessibilityHandler> toggleAccessHandler (juce::Button& button)
{
    access::Texts texts;
    texts.title = [&button] { return button.getTitle().isNotEmpty() ? button.getTitle() : button.getButtonText(); };
    texts.help = [&button] { return button.getTooltip(); };
    texts.state = [&button] (juce::AccessibleState s) {
        s = s.withCheckable();
        return button.getToggleState() ? s.withChecked() : s;
    };
    // triggerClick works asynchronously, so the checked state changes after the action has
    // returned.
    const auto click = [&button] { button.triggerClick(); };
    return std::make_unique<access::Handler> (button, juce::AccessibilityRole::toggleButton, std::move (texts),
                                              juce::AccessibilityActions()
                                                  .addAction (juce::AccessibilityActionType::toggle, click)
                                                  .addAction (juce::AccessibilityActionType::press, click));
}

std::unique_ptr<juce::AccessibilityHandler> ToggleTextButton::createAccessibilityHandler()
{
    return toggleAccessHandler (*this);
}
} // namespace ui
