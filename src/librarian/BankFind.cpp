/*
 * Works out which programs a bank column shows, keeps the selection within them, and offers
 * deleting, comparing and saving from a row's menu. updateShown derives `shown` from the bank, the
 * filter and the twins' marks; the methods that narrow or delete the selection rely on it being
 * current. Here changed (true) follows an edit of the programs and changed (false) a mere change
 * of selection.
 */
#include "BankColumn.h"
#include "LibrarianView.h"

#include "../store/BankEdits.h"

// What the find bar and the Delete key do to a bank column.

void BankColumn::filterChanged()
{
    // This comes first because unselectHidden goes by `shown`; an old list would unselect the
    // wrong programs.
    updateShown();
    // A drag, Delete or Send must never take programs the user cannot see.
    const auto unselected = librarian::unselectHidden (bank(), shown);
    viewport.setViewPosition (0, 0);
    rebuild();
    if (unselected)
        changed (false);
}

juce::String BankColumn::countText() const
{
    auto total = juce::String ((int) bank().programs.size());
    if (filter == nullptr || ! filter->active())
        return total;
    return juce::String ((int) shown.size()) + " of " + total;
}

bool BankColumn::deleteSelected (bool save)
{
    if (librarian::removeSelected (bank(), shown) == 0)
        return false;
    // Without `save` the change is not announced here either, so the caller has to do both after
    // the last bank.
    if (save)
        changed (true);
    return true;
}

void BankColumn::showRowMenu (int index)
{
    if (! juce::isPositiveAndBelow (index, (int) bank().programs.size()))
        return;
    // The menu acts on the selection; a right click outside it selects the program clicked.
    if (bank().programs[(size_t) index].selected == 0)
    {
        librarian::pressProgram (bank(), index, false, false);
        changed (false);
    }
    juce::PopupMenu menu;
    // Counted after the click has settled the selection: one program reads "Delete", three read
    // "Delete 3 programs".
    const auto count = librarian::selectedCount (bank());
    enum Item
    {
        deleteItem = 1,
        compareItem,
        saveTextItem
    };
    menu.addItem (deleteItem, "Delete" + (count > 1 ? " " + juce::String (count) + " programs" : juce::String()));
    menu.addItem (compareItem, "Compare");
    menu.addItem (saveTextItem, "Save as text");
    // rowFor finds only rows in sight; for any other program the menu is attached to the column
    // itself.
    auto* row = rowFor (index);
    dialogs.showMenu (menu, row != nullptr ? *row : static_cast<juce::Component&> (*this),
                      [column = juce::Component::SafePointer<BankColumn> (this), index] (int chosen) {
                          // The choice can come after the column has gone, which the SafePointer
                          // shows as null. Delete then works on the selection as it is at that
                          // moment, Save as text on the index that was clicked.
                          if (column == nullptr)
                              return;
                          if (chosen == deleteItem)
                              column->deleteSelected();
                          else if (chosen == compareItem)
                          {
                              if (auto* page = column->findParentComponentOfClass<LibrarianView>())
                                  page->compareSelected();
                          }
                          else if (chosen == saveTextItem)
                              column->saveProgramText (index);
                      });
}

void BankColumn::updateShown()
{
    const auto f = filter != nullptr ? *filter : librarian::Filter {};
    const std::vector<uint8_t>* marks = nullptr;
    if (twins != nullptr && f.only == librarian::Filter::Only::duplicates)
        marks = &twins->twin[(size_t) bankIndex];
    else if (twins != nullptr && f.only == librarian::Filter::Only::sameNameOtherSound)
        marks = &twins->sameNameOtherSound[(size_t) bankIndex];
    // If the filter asks for marks while there are no twins, `marks` is still null here and
    // nothing is shown.
    shown = librarian::shownPrograms (bank(), f, marks);
}

bool BankColumn::markedTwin (int index) const
{
    if (filter == nullptr || filter->only == librarian::Filter::Only::all || twins == nullptr)
        return false;
    // Both kinds of marks filter count, not just duplicates. The bounds check below covers a
    // program that has no mark yet.
    const auto& marks = filter->only == librarian::Filter::Only::duplicates
        ? twins->twin[(size_t) bankIndex]
        : twins->sameNameOtherSound[(size_t) bankIndex];
    return juce::isPositiveAndBelow (index, (int) marks.size()) && marks[(size_t) index] != 0;
}

bool BankColumn::selectDuplicates()
{
    if (twins == nullptr)
        return false;
    const auto& later = twins->laterCopy[(size_t) bankIndex];
    auto& programs = bank().programs;
    auto any = false;
    for (size_t i = 0; i < programs.size(); ++i)
    {
        // Each program is set one way or the other, so an earlier selection is replaced. With
        // copies of one sound at 2, 5 and 9, program 2 is left out and 5 and 9 are selected.
        programs[i].selected = i < later.size() && later[i] != 0 ? 1 : 0;
        any = any || programs[i].selected != 0;
    }
    librarian::unselectHidden (bank(), shown);
    return any;
}
