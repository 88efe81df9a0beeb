/*
 * Gives sections and tab buttons their keyboard handling and what a screen reader is told about
 * them. A press key and an accessibility press end in the same owner callback, onOpenClipboard for
 * a section and onSelect for a tab. The texts are lambdas over the component, so they are worked
 * out when asked for and follow later changes of title or selection.
 */
#include "Access.h"
#include "AccessHandler.h"
#include "Section.h"
#include "TabButton.h"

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
    // The description is worked out afresh, but the press action is settled here: clipName has to
    // be set before the handler is created.
    if (clipName.isNotEmpty())
        actions.addAction (juce::AccessibilityActionType::press, [this] {
            if (onOpenClipboard != nullptr)
                onOpenClipboard (clipName, groupIndex);
        });
    return std::make_unique<access::Handler> (*this, juce::AccessibilityRole::group, std::move (texts), std::move (actions));
}

juce::String TabButton::accessibleTitle() const
{
    // Looked up at each call, so the title follows the current parent. A tab outside any Section
    // passes an empty section title.
    const auto* section = findParentComponentOfClass<Section>();
    return access::tabTitle (section != nullptr ? section->title : juce::String(), label);
}

bool TabButton::keyPressed (const juce::KeyPress& key)
{
    if (! access::isPressKey (key) || onSelect == nullptr)
        return false;
    onSelect (index);
    // Sent after onSelect, so a listener that asks for the value gets the state the callback left.
    // The handler can be null, hence the test.
    if (auto* handler = getAccessibilityHandler())
        handler->notifyAccessibilityEvent (juce::AccessibilityEvent::valueChanged);
    return true;
}

std::unique_ptr<juce::AccessibilityHandler> TabButton::createAccessibilityHandler()
{
    access::Texts texts;
    texts.title = [this] { return accessibleTitle(); };
    texts.state = [this] (juce::AccessibleState s) {
        // Selectable is set in both cases, so an unselected tab still reads as one that can be
        // chosen.
        s = s.withSelectable();
        return selected ? s.withSelected() : s;
    };
    access::Value::Functions value;
    value.text = [this] { return juce::String (selected ? "shown" : "not shown"); };
    return std::make_unique<access::Handler> (*this, juce::AccessibilityRole::button, std::move (texts),
                                              juce::AccessibilityActions().addAction (juce::AccessibilityActionType::press,
                                                                                      [this] {
                                                                                          if (onSelect != nullptr)
                                                                                              onSelect (index);
                                                                                      }),
                                              access::valueInterface (std::move (value)));
}
} // namespace ui
