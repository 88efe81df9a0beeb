/*
 * Shows one bank as a column with a name field, a sort box, buttons and a scrolling list that
 * accepts dropped programs. The library owns the bank data; the column keeps only view state such
 * as the shown indices and the drop mark. Edits go into the bank and end in changed(), which saves
 * if asked and sends the library's change message, while rebuild() brings the view back in line
 * with the data. Rows exist only for the part of the list in sight, and layoutRows reuses them as
 * it scrolls.
 */
#include "BankColumn.h"

#include "../ui/Palette.h"
#include "../store/BankEdits.h"

namespace
{
const juce::String dragPrefix { "prog:" };

/** The bank a program drag comes from, or -1 for any other drag. */
int sourceBankOf (const juce::DragAndDropTarget::SourceDetails& details)
{
    const auto text = details.description.toString();
    if (! text.startsWith (dragPrefix))
        return -1;
    const auto number = text.substring (dragPrefix.length());
    // Accepts one or two digits and nothing else, so a sign or an overlong number is turned away
    // before conversion: "prog:3" gives 3, "prog:-1" and "prog:123" give -1.
    if (number.isEmpty() || ! number.containsOnly ("0123456789") || number.length() > 2)
        return -1;
    const auto bank = number.getIntValue();
    return juce::isPositiveAndBelow (bank, Library::numBanks) ? bank : -1;
}
} // namespace

BankColumn::BankColumn (LibrarianHost& h, int bank, ui::Dialogs& d) : host (h), bankIndex (bank), dialogs (d)
{
    for (auto* b : { &loadButton, &saveButton, &clearButton, &sendButton, &receiveButton })
        addAndMakeVisible (*b);
    setTitle ("Bank " + juce::String (bankIndex + 1));
    rowHolder.setTitle ("Programs");
    nameEditor.setTitle ("Bank name");
    sortBox.setTitle ("Sort");
    viewport.setWantsKeyboardFocus (false);
    receiveButton.setTooltip ("Programs received from the MicroMonsta 2 are added to this bank");
    // The button must not flip itself: its lit state follows library().receiveBank and is set in
    // rebuild().
    receiveButton.setClickingTogglesState (false);
    backupsButton.setTooltip ("Open the folder of automatic bank backups");
    backupsButton.onClick = [this] { showBackups(); };
    addAndMakeVisible (backupsButton);
    loadButton.onClick = [this] { load(); };
    saveButton.onClick = [this] { save(); };
    clearButton.onClick = [this] { clear(); };
    sendButton.onClick = [this] { askToSend(); };
    receiveButton.onClick = [this] {
        auto& lib = library();
        // One bank at most receives. Clicking bank 2 while it receives gives -1 and turns
        // receiving off; clicking it while bank 0 receives moves the role over.
        lib.receiveBank = lib.receiveBank == bankIndex ? -1 : bankIndex;
        changed (false);
    };

    nameEditor.setFont (ui::font (15.0f, false));
    nameEditor.onReturnKey = [this] { commitBankName(); };
    // Return and loss of focus both commit. When one follows the other, commitBankName finds the
    // name unchanged and does nothing.
    nameEditor.onFocusLost = [this] { commitBankName(); };
    addAndMakeVisible (nameEditor);

    sortBox.addItem ("Select sort order", 1);
    sortBox.addItem ("Alphabetical", 2);
    sortBox.addItem ("Category", 3);
    sortBox.setSelectedId (1, juce::dontSendNotification);
    sortBox.onChange = [this] { sortChosen(); };
    addAndMakeVisible (sortBox);

    viewport.setScrollBarsShown (true, false);
    // false keeps ownership here: rowHolder is a member, and the viewport must not delete it.
    viewport.setViewedComponent (&rowHolder, false);
    viewport.onMoved = [this] { layoutRows(); };
    addAndMakeVisible (viewport);

    rebuild();
}

BankColumn::~BankColumn()
{
    // Focus leaving an editor that is being destroyed is no edit.
    viewport.onMoved = nullptr;
    nameEditor.onFocusLost = nullptr;
    for (auto& row : rows)
        row->nameEditor.onFocusLost = nullptr;
    // Rows go while rowHolder and the viewport still exist, after their callbacks have been cut
    // off.
    rows.clear();
}

Library& BankColumn::library() const
{
    return host.library();
}

// The reference points into the library's array, so writing through it edits the stored bank
// directly.
Library::Bank& BankColumn::bank() const
{
    return library().banks[(size_t) bankIndex];
}

// Call it after each edit. Pass true when bank contents or name changed, and false for selection
// or the receive role, which need no save. Listeners are notified in either case, even when saving
// was refused.
void BankColumn::changed (bool save)
{
    auto& lib = library();
    // A change that removes programs is refused when its backup cannot be written: say why.
    if (save && ! lib.saveBanks() && lib.problem().isNotEmpty())
        setStatus (lib.problem());
    lib.sendChangeMessage();
}

void BankColumn::showBackups()
{
    const auto folder = library().backupsFolder();
    // Evaluated left to right: the folder is created first, and openFolder is called only if it
    // has been set. Any failure falls through to copying the path.
    if (folder.createDirectory().wasOk() && openFolder != nullptr && openFolder (folder))
        return;
    // With no file manager to show it, the path is all the user needs to find the backups.
    juce::SystemClipboard::copyTextToClipboard (folder.getFullPathName());
    setStatus ("Backups are in " + folder.getFullPathName() + " (path copied)");
}

void BankColumn::setStatus (const juce::String& text)
{
    host.showStatus (text);
}

void BankColumn::rebuild()
{
    // Text the user is still typing is not overwritten by a refresh.
    if (! nameEditor.hasKeyboardFocus (true))
        nameEditor.setText (bank().name, juce::dontSendNotification);
    receiveButton.setToggleState (library().receiveBank == bankIndex, juce::dontSendNotification);
    updateShown();
    // A value equal to the size is valid, as it marks a drop after the last row; only larger ones
    // are pulled back when the list shrinks.
    if (dropIndex > (int) shown.size())
        dropIndex = (int) shown.size();
    layoutRows();
    for (auto& row : rows)
        row->repaint();
    repaint();
}

// Binds just enough rows to cover the visible part of the list. With rows 20 high, 50 programs, a
// view 100 high and scroll position 30, first is 30 / 20 = 1 and last is 130 / 20 + 1 = 7, so six
// rows show positions 1 to 6, including those partly cut off.
void BankColumn::layoutRows()
{
    // Resizing the row holder moves the viewport's visible area, which calls back here.
    if (layingOut)
        return;
    const juce::ScopedValueSetter<bool> guard (layingOut, true);

    const auto count = (int) shown.size();
    const auto needsBar = count * librarian::rowHeight > viewport.getHeight();
    // Room for the scroll bar is set aside beforehand, so the rows do not run under it; jmax
    // covers a column not yet given a size.
    const auto width = juce::jmax (0, viewport.getWidth() - (needsBar ? viewport.getScrollBarThickness() : 0));
    rowHolder.setSize (width, juce::jmax (count * librarian::rowHeight, viewport.getHeight()));

    const auto top = viewport.getViewPositionY();
    const auto first = juce::jlimit (0, count, top / librarian::rowHeight);
    const auto last = juce::jlimit (first, count, (top + viewport.getHeight()) / librarian::rowHeight + 1);
    const auto inSight = (size_t) (last - first);

    while (rows.size() > inSight)
    {
        // Removing a row whose name field has focus would otherwise fire the callback and commit
        // an edit during the layout.
        rows.back()->nameEditor.onFocusLost = nullptr;
        rows.pop_back();
    }
    while (rows.size() < inSight)
    {
        rows.push_back (std::make_unique<Row> (*this));
        rowHolder.addAndMakeVisible (*rows.back());
    }
    for (size_t i = 0; i < inSight; ++i)
    {
        const auto position = first + (int) i;
        // position counts shown programs, while the row is bound to the index in the bank. With a
        // search on the two differ: if shown is { 4, 9 }, position 1 binds program 9.
        rows[i]->bind (shown[(size_t) position]);
        rows[i]->setBounds (0, librarian::rowHeight * position, width, librarian::rowHeight);
    }
    markKeyRow();
}

// Gives nullptr for a program that is scrolled out of sight or hidden by a search, so callers have
// to test the result.
BankColumn::Row* BankColumn::rowFor (int index) const
{
    for (const auto& row : rows)
        if (row->programIndex == index)
            return row.get();
    return nullptr;
}

void BankColumn::commitBankName()
{
    const auto text = nameEditor.getText();
    if (text == bank().name)
        return;
    bank().name = text;
    changed (true);
}

void BankColumn::sortChosen()
{
    const auto id = sortBox.getSelectedId();
    if (id == 2 || id == 3)
    {
        if (id == 2)
            library().sortByName (bankIndex);
        else
            library().sortByCategory (bankIndex);
        changed (true);
    }
    // Falls back to the prompt entry, so that choosing the same order again counts as a change.
    // Without notification this does not call sortChosen again.
    sortBox.setSelectedId (1, juce::dontSendNotification);
}

//==============================================================================
void BankColumn::paint (juce::Graphics& g)
{
    g.setColour (ui::Palette::panel);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 5.0f);

    g.setColour (ui::Palette::text);
    g.setFont (ui::font (15.0f, true));
    g.drawText ("BANK " + juce::String (bankIndex + 1), 12, 0, 200, 26, juce::Justification::centredLeft);

    g.setColour (ui::Palette::textDim);
    g.setFont (ui::font (14.0f, false));
    g.drawText ("Name", 12, 64, 50, 24, juce::Justification::centredLeft);
    g.drawText ("Sort", 12, 94, 50, 24, juce::Justification::centredLeft);
    g.setFont (ui::font (13.5f, true));
    g.drawText ("PRESETS  (" + countText() + ")", 12, 124, 200, 20, juce::Justification::centredLeft);
}

void BankColumn::paintOverChildren (juce::Graphics& g)
{
    // Over the rows, or the list would hide it.
    if (dropIndex < 0)
        return;
    const auto top = viewport.getY();
    // Turns the list position into column coordinates and keeps the line within the viewport. With
    // the viewport at 146, rows 20 high, index 3 and scroll position 30, it lies at 146 + 60 - 30
    // = 176.
    const auto y =
        juce::jlimit (top, viewport.getBottom(), top + librarian::rowHeight * dropIndex - viewport.getViewPositionY());
    g.setColour (ui::Palette::partA);
    g.fillRect (8, y - 1, getWidth() - 16, 2);
}

void BankColumn::resized()
{
    const auto w = getWidth();
    // The 40 is made of two margins of 12 and four gaps of 4; a width of 340 leaves 60 for each of
    // the five buttons.
    const auto buttonWidth = (w - 40) / 5;
    auto x = 12;
    for (auto* b : { &loadButton, &saveButton, &clearButton, &sendButton, &receiveButton })
    {
        b->setBounds (x, 30, buttonWidth, 26);
        x += buttonWidth + 4;
    }
    backupsButton.setBounds (w - 82, 3, 70, 22);
    nameEditor.setBounds (62, 64, w - 74, 24);
    sortBox.setBounds (62, 94, w - 74, 24);
    viewport.setBounds (8, 146, w - 16, getHeight() - 154);
    layoutRows();
}

//==============================================================================
bool BankColumn::isInterestedInDragSource (const SourceDetails& details)
{
    // Looks only at the prefix, since this decides on interest alone; the bank number is checked
    // in itemDropped.
    return details.description.toString().startsWith (dragPrefix);
}

void BankColumn::itemDragMove (const SourceDetails& details)
{
    // Converts from column to list coordinates: y 200 with the viewport at 146 and scroll position
    // 30 gives 84.
    const auto y = details.localPosition.y - viewport.getY() + viewport.getViewPositionY();
    const auto index = librarian::dropIndexAt (y, (int) shown.size());
    if (index != dropIndex)
    {
        dropIndex = index;
        repaint();
    }
}

void BankColumn::itemDragExit (const SourceDetails&)
{
    dropIndex = -1;
    repaint();
}

void BankColumn::itemDropped (const SourceDetails& details)
{
    const auto from = sourceBankOf (details);
    const auto mods = juce::ModifierKeys::getCurrentModifiers();
    // The mark sits between shown rows; in the bank the drop lands right after the upper one.
    const auto at = dropIndex < 0 ? -1 : librarian::bankIndexForDrop (shown, dropIndex, (int) bank().programs.size());
    // Cleared before the early return, so the mark disappears even when the drop is turned down;
    // the target was worked out above while dropIndex still held it.
    dropIndex = -1;
    repaint();
    if (from < 0)
        return;
    const auto copy = mods.isCtrlDown() || mods.isAltDown() || mods.isCommandDown();
    // Saving and notifying happen only if dropSelected reports a change. The source may be this
    // same bank, which makes the drop a reordering.
    if (librarian::dropSelected (library(), from, bankIndex, at, copy))
        changed (true);
}
