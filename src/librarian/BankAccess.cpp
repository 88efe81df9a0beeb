/*
 * Gives the bank column its keyboard control and its accessibility interface. One row at a time is
 * the key row that Tab can reach; arrow, Home and End keys move from it through the bank, and
 * focusProgram scrolls and hands focus to the row now showing the target. Selection by key and by
 * accessibility action both go through librarian::pressProgram, followed by changed (false), as
 * selecting alters no stored program.
 */
#include "../ui/Access.h"
#include "../ui/AccessHandler.h"
#include "../ui/TabOrder.h"
#include "BankColumn.h"
#include "../store/BankEdits.h"

// Prefers the bank's anchor, but only while a row is bound to it. Rows exist just for the part of
// the list in sight, so once the anchor is scrolled away the first row present takes over; with no
// rows the result is -1.
int BankColumn::keyProgram() const
{
    const auto& b = bank();
    if (juce::isPositiveAndBelow (b.anchor, (int) b.programs.size()) && rowFor (b.anchor) != nullptr)
        return b.anchor;
    return rows.empty() ? -1 : rows.front()->programIndex;
}

// Leaves one tab stop in the list. It must run again whenever rows are bound to other programs,
// which is why layoutRows ends with it.
void BankColumn::markKeyRow()
{
    const auto key = keyProgram();
    for (auto& row : rows)
        ui::TabOrder::skip (*row, row->programIndex != key);
}

void BankColumn::focusProgram (int index)
{
    const auto top = librarian::rowHeight * index;
    const auto bottom = top + librarian::rowHeight;
    auto y = viewport.getViewPositionY();
    // Scrolls no further than needed. With a view 200 high at position 0, a row ending at 230
    // moves it to 30, and a row already fully in view leaves it alone.
    if (top < y)
        y = top;
    else if (bottom > y + viewport.getHeight())
        y = bottom - viewport.getHeight();
    viewport.setViewPosition (0, y); // lays the rows out again when it moves
    // An unchanged view position triggers no layout of its own, so the rows are bound here in
    // either case before rowFor looks one up.
    layoutRows();
    markKeyRow();
    for (auto& row : rows)
        row->repaint();
    if (auto* row = rowFor (index); row != nullptr && row->isShowing())
    {
        ui::access::setKeyboardNavigation (true);
        row->grabKeyboardFocus();
    }
}

// Returning false passes the key on to the parent components. Shift is let through because it
// extends the selection, while Ctrl, Alt and Command combinations are left to others.
bool BankColumn::Row::keyPressed (const juce::KeyPress& key)
{
    const auto count = (int) column.bank().programs.size();
    const auto mods = key.getModifiers();
    // Keys of the row's own fields and buttons rise through here: only the row's own are taken.
    if (count < 1 || ! hasKeyboardFocus (false) || mods.testFlags (juce::ModifierKeys::ctrlAltCommandModifiers))
        return false;
    const auto code = key.getKeyCode();
    if (code == juce::KeyPress::spaceKey)
    {
        librarian::pressProgram (column.bank(), programIndex, false, true);
        column.changed (false);
        repaint();
        return true;
    }
    int target = programIndex;
    if (code == juce::KeyPress::upKey)
        target = programIndex - 1;
    else if (code == juce::KeyPress::downKey)
        target = programIndex + 1;
    else if (code == juce::KeyPress::homeKey)
        target = 0;
    else if (code == juce::KeyPress::endKey)
        target = count - 1;
    else
        return false;
    // Stops at the ends without wrapping: in a bank of 10, Down on index 9 stays at 9 and the key
    // still counts as handled. The count check at the top keeps the upper limit from falling below
    // 0.
    target = juce::jlimit (0, count - 1, target);
    librarian::pressProgram (column.bank(), target, mods.isShiftDown(), false);
    column.changed (false);
    column.focusProgram (target);
    return true;
}

std::unique_ptr<juce::AccessibilityHandler> BankColumn::Row::createAccessibilityHandler()
{
    ui::access::Texts texts;
    // Texts are read through functions each time, because scrolling binds this same row to another
    // program.
    texts.title = [this] { return getTitle() + ", " + nameEditor.getText(); };
    texts.state = [this] (juce::AccessibleState s) {
        s = s.withSelectable();
        return selected() ? s.withSelected() : s;
    };
    ui::access::Value::Functions value;
    value.text = [this] { return nameEditor.getText().trimEnd() + ", " + categoryBox.getText(); };
    return std::make_unique<ui::access::Handler> (
        *this, juce::AccessibilityRole::row, std::move (texts),
        juce::AccessibilityActions()
            .addAction (juce::AccessibilityActionType::press,
                        [this] {
                            // Press selects as a plain click without modifiers would; toggle below
                            // passes true as the last argument, the same call the space key makes.
                            librarian::pressProgram (column.bank(), programIndex, false, false);
                            column.changed (false);
                        })
            .addAction (juce::AccessibilityActionType::toggle,
                        [this] {
                            librarian::pressProgram (column.bank(), programIndex, false, true);
                            column.changed (false);
                        }),
        ui::access::valueInterface (std::move (value)));
}

std::unique_ptr<juce::AccessibilityHandler> BankColumn::RowList::createAccessibilityHandler()
{
    ui::access::Texts texts;
    texts.title = [this] { return ui::access::controlTitle (*this, -1, getTitle()); };
    return std::make_unique<ui::access::Handler> (*this, juce::AccessibilityRole::list, std::move (texts));
}
