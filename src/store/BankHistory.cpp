/*
 * Keeps a list of bank edits as before and after stretches and replays them in either direction.
 * stepSince compares the settled copy of the banks with the current ones, record appends the
 * result and patches the settled copy to match, and undo and redo move a cursor through the list.
 * Steps before the cursor can be undone, those from it onwards redone. Both check the whole step
 * with holds before apply writes to a bank. Neither touches the settled copy, so settle has to
 * follow them before stepSince measures the next edit.
 */
#include "BankHistory.h"

#include "ListMerge.h"

#include <algorithm>
#include <cstring>

namespace
{
// Compares stored bytes only, so a change of selection does not count as an edit. The sizes are
// compared first, which keeps memcmp inside both programs.
bool sameProgram (const Library::BankProgram& a, const Library::BankProgram& b)
{
    return a.size() == b.size() && std::memcmp (a.bytes(), b.bytes(), (size_t) a.size()) == 0;
}

// Copies the half-open range [from, to) with selection cleared, so that replaying a step does not
// bring back an old selection.
std::vector<Library::BankProgram> unselected (const std::vector<Library::BankProgram>& programs, size_t from, size_t to)
{
    std::vector<Library::BankProgram> out (programs.begin() + (std::ptrdiff_t) from,
                                           programs.begin() + (std::ptrdiff_t) to);
    for (auto& p : out)
        p.selected = 0;
    return out;
}

/** Whether `programs` holds `stretch` at `from`, with the same neighbours the step saw. */
bool holdsAt (const std::vector<Library::BankProgram>& programs, const BankHistory::Change& c,
              const std::vector<Library::BankProgram>& stretch)
{
    const auto end = c.from + stretch.size();
    if (end > programs.size())
        return false;
    if (! std::equal (stretch.begin(), stretch.end(), programs.begin() + (std::ptrdiff_t) c.from, sameProgram))
        return false;
    // At the start there is no program above to compare, so the position itself must be 0;
    // elsewhere the program above must match its fingerprint.
    if (c.atStart ? c.from != 0 : (c.from == 0 || BankHistory::fingerprint (programs[c.from - 1]) != c.above))
        return false;
    // A stretch recorded at the end must still end the bank: a program appended since then makes
    // the step impossible.
    if (c.atEnd)
        return end == programs.size();
    return end < programs.size() && BankHistory::fingerprint (programs[end]) == c.below;
}
} // namespace

uint64_t BankHistory::fingerprint (const Library::BankProgram& program)
{
    // FNV-1a over the length and the bytes: enough to tell a neighbour from another program.
    uint64_t h = 14695981039346656037ull;
    const auto mix = [&h] (uint8_t b) {
        h ^= b;
        h *= 1099511628211ull;
    };
    // Only the low byte of the length goes in.
    mix ((uint8_t) program.size());
    for (int i = 0; i < program.size(); ++i)
        mix (program.bytes()[i]);
    return h;
}

size_t BankHistory::Step::bytes() const
{
    // Counts capacities rather than sizes, since reserved but unused elements occupy memory too.
    size_t total = sizeof (Step) + changes.capacity() * sizeof (Change);
    for (const auto& c : changes)
    {
        total += (c.before.capacity() + c.after.capacity()) * sizeof (Library::BankProgram);
        total += c.nameBefore.getNumBytesAsUTF8() + c.nameAfter.getNumBytesAsUTF8();
    }
    return total;
}

void BankHistory::settle (const Banks& banks)
{
    for (size_t b = 0; b < banks.size(); ++b)
    {
        settledNames[b] = banks[b].name;
        auto& settled = settledPrograms[b];
        // Copies the list only when it differs, which spares a full copy of banks that did not
        // change.
        if (! listmerge::sameLists (settled, banks[b].programs, sameProgram))
            settled = banks[b].programs;
    }
}

BankHistory::Step BankHistory::stepSince (const Banks& banks) const
{
    Step step;
    for (size_t b = 0; b < banks.size(); ++b)
    {
        const auto& was = settledPrograms[b];
        const auto& now = banks[b].programs;
        const auto edit = listmerge::editBetween (was, now, sameProgram);
        // from to to is the replaced range in the old list, from to newTo its replacement in the
        // new one; both empty means the programs are equal.
        const bool programsChanged = edit.from != edit.to || edit.from != edit.newTo;
        const bool renamed = settledNames[b] != banks[b].name;
        if (! programsChanged && ! renamed)
            continue;

        Change c;
        c.bank = (int) b;
        c.renames = renamed;
        if (renamed)
        {
            c.nameBefore = settledNames[b];
            c.nameAfter = banks[b].name;
        }
        if (programsChanged)
        {
            c.from = edit.from;
            c.before = unselected (was, edit.from, edit.to);
            // For example, with A B C D turned into A C D and an edit of from 1, to 2, newTo 1,
            // before holds B and after is empty. The neighbours are then A above and, at index 1
            // of the new list, C below.
            c.after = unselected (now, edit.from, edit.newTo);
        }
        else
        {
            c.from = 0; // a rename alone: its place is the whole bank
            c.before.clear();
            c.after.clear();
        }
        c.atStart = c.from == 0;
        if (! c.atStart)
            c.above = fingerprint (now[c.from - 1]);
        // The end is counted in the new list, as the program below is looked up there.
        const auto end = c.from + c.after.size();
        c.atEnd = programsChanged ? end >= now.size() : true;
        if (! c.atEnd)
            c.below = fingerprint (now[end]);
        if (! programsChanged)
            c.atStart = c.atEnd = true;
        step.changes.push_back (std::move (c));
    }
    return step;
}

void BankHistory::patch (std::vector<Library::BankProgram>& programs, const Change& c, bool forward)
{
    const auto& out = forward ? c.before : c.after;
    const auto& in = forward ? c.after : c.before;
    if (out.size() == in.size() && c.from + out.size() <= programs.size())
    {
        // A change in place (a rename, a category): nothing behind it moves.
        std::copy (in.begin(), in.end(), programs.begin() + (std::ptrdiff_t) c.from);
        return;
    }
    // Both ends are clamped to the list, so a stretch reaching past it erases only what exists.
    // erase returns the position where the replacement goes in.
    const auto at = programs.begin() + (std::ptrdiff_t) std::min (c.from, programs.size());
    const auto outEnd = at + (std::ptrdiff_t) std::min (out.size(), (size_t) (programs.end() - at));
    const auto where = programs.erase (at, outEnd);
    programs.insert (where, in.begin(), in.end());
}

void BankHistory::record (Step step)
{
    if (step.empty())
        return;
    // Brings the settled copy up to the step before it is moved into the list; afterwards
    // step.changes could no longer be read.
    for (const auto& c : step.changes)
    {
        const auto b = (size_t) c.bank;
        if (c.renames)
            settledNames[b] = c.nameAfter;
        if (! c.before.empty() || ! c.after.empty())
            patch (settledPrograms[b], c, true);
    }
    // Drops the steps that could be redone, as they no longer follow from the new state. With 5
    // steps and the cursor at 3, two go, the new one makes 4, and the cursor ends at 4.
    steps.erase (steps.begin() + (std::ptrdiff_t) cursor, steps.end());
    steps.push_back (std::move (step));
    while (steps.size() > (size_t) maxSteps)
        steps.pop_front();
    cursor = steps.size();
}

// Every change must match before the answer is true, so a step over several banks is replayed
// whole or not at all.
bool BankHistory::holds (const Step& step, const Banks& banks, bool after)
{
    for (const auto& c : step.changes)
    {
        const auto& bank = banks[(size_t) c.bank];
        if (c.renames && bank.name != (after ? c.nameAfter : c.nameBefore))
            return false;
        // A rename alone has no stretch to look for, so edits to the programs do not block it.
        if ((c.before.empty() && c.after.empty()))
            continue;
        // The neighbours are the same on both sides of the step; only the stretch differs.
        if (! holdsAt (bank.programs, c, after ? c.after : c.before))
            return false;
    }
    return true;
}

void BankHistory::apply (const Step& step, Banks& banks, bool forward)
{
    for (const auto& c : step.changes)
    {
        auto& bank = banks[(size_t) c.bank];
        if (c.renames)
            bank.name = forward ? c.nameAfter : c.nameBefore;
        if (c.before.empty() && c.after.empty())
            continue;
        // Selections and anchors of a bank whose programs move no longer point at the same programs.
        for (auto& p : bank.programs)
            p.selected = 0;
        // -1 stands for no anchor.
        bank.anchor = -1;
        patch (bank.programs, c, forward);
    }
}

juce::String BankHistory::describe (const Step& step, const Banks& banks)
{
    juce::StringArray names;
    for (const auto& c : step.changes)
        names.addIfNotAlreadyThere (banks[(size_t) c.bank].name);
    return names.joinIntoString (", ");
}

BankHistory::Result BankHistory::undo (Banks& banks)
{
    Result r;
    if (! canUndo())
    {
        r.text = "Nothing to undo in the banks";
        return r;
    }
    const auto& step = steps[cursor - 1];
    if (! holds (step, banks, true))
    {
        r.outcome = Outcome::impossible;
        // The text is built before the erase, because step refers to an element of the list.
        r.text = "Cannot undo: " + describe (step, banks) + " changed in another program since; nothing was undone";
        // Only this step goes; the older ones stay and can be tried by the next undo.
        steps.erase (steps.begin() + (std::ptrdiff_t) (cursor - 1));
        --cursor;
        return r;
    }
    apply (step, banks, false);
    --cursor;
    r.outcome = Outcome::done;
    r.steps = 1;
    // Named after apply, so a rename that was undone is reported under the restored name.
    r.text = "Undone in " + describe (step, banks);
    return r;
}

BankHistory::Result BankHistory::redo (Banks& banks)
{
    Result r;
    if (! canRedo())
    {
        r.text = "Nothing to redo in the banks";
        return r;
    }
    const auto& step = steps[cursor];
    if (! holds (step, banks, false))
    {
        r.outcome = Outcome::impossible;
        r.text = "Cannot redo: " + describe (step, banks) + " changed in another program since; nothing was redone";
        // The later steps go as well, since they were made on top of the one that no longer fits.
        steps.erase (steps.begin() + (std::ptrdiff_t) cursor, steps.end());
        return r;
    }
    apply (step, banks, true);
    ++cursor;
    r.outcome = Outcome::done;
    r.steps = 1;
    r.text = "Redone in " + describe (step, banks);
    return r;
}

// Moves the cursor only and leaves the banks to the caller. An undo that went from 3 to 2 is put
// back to 3; other outcomes than done applied nothing and need no correction.
void BankHistory::revert (Outcome was, bool wasUndo)
{
    if (was != Outcome::done)
        return;
    if (wasUndo && canRedo())
        ++cursor;
    else if (! wasUndo && canUndo())
        --cursor;
}

bool BankHistory::landed (const Banks& banks, bool wasUndo) const
{
    // After an undo the cursor stands on the step just taken back, so the banks should hold its
    // before side; after a redo the step lies just behind the cursor and its after side counts.
    if (wasUndo)
        return canRedo() && holds (steps[cursor], banks, false);
    return canUndo() && holds (steps[cursor - 1], banks, true);
}
