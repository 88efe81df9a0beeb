#include "KeyboardFocus.h"

#include "Access.h"

namespace ui
{
KeyboardFocus::KeyboardFocus (juce::Component& w) : juce::ComponentMovementWatcher (&w), window (w)
{
    window.setWantsKeyboardFocus (true);
    window.setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
    window.addMouseListener (this, true);
    window.addKeyListener (this);
}

KeyboardFocus::~KeyboardFocus()
{
    window.removeKeyListener (this);
    window.removeMouseListener (this);
}

bool KeyboardFocus::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    // Space presses a focused button as Return does (JUCE's buttons take only Return), and toggles a box.
    if (key == juce::KeyPress (juce::KeyPress::spaceKey))
        if (auto* button = dynamic_cast<juce::Button*> (juce::Component::getCurrentlyFocusedComponent());
            button != nullptr && window.isParentOf (button) && button->isEnabled())
        {
            button->triggerClick();
            return true;
        }
    if (key.getKeyCode() != juce::KeyPress::tabKey || ! window.hasKeyboardFocus (false))
        return false;
    access::setKeyboardNavigation (true);
    auto traverser = window.createKeyboardFocusTraverser();
    const auto stops = traverser->getAllComponents (&window);
    if (stops.empty())
        return false;
    (key.getModifiers().isShiftDown() ? stops.back() : stops.front())->grabKeyboardFocus();
    return true;
}

void KeyboardFocus::take()
{
    if (window.isShowing() && ! window.hasKeyboardFocus (true))
        window.grabKeyboardFocus();
}

void KeyboardFocus::mouseDown (const juce::MouseEvent& e)
{
    // The focus ring is for the keyboard: a click hides it.
    access::setKeyboardNavigation (false);
    // The component clicked, or one that holds it (a text field holds its text area), may keep the focus it
    // took; anything else leaves it where an earlier click put it, so the window takes it back.
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    // A control that only the keyboard gives the focus to (a knob reached by Tab) gives it back on a click,
    // so its ring goes.
    if (focused != nullptr && focused != &window && window.isParentOf (focused)
        && focused->getMouseClickGrabsKeyboardFocus()
        && (focused == e.eventComponent || focused->isParentOf (e.eventComponent)))
        return;
    if (window.isShowing())
        window.grabKeyboardFocus();
}
} // namespace ui
