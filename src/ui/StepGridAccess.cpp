/*
 * Makes the grid usable from the keyboard and readable by a screen reader. Both work on cursor,
 * the step in focus: the arrow keys move it or change its value, and focusedStepText() puts that
 * step into words for the accessible value. Editing a value relies on refresh() to repaint and
 * notify, while moving the cursor does both directly.
 */
#include "StepGrid.h"

#include "Access.h"
#include "AccessHandler.h"

namespace ui
{
juce::String StepGrid::gridLabel() const
{
    // "Arpeggiator pattern step modifier 1" names the grid "Pattern step modifiers".
    const juce::String name (mm2::params()[(size_t) steps[0]].name);
    // The last space cuts off the step number: "pattern step 1" becomes "pattern step", then
    // "Pattern steps".
    const auto what =
        name.fromFirstOccurrenceOf ("Arpeggiator ", false, false).upToLastOccurrenceOf (" ", false, false);
    return what.substring (0, 1).toUpperCase() + what.substring (1) + "s";
}

juce::String StepGrid::focusedStepText() const
{
    const auto value = valueOf (steps[cursor]);
    // A value with no row name is read out as its number.
    auto text = "Step " + juce::String (cursor + 1) + ": "
        + (juce::isPositiveAndBelow (value, rows.size()) ? rows[value] : juce::String (value));
    // With a length value of 7, steps 1 to 8 play, so cursor 8 reads "Step 9: ..., beyond the
    // length".
    if (cursor > current())
        text << ", beyond the length";
    return text;
}

bool StepGrid::keyPressed (const juce::KeyPress& key)
{
    // Ctrl, Alt and Command combinations are left to others. Empty rows must stop here too, since
    // the clamp below would get an upper limit of -1.
    if (key.getModifiers().testFlags (juce::ModifierKeys::ctrlAltCommandModifiers) || rows.isEmpty())
        return false;
    const auto code = key.getKeyCode();
    auto step = cursor;
    if (code == juce::KeyPress::leftKey)
        step = cursor - 1;
    else if (code == juce::KeyPress::rightKey)
        step = cursor + 1;
    else if (code == juce::KeyPress::homeKey)
        step = 0;
    else if (code == juce::KeyPress::endKey)
        step = numSteps - 1;
    else if (code == juce::KeyPress::upKey || code == juce::KeyPress::downKey)
    {
        // Up on the top row clamps back to the same value: nothing is sent, yet the key still
        // counts as used.
        const auto value =
            juce::jlimit (0, rows.size() - 1, valueOf (steps[cursor]) + (code == juce::KeyPress::upKey ? 1 : -1));
        if (value != valueOf (steps[cursor]))
        {
            sendRowStep (steps[cursor], value);
        }
        refresh();
        return true;
    }
    else
        return false;

    step = juce::jlimit (0, numSteps - 1, step);
    if (step != cursor)
    {
        cursor = step;
        repaint();
        access::valueChanged (*this);
    }
    return true;
}

void StepGrid::focusGained (FocusChangeType)
{
    // The frame around the focused step is painted only while the grid has the keyboard, so
    // gaining and losing focus both need a repaint.
    repaint();
}

void StepGrid::focusLost (FocusChangeType)
{
    repaint();
}

std::unique_ptr<juce::AccessibilityHandler> StepGrid::createAccessibilityHandler()
{
    // Sixteen steps side by side, each one value of the rows; the keys move along them.
    access::Texts texts;
    // Evaluated on request, so the title follows the part shown.
    texts.title = [this] { return access::controlTitle (*this, partRows.part(), gridLabel()); };
    texts.description = [this] {
        return "Length " + juce::String (current() + 1) + ". Left and Right choose a step, Up and Down set it.";
    };
    access::Value::Functions value;
    value.text = [this] { return focusedStepText(); };
    return std::make_unique<access::Handler> (*this, juce::AccessibilityRole::list, std::move (texts),
                                              juce::AccessibilityActions(), access::valueInterface (std::move (value)));
}
} // namespace ui
