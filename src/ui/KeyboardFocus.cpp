#include "KeyboardFocus.h"

namespace ui
{
KeyboardFocus::KeyboardFocus (juce::Component& w) : juce::ComponentMovementWatcher (&w), window (w)
{
    window.setWantsKeyboardFocus (true);
    window.addMouseListener (this, true);
}

KeyboardFocus::~KeyboardFocus()
{
    window.removeMouseListener (this);
}

void KeyboardFocus::take()
{
    if (window.isShowing() && ! window.hasKeyboardFocus (true))
        window.grabKeyboardFocus();
}

void KeyboardFocus::mouseDown (const juce::MouseEvent& e)
{
    // The component clicked, or one that holds it (a text field holds its text area), may keep the focus it
    // took; anything else leaves it where an earlier click put it, so the window takes it back.
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    if (focused != nullptr && focused != &window && window.isParentOf (focused)
        && (focused == e.eventComponent || focused->isParentOf (e.eventComponent)))
        return;
    if (window.isShowing())
        window.grabKeyboardFocus();
}
} // namespace ui
