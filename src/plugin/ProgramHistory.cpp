/*
 * Turns reported edits into undo steps and plays steps back into the host parameters. An edit
 * report becomes a step holding old and new values; it is merged into the part's open gesture if
 * there is one, and otherwise recorded at once. Undo, redo and compare run through one routine
 * that suspends tracking, so their own changes never come back as new steps. Each part has its own
 * steps, gesture, reference program and compare flag, while the suspension count and the revision
 * counter are shared by both.
 */
#include "ProgramHistory.h"

#include "HostParameters.h"
#include "PluginProcessor.h"

#include <algorithm>

namespace
{
const juce::String loadTitle { "Load program" };
const juce::String compareTitle { "Compare" };
const juce::String comparedEditTitle { "Edit while comparing" };

void addRenaming (UndoHistory::Step& s, const juce::String& before, const juce::String& after)
{
    if (before == after)
        return;
    s.renames = true;
    s.nameBefore = before;
    s.nameAfter = after;
}

// Stores only the rows that differ, so 10, 20, 30 against 10, 25, 30 gives the single row 1 with
// 20 before and 25 after.
void addDifferences (UndoHistory::Step& s, const mm2::Program& before, const mm2::Program& after)
{
    const auto n = juce::jmin (before.values.size(), after.values.size());
    for (size_t i = 0; i < n; ++i)
        if (before.values[i] != after.values[i])
            s.rows.push_back ({ (int16_t) i, (int16_t) before.values[i], (int16_t) after.values[i] });
    addRenaming (s, before.name, after.name);
}
} // namespace

// Reads nothing from the processor, which is still being constructed when this member of it is
// initialised. The references stay default programs until a later call fills them.
ProgramHistory::ProgramHistory (KorvidProcessor& p)
    : clock ([] { return juce::Time::getMillisecondCounter(); }), processor (p)
{}

void ProgramHistory::resetReferences()
{
    ++changes;
    for (int p = 0; p < numParts; ++p)
    {
        references[(size_t) p] = processor.program (p);
        compare[(size_t) p] = false;
    }
}

UndoHistory::Step ProgramHistory::freshStep (int p, const juce::String& title, int joinKey) const
{
    UndoHistory::Step s;
    s.title = title;
    s.joinKey = joinKey;
    // Both flags start at the current compare state; callers that change the state overwrite one
    // or both.
    s.compareBefore = s.compareAfter = compare[(size_t) p];
    return s;
}

void ProgramHistory::rowEdited (int p, int row, int before, int after)
{
    ++changes;
    if (untracked > 0 || ! valid (p) || before == after)
        return;
    auto s = freshStep (p, {}, -1);
    s.rows.push_back ({ (int16_t) row, (int16_t) before, (int16_t) after });
    take (p, std::move (s), false);
}

void ProgramHistory::renamed (int p, const juce::String& before, const juce::String& after)
{
    ++changes;
    if (untracked > 0 || ! valid (p) || before == after)
        return;
    auto s = freshStep (p, {}, -1);
    addRenaming (s, before, after);
    take (p, std::move (s), false);
}

void ProgramHistory::replaced (int p, const mm2::Program& before, const mm2::Program& after)
{
    ++changes;
    if (! valid (p))
        return;
    if (untracked > 0)
    {
        // A restored program becomes the reference without a step, and a compare in progress ends
        // because its reference has gone.
        references[(size_t) p] = after;
        compare[(size_t) p] = false;
        return;
    }
    auto s = freshStep (p, loadTitle, -1);
    addDifferences (s, before, after);
    take (p, std::move (s), true);
}

void ProgramHistory::sent (int p)
{
    ++changes;
    // Undo and redo may send a dump themselves; the suspension count keeps that from making the
    // undone program the reference.
    if (untracked == 0 && valid (p))
        references[(size_t) p] = processor.program (p);
}

void ProgramHistory::take (int p, UndoHistory::Step change, bool isLoad)
{
    ++changes;
    auto& gesture = open[(size_t) p];
    // An edit of what compare shows carries on from there: compare mode ends with it.
    change.compareAfter = false;
    compare[(size_t) p] = false;

    if (gesture.depth > 0)
    {
        // Within a gesture even a load leaves the reference alone here; the kind of the outermost
        // gesture decides when it ends.
        merge (gesture.step, change);
        return;
    }
    record (p, std::move (change));
    if (isLoad)
        references[(size_t) p] = processor.program (p);
}

// Keeps the first old value and the last new one for each row: 10 to 20 followed by 20 to 35
// becomes 10 to 35. The compare state before the gesture is kept too, and only the state after it
// is replaced.
void ProgramHistory::merge (UndoHistory::Step& into, const UndoHistory::Step& change)
{
    for (const auto& r : change.rows)
    {
        auto it = std::find_if (into.rows.begin(), into.rows.end(),
                                [&r] (const UndoHistory::Row& x) { return x.row == r.row; });
        if (it == into.rows.end())
            into.rows.push_back (r);
        else
            it->after = r.after;
    }
    if (change.renames)
    {
        if (! into.renames)
            into.nameBefore = change.nameBefore;
        into.renames = true;
        into.nameAfter = change.nameAfter;
    }
    into.compareAfter = change.compareAfter;
}

void ProgramHistory::record (int p, UndoHistory::Step step)
{
    ++changes;
    // An edit of the compared program takes the place of the Compare step that showed it, so the edited
    // version it was compared with is never lost: one undo brings it back, without toggling Compare.
    auto& history = histories[(size_t) p];
    const auto* last = history.nextUndo();
    // True when this step leaves compare mode and the step before it entered it. If the edit was
    // at 40 and the reference at 10, Compare recorded 40 to 10; changing 10 to 15 then gives one
    // step from 40 to 15, and its undo returns to 40.
    if (step.compareBefore && ! step.compareAfter && last != nullptr && ! last->compareBefore && last->compareAfter)
    {
        auto combined = *history.undo();
        merge (combined, step);
        combined.title = step.title.isNotEmpty() ? step.title : comparedEditTitle;
        combined.joinKey = -1;
        step = std::move (combined);
    }
    // Rows that a gesture moved and brought back are no change.
    step.rows.erase (std::remove_if (step.rows.begin(), step.rows.end(),
                                     [] (const UndoHistory::Row& r) { return r.before == r.after; }),
                     step.rows.end());
    // A name changed and changed back within one gesture is no renaming.
    if (step.renames && step.nameBefore == step.nameAfter)
        step.renames = false;
    history.add (std::move (step), clock());
}

void ProgramHistory::begin (int p, const juce::String& title, Kind kind, int joinKey)
{
    ++changes;
    if (! valid (p))
        return;
    auto& gesture = open[(size_t) p];
    // Inner gestures only raise the depth, so their title, kind and join key are ignored.
    if (gesture.depth++ > 0)
        return;
    gesture.kind = kind;
    gesture.step = freshStep (p, title, joinKey);
}

void ProgramHistory::end (int p)
{
    ++changes;
    if (! valid (p))
        return;
    auto& gesture = open[(size_t) p];
    // An end without a begin is ignored, and inner ends only lower the depth.
    if (gesture.depth == 0 || --gesture.depth > 0)
        return;
    auto step = std::move (gesture.step);
    gesture.step = {};
    record (p, std::move (step));
    if (gesture.kind == Kind::load)
        references[(size_t) p] = processor.program (p);
}

bool ProgramHistory::undo (int p)
{
    // Refused during a gesture, whose collected old values would no longer match the part.
    if (! valid (p) || open[(size_t) p].depth > 0)
        return false;
    const auto* step = histories[(size_t) p].undo();
    if (step == nullptr)
        return false;
    apply (p, *step, true);
    return true;
}

bool ProgramHistory::redo (int p)
{
    if (! valid (p) || open[(size_t) p].depth > 0)
        return false;
    const auto* step = histories[(size_t) p].redo();
    if (step == nullptr)
        return false;
    apply (p, *step, false);
    return true;
}

void ProgramHistory::apply (int p, const UndoHistory::Step& step, bool back)
{
    ++changes;
    // Held to the end of the function, so that the renaming and the dump below are covered as
    // well.
    const Untracked quiet (*this);
    const auto& defs = mm2::params();
    for (const auto& r : step.rows)
        if (r.row >= 0 && r.row < mm2::numParams)
            setRawValue (processor.parameter (p, r.row),
                         mm2::clampTo (defs[(size_t) r.row], back ? r.before : r.after));
    if (step.renames)
        processor.setPartName (p, back ? step.nameBefore : step.nameAfter);
    compare[(size_t) p] = back ? step.compareBefore : step.compareAfter;

    // Many rows at once go out as one dump where a port can carry it; otherwise the scans send NRPN.
    if ((int) step.rows.size() > KorvidProcessor::maxChangesPerScan && processor.hasUsbOutput())
        processor.sendProgram (p);
    processor.changes().sendChangeMessage();
}

void ProgramHistory::toggleCompare (int p)
{
    ++changes;
    if (! valid (p) || open[(size_t) p].depth > 0)
        return;
    const auto current = processor.program (p);
    const auto comparingNow = compare[(size_t) p];
    // Stashed only on the way in; on the way out the part holds the compared program, and stashing
    // it would lose the edit.
    if (! comparingNow)
        compareStash[(size_t) p] = current;
    const auto& target = comparingNow ? compareStash[(size_t) p] : references[(size_t) p];

    auto s = freshStep (p, compareTitle, -1);
    addDifferences (s, current, target);
    // The step carries the switch itself, so undoing it also restores the compare flag.
    s.compareBefore = comparingNow;
    s.compareAfter = ! comparingNow;
    apply (p, s, false);
    histories[(size_t) p].add (std::move (s), clock());
}

bool ProgramHistory::edited (int p) const
{
    if (! valid (p))
        return false;
    const auto& ref = references[(size_t) p];
    if (processor.getPartName (p) != ref.name)
        return true;
    // Compares live values, so host automation counts as a difference although it never becomes a
    // step.
    for (int i = 0; i < mm2::numParams && (size_t) i < ref.values.size(); ++i)
        if (processor.getValue (p, i) != ref.values[(size_t) i])
            return true;
    return false;
}
