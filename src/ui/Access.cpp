/*
 * Builds the titles screen readers speak, turns keys into values and reports value changes. A
 * title is put together from the part, the nearest titled ancestor and the label, so a control
 * must already sit inside its parents when its title is asked for. The navigation flag and the
 * report hook are single variables shared by every widget.
 */
#include "Access.h"

namespace ui::access
{
namespace
{
bool navigatingByKeyboard = false;
} // namespace

std::function<void (juce::Component&)> onValueReported;

juce::String partName (int part)
{
    return part == 1 ? "Part B" : "Part A";
}

juce::String groupOf (const juce::Component& c)
{
    // The walk starts at the parent, so the title of `c` itself is not used, and the innermost
    // titled ancestor wins.
    for (auto* p = c.getParentComponent(); p != nullptr; p = p->getParentComponent())
        if (p->getTitle().isNotEmpty())
            return p->getTitle();
    return {};
}

juce::String controlTitle (const juce::Component& c, int part, const juce::String& label)
{
    juce::StringArray parts;
    if (part >= 0)
        parts.add (partName (part));
    // An untitled surrounding adds no entry, which avoids an empty piece between two commas.
    if (const auto group = groupOf (c); group.isNotEmpty())
        parts.add (group);
    parts.add (label);
    return parts.joinIntoString (", ");
}

juce::String tabTitle (const juce::String& sectionTitle, const juce::String& tabLabel)
{
    if (tabLabel.containsOnly ("0123456789"))
        return sectionTitle + " " + tabLabel;
    const auto lower = tabLabel.toLowerCase();
    return lower.substring (0, 1).toUpperCase() + lower.substring (1);
}

void valueChanged (juce::Component& c)
{
    if (! c.hasKeyboardFocus (true))
        return;
    if (auto* handler = c.getAccessibilityHandler())
        handler->notifyAccessibilityEvent (juce::AccessibilityEvent::valueChanged);
    // The hook runs after the focus test but does not depend on a handler existing.
    if (onValueReported != nullptr)
        onValueReported (c);
}

void makeTabStop (juce::Component& c)
{
    c.setWantsKeyboardFocus (true);
    c.setMouseClickGrabsKeyboardFocus (false);
    c.setHasFocusOutline (true);
}

void setKeyboardNavigation (bool byKeyboard)
{
    navigatingByKeyboard = byKeyboard;
}

bool keyboardNavigation()
{
    return navigatingByKeyboard;
}

std::optional<int> steppedValue (const juce::KeyPress& key, int value, int from, int to)
{
    const auto low = juce::jmin (from, to), high = juce::jmax (from, to);
    // For a row running from 10 to 0 the direction is -1, so the up key takes 4 to 3, towards the
    // `to` end.
    const auto direction = to >= from ? 1 : -1;
    // A range of 0 to 127 gives 12.7, rounded to 13; a range of 0 to 3 gives 0, raised to 1 so the
    // page keys still move.
    const auto tenth = juce::jmax (1, juce::roundToInt ((high - low) / 10.0));
    const auto code = key.getKeyCode();
    int next = value;
    if (code == juce::KeyPress::upKey || code == juce::KeyPress::rightKey)
        next = value + direction;
    else if (code == juce::KeyPress::downKey || code == juce::KeyPress::leftKey)
        next = value - direction;
    else if (code == juce::KeyPress::pageUpKey)
        next = value + direction * tenth;
    else if (code == juce::KeyPress::pageDownKey)
        next = value - direction * tenth;
    else if (code == juce::KeyPress::homeKey)
        next = from;
    else if (code == juce::KeyPress::endKey)
        next = to;
    else
        return std::nullopt;
    // Page Up at 120 in 0 to 127 gives 133, held at 127. A stepping key at the end still returns a
    // value, so callers must compare it with the old one to see whether anything changed.
    return juce::jlimit (low, high, next);
}

bool isPressKey (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers().withoutFlags (juce::ModifierKeys::shiftModifier);
    return ! mods.testFlags (juce::ModifierKeys::ctrlAltCommandModifiers)
        && (key.getKeyCode() == juce::KeyPress::returnKey || key.getKeyCode() == juce::KeyPress::spaceKey);
}
} // namespace ui::access
