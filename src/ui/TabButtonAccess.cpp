/*
 * Gives the tab its keyboard and screen reader behaviour. A key press, a reader's press action and
 * a mouse click all end in the same `onSelect`. The title, state and value texts are lambdas that
 * read the tab when asked, so they follow `selected` without being updated.
 */
#include "TabButton.h"

#include "Access.h"
#include "AccessHandler.h"
#include "Section.h"

namespace ui
{
juce::String TabButton::accessibleTitle() const
{
    const auto* section = findParentComponentOfClass<Section>();
    return access::tabTitle (section != nullptr ? section->title : juce::String(), label);
}

bool TabButton::keyPressed (const juce::KeyPress& key)
{
    // Returning false leaves the key unused, so it can go on to the parent components.
    if (! access::isPressKey (key) || onSelect == nullptr)
        return false;
    onSelect (index);
    // Told after `onSelect`, so a reader asking for the value gets `selected` as the callback left
    // it.
    if (auto* handler = getAccessibilityHandler())
        handler->notifyAccessibilityEvent (juce::AccessibilityEvent::valueChanged);
    return true;
}

std::unique_ptr<juce::AccessibilityHandler> TabButton::createAccessibilityHandler()
{
    access::Texts texts;
    texts.title = [this] { return accessibleTitle(); };
    texts.state = [this] (juce::AccessibleState s) {
        s = s.withSelectable();
        return selected ? s.withSelected() : s;
    };
    access::Value::Functions value;
    value.text = [this] { return juce::String (selected ? "shown" : "not shown"); };
    return std::make_unique<access::Handler> (
        *this, juce::AccessibilityRole::button, std::move (texts),
        juce::AccessibilityActions().addAction (juce::AccessibilityActionType::press,
                                                [this] {
                                                    if (onSelect != nullptr)
                                                        onSelect (index);
                                                }),
        access::valueInterface (std::move (value)));
}
} // namespace ui
