/*
 * Steps before the cursor are applied, and steps from it on can be redone. Adding cuts off the
 * redo part, so the last step is then the only candidate for joining. Undo and redo just move the
 * cursor and return a pointer into the deque.
 */
#include "UndoHistory.h"

#include <algorithm>

void UndoHistory::add (Step step, juce::uint32 nowMs)
{
    if (step.changesNothing())
        return;
    step.time = nowMs;

    steps.erase (steps.begin() + (std::ptrdiff_t) cursor, steps.end());

    // Each join renews the time, so a burst may outlast the window; unsigned subtraction survives
    // counter wraparound.
    if (! steps.empty() && step.joinKey >= 0 && steps.back().joinKey == step.joinKey
        && nowMs - steps.back().time <= joinWindowMs)
    {
        if (! join (steps.back(), step))
        {
            // A burst that came back to where it started leaves nothing to undo.
            steps.pop_back();
        }
        cursor = steps.size();
        return;
    }

    steps.push_back (std::move (step));
    while (steps.size() > capacity)
        steps.pop_front();
    cursor = steps.size();
}

bool UndoHistory::join (Step& into, const Step& next)
{
    // Rows 10 to 11, then 11 to 12, become 10 to 12; a further 12 to 10 removes the row.
    for (const auto& r : next.rows)
    {
        auto it = std::find_if (into.rows.begin(), into.rows.end(), [&r] (const Row& x) { return x.row == r.row; });
        if (it == into.rows.end())
            into.rows.push_back (r);
        else
            it->after = r.after;
    }
    into.rows.erase (
        std::remove_if (into.rows.begin(), into.rows.end(), [] (const Row& x) { return x.before == x.after; }),
        into.rows.end());
    into.time = next.time;
    into.compareAfter = next.compareAfter;
    return ! into.changesNothing();
}

const UndoHistory::Step* UndoHistory::undo()
{
    if (! canUndo())
        return nullptr;
    return &steps[--cursor];
}

const UndoHistory::Step* UndoHistory::redo()
{
    if (! canRedo())
        return nullptr;
    return &steps[cursor++];
}
