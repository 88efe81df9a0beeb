#include "ToggleTextButton.h"

#include "AccessHandler.h"

namespace ui
{
ToggleTextButton::ToggleTextButton (const juce::String& buttonText) : juce::TextButton (buttonText)
{
    setClickingTogglesState (true);
}

std::unique_ptr<juce::AccessibilityHandler> ToggleTextButton::createAccessibilityHandler()
{
    access::Texts texts;
    texts.title = [this] { return getTitle().isNotEmpty() ? getTitle() : getButtonText(); };
    texts.help = [this] { return getTooltip(); };
    texts.state = [this] (juce::AccessibleState s) {
        s = s.withCheckable();
        return getToggleState() ? s.withChecked() : s;
    };
    // A click, so that whatever the button drives follows as it does for the mouse.
    const auto click = [this] { triggerClick(); };
    return std::make_unique<access::Handler> (*this, juce::AccessibilityRole::toggleButton, std::move (texts),
                                              juce::AccessibilityActions()
                                                  .addAction (juce::AccessibilityActionType::toggle, click)
                                                  .addAction (juce::AccessibilityActionType::press, click));
}
} // namespace ui
