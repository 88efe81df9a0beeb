#pragma once

#include "../store/Library.h"

#include <vector>

/** What the librarian's find bar asks for: a part of a name and a category. Applies to all three banks. */
namespace librarian
{
struct Filter
{
    juce::String text; // any part of the name, case-insensitive; empty matches every name
    int category = -1; // a category index, or -1 for any
    /** Only programs marked as having a twin, or as sharing their name with another sound. */
    enum class Only
    {
        all,
        duplicates,
        sameNameOtherSound
    } only = Only::all;

    bool active() const { return text.isNotEmpty() || category >= 0 || only != Only::all; }
    bool matches (const Library::BankProgram& program) const;
};

/** The indices of a bank's programs the filter lets through, in bank order; every index when the filter
    is not active. `marks` (one per program) are what `Filter::only` asks for; none lets none through
    while `only` asks for marks. */
std::vector<int> shownPrograms (const Library::Bank& bank, const Filter& filter,
                                const std::vector<uint8_t>* marks = nullptr);

/** Where a drop between shown rows lands in the bank: right after the upper shown row, before the first
    shown row at the top, and at the end when nothing is shown. `position` counts shown rows. */
int bankIndexForDrop (const std::vector<int>& shown, int position, int bankSize);
/** Unselects every program of the bank that is not shown; true when the selection changed. */
bool unselectHidden (Library::Bank& bank, const std::vector<int>& shown);

/** Removes the selected programs among those shown; returns how many went. The anchor is cleared. */
int removeSelected (Library::Bank& bank, const std::vector<int>& shown);
} // namespace librarian
