/*
 * Selection and drag-and-drop on the Library's banks, where each program carries its own selected
 * flag and the bank an anchor index for range selection. Presses set the flags and the anchor, and
 * a drop gathers the flagged programs, moves or copies them, then resets both. Indices are checked
 * before use, since an anchor or row can outlive the list it was taken from.
 */
#include "BankEdits.h"

#include <algorithm>

namespace librarian
{
namespace
{
void clearSelection (Library::Bank& bank)
{
    for (auto& p : bank.programs)
        p.selected = 0;
}

bool validIndex (const Library::Bank& bank, int index)
{
    return index >= 0 && (size_t) index < bank.programs.size();
}
} // namespace

void pressProgram (Library::Bank& bank, int index, bool shift, bool toggle)
{
    if (! validIndex (bank, index))
        return;
    auto& programs = bank.programs;
    // A range is added to what is already selected, and the anchor moves to the pressed row.
    // Without an anchor, shift falls through to a toggle or plain press.
    if (shift && bank.anchor >= 0)
    {
        // The anchor may point past the end after another editor shortened the bank.
        const auto anchor = std::min (bank.anchor, (int) programs.size() - 1);
        for (int i = std::min (anchor, index); i <= std::max (anchor, index); ++i)
            programs[(size_t) i].selected = 1;
        bank.anchor = index;
        return;
    }
    if (toggle)
    {
        auto& p = programs[(size_t) index];
        p.selected = p.selected != 0 ? 0 : 1;
        // Switching a program off leaves the anchor where it was.
        if (p.selected != 0)
            bank.anchor = index;
        return;
    }
    clearSelection (bank);
    programs[(size_t) index].selected = 1;
    bank.anchor = index;
}

bool selectForDrag (Library::Bank& bank, int index)
{
    // A program already selected keeps the whole selection, so a drag can carry the group. True
    // means the selection changed.
    if (! validIndex (bank, index) || bank.programs[(size_t) index].selected != 0)
        return false;
    clearSelection (bank);
    bank.programs[(size_t) index].selected = 1;
    bank.anchor = index;
    return true;
}

int dropIndexAt (int y, int rows)
{
    // Adding half a row rounds to the nearest gap between rows: if rows were 20 high, y 29 would
    // give 1 and y 30 would give 2. The result may equal the row count, meaning after the last.
    return juce::jlimit (0, std::max (0, rows), (y + rowHeight / 2) / rowHeight);
}

int selectedCount (const Library::Bank& bank)
{
    return (int) std::count_if (bank.programs.begin(), bank.programs.end(),
                                [] (const Library::BankProgram& p) { return p.selected != 0; });
}

bool dropSelected (Library& library, int from, int to, int at, bool copy)
{
    if (! juce::isPositiveAndBelow (from, Library::numBanks) || ! juce::isPositiveAndBelow (to, Library::numBanks))
        return false;
    auto& source = library.banks[(size_t) from];
    auto& target = library.banks[(size_t) to];

    // Copies are taken before any change, because source and target may be the same list and
    // erasing or inserting would disturb it.
    std::vector<Library::BankProgram> moving;
    for (const auto& p : source.programs)
        if (p.selected != 0)
            moving.push_back (p);
    if (moving.empty())
        return false;

    if (! copy)
    {
        // Removing the programs above the insertion point shifts it up by as many.
        if (from == to && at >= 0)
        {
            const auto end = source.programs.begin() + (std::ptrdiff_t) std::min ((size_t) at, source.programs.size());
            // Must be counted before the erase below: with rows 1 and 3 selected, a drop at 5
            // becomes 3.
            at -= (int) std::count_if (source.programs.begin(), end,
                                       [] (const Library::BankProgram& p) { return p.selected != 0; });
        }
        auto& programs = source.programs;
        programs.erase (std::remove_if (programs.begin(), programs.end(),
                                        [] (const Library::BankProgram& p) { return p.selected != 0; }),
                        programs.end());
    }

    for (auto& p : moving)
        p.selected = 0;
    auto& programs = target.programs;
    // Looked up after the erase, which invalidates earlier iterators. A negative or too large
    // position appends.
    const auto where = at >= 0 && (size_t) at < programs.size() ? programs.begin() + at : programs.end();
    programs.insert (where, moving.begin(), moving.end());

    for (auto* bank : { &source, &target })
    {
        clearSelection (*bank);
        // Rows have shifted, so an old anchor would start a range from the wrong program.
        bank->anchor = -1;
    }
    return true;
}
} // namespace librarian
