/*
 * Gives the radio and the tick box their keys and their screen reader handlers. Keys and reader
 * actions both edit through `sendStep`, so quick presses share an undo step. The handlers hold
 * functions that read the widget when asked, so title and value follow the part shown at that
 * moment.
 */
#include "Access.h"
#include "AccessHandler.h"
#include "Check.h"
#include "Radio.h"

namespace ui
{
bool Radio::keyPressed (const juce::KeyPress& key)
{
    const auto n = entries();
    // Returning false leaves shortcuts with Ctrl, Alt or Command to other key handlers, and a
    // radio without entries takes no keys.
    if (n < 1 || key.getModifiers().testFlags (juce::ModifierKeys::ctrlAltCommandModifiers))
        return false;
    // Entries are numbered from 0, so four of them give the range 0 to 3. A tenth of that is
    // raised to one step, which makes the page keys act like the arrows.
    const auto next = access::steppedValue (key, current(), 0, n - 1);
    if (! next.has_value())
        return false;
    // At the last entry a further step gives the same value: no edit is sent, yet the key still
    // counts as used.
    if (*next != current())
        sendStep (*next);
    refresh();
    return true;
}

std::unique_ptr<juce::AccessibilityHandler> Radio::createAccessibilityHandler()
{
    // One choice among the entries shown side by side: a list that is always open.
    access::Texts texts;
    texts.title = [this] { return access::controlTitle (*this, partRows.part(), def().label); };
    texts.help = [this] { return juce::String (def().name); };
    access::Value::Functions value;
    value.text = [this] { return valueText (current()); };
    value.current = [this] { return (double) current(); };
    value.range = [this] { return juce::Range<double> (0.0, (double) juce::jmax (0, entries() - 1)); };
    // The reader's number is rounded and held to the entries: with four of them, 1.6 selects 2 and
    // 9 selects 3. The inner limit keeps the upper bound from falling to -1 when there are none.
    value.set = [this] (double v) { sendStep (juce::jlimit (0, juce::jmax (0, entries() - 1), juce::roundToInt (v))); };
    return std::make_unique<access::Handler> (*this, juce::AccessibilityRole::comboBox, std::move (texts),
                                              juce::AccessibilityActions(), access::valueInterface (std::move (value)));
}

bool Check::keyPressed (const juce::KeyPress& key)
{
    if (! access::isPressKey (key))
        return false;
    sendStep (current() <= 0 ? 1 : 0);
    refresh();
    return true;
}

std::unique_ptr<juce::AccessibilityHandler> Check::createAccessibilityHandler()
{
    access::Texts texts;
    texts.title = [this] { return access::controlTitle (*this, partRows.part(), def().label); };
    texts.help = [this] { return juce::String (def().name); };
    texts.state = [this] (juce::AccessibleState s) {
        // Being checkable is reported in both cases, so an unticked box is still announced as one
        // that can be ticked.
        s = s.withCheckable();
        return current() > 0 ? s.withChecked() : s;
    };
    // Both actions share this function, so the box flips whichever of them the screen reader uses.
    // The refresh shows the result at once.
    const auto flip = [this] {
        sendStep (current() <= 0 ? 1 : 0);
        refresh();
    };
    return std::make_unique<access::Handler> (*this, juce::AccessibilityRole::toggleButton, std::move (texts),
                                              juce::AccessibilityActions()
                                                  .addAction (juce::AccessibilityActionType::toggle, flip)
                                                  .addAction (juce::AccessibilityActionType::press, flip));
}
} // namespace ui
