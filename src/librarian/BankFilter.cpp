/*
 * Turns a filter into a list of bank positions and lets edits act through that list alone.
 * shownPrograms builds the list in ascending order; bankIndexForDrop, unselectHidden and
 * removeSelected take it back. It holds indices, not programs, so it has to be worked out again
 * once programs are added, removed or moved.
 */
#include "BankFilter.h"

namespace librarian
{
bool Filter::matches (const Library::BankProgram& program) const
{
    if (category >= 0 && program.category() != category)
        return false;
    // A name holds eight characters, so a longer text (or one with characters no name can hold) simply
    // finds nothing.
    return text.isEmpty() || program.name().containsIgnoreCase (text);
}

std::vector<int> shownPrograms (const Library::Bank& bank, const Filter& filter, const std::vector<uint8_t>* marks)
{
    std::vector<int> shown;
    shown.reserve (bank.programs.size());
    const auto all = ! filter.active();
    const auto needsMark = filter.only != Filter::Only::all;
    for (size_t i = 0; i < bank.programs.size(); ++i)
    {
        // Missing marks, or a list shorter than the bank, count as unmarked. A marked program must
        // still pass the text and category below.
        if (needsMark && (marks == nullptr || i >= marks->size() || (*marks)[i] == 0))
            continue;
        if (all || filter.matches (bank.programs[i]))
            shown.push_back ((int) i);
    }
    return shown;
}

int bankIndexForDrop (const std::vector<int>& shown, int position, int bankSize)
{
    if (shown.empty() || position < 0)
        return bankSize;
    if (position == 0)
        return shown.front();
    // With `shown` {2, 5, 9}, position 2 gives upper 1 and the result 6, right after program 5;
    // position 7 is capped at 3 and gives 10.
    const auto upper = (size_t) juce::jmin (position, (int) shown.size()) - 1;
    return shown[upper] + 1;
}
namespace
{
std::vector<bool> shownMask (size_t size, const std::vector<int>& shown)
{
    // The mask makes each later test one lookup instead of a search; indices outside the bank are
    // ignored.
    std::vector<bool> mask (size, false);
    for (auto i : shown)
        if (juce::isPositiveAndBelow (i, (int) size))
            mask[(size_t) i] = true;
    return mask;
}
} // namespace

bool unselectHidden (Library::Bank& bank, const std::vector<int>& shown)
{
    const auto mask = shownMask (bank.programs.size(), shown);
    auto changed = false;
    for (size_t i = 0; i < bank.programs.size(); ++i)
        if (! mask[i] && bank.programs[i].selected != 0)
        {
            bank.programs[i].selected = 0;
            changed = true;
        }
    return changed;
}

int removeSelected (Library::Bank& bank, const std::vector<int>& shown)
{
    const auto mask = shownMask (bank.programs.size(), shown);
    std::vector<Library::BankProgram> kept;
    kept.reserve (bank.programs.size());
    for (size_t i = 0; i < bank.programs.size(); ++i)
        if (! (mask[i] && bank.programs[i].selected != 0))
            kept.push_back (bank.programs[i]);
    const auto removed = (int) (bank.programs.size() - kept.size());
    if (removed > 0)
    {
        bank.programs = std::move (kept);
        // The anchor is an index, and removal moves later programs down, so the old value could
        // point at another program.
        bank.anchor = -1;
    }
    return removed;
}
} // namespace librarian
