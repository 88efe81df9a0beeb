/*
 * Gives a section its keyboard and screen reader access. Return or Space and the accessible press
 * action both call onOpenClipboard with the clip name and current group, the same call a click on
 * the title makes.
 */
#include "Access.h"
#include "AccessHandler.h"
#include "Section.h"

namespace ui
{
bool Section::keyPressed (const juce::KeyPress& key)
{
    // Keys of the controls inside rise through here: only the section's own are taken.
    if (! hasKeyboardFocus (false) || clipName.isEmpty() || ! access::isPressKey (key) || onOpenClipboard == nullptr)
        return false;
    onOpenClipboard (clipName, groupIndex);
    return true;
}

std::unique_ptr<juce::AccessibilityHandler> Section::createAccessibilityHandler()
{
    access::Texts texts;
    texts.title = [this] { return title; };
    texts.description = [this] {
        return clipName.isEmpty() ? juce::String() : juce::String ("Press to open its clipboard");
    };
    juce::AccessibilityActions actions;
    if (clipName.isNotEmpty())
        actions.addAction (juce::AccessibilityActionType::press, [this] {
            // Tested when the press arrives, not when the action is added, because onOpenClipboard
            // is a public member that can be set or cleared later.
            if (onOpenClipboard != nullptr)
                onOpenClipboard (clipName, groupIndex);
        });
    return std::make_unique<access::Handler> (*this, juce::AccessibilityRole::group, std::move (texts),
                                              std::move (actions));
}

} // namespace ui
