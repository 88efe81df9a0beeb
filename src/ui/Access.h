#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

/** What screen readers and keyboard users get from Korvid's own widgets: titles that say what a control is
    and for which part, value changes told only for the control in focus, the keys that step values, and
    the focus ring that shows only while the keyboard moves the focus. */
namespace ui::access
{
/** "Part A" or "Part B". */
juce::String partName (int part);

/** The title of the nearest enclosing group (a section, a tab page, a bank column), or empty. */
juce::String groupOf (const juce::Component& c);

/** "Part A, Filter, Cutoff": the part (none when `part` is negative), the group and the control's label. */
juce::String controlTitle (const juce::Component& c, int part, const juce::String& label);

/** The name of a tab and of the page it shows: "Oscillator 2" for tab "2" of "Oscillator", "Mult 1" for
    tab "MULT 1". */
juce::String tabTitle (const juce::String& sectionTitle, const juce::String& tabLabel);

/** Tells a screen reader that the shown value of `c` changed, but only when `c` (or a child of it) has the
    keyboard focus: a received program changes hundreds of values, and only the one in focus is read out.
    Never creates a handler for a control out of focus. */
void valueChanged (juce::Component& c);

/** Called with every control whose change `valueChanged` reported (tests watch it). */
extern std::function<void (juce::Component&)> onValueReported;

/** A widget the Tab key stops on: it takes the focus from the keyboard only (a click leaves the keyboard
    with the window, as before) and shows the focus ring while it has it. */
void makeTabStop (juce::Component& c);

/** The focus ring shows while the keyboard moved the focus last; a click hides it until the next key. */
void setKeyboardNavigation (bool byKeyboard);
bool keyboardNavigation();

/** The value a ranged control takes for a key: arrows one step (up and right raise it), Page Up and Page
    Down a tenth of the range (at least one step), Home and End the two ends. `from` and `to` are the values
    at the dial's left and right ends (for an inverted row `from` is the larger). Nothing for other keys. */
std::optional<int> steppedValue (const juce::KeyPress& key, int value, int from, int to);

/** True for Return and Space (with no modifier but Shift): the keys that press a focused control. */
bool isPressKey (const juce::KeyPress& key);
} // namespace ui::access
