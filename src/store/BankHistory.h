#pragma once

#include "Library.h"

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

/** The librarian's history of bank changes: each step keeps, for every bank it touched, only the stretch
    of programs that changed (before and after) and the bank's name when it changed, so that a one-row
    change costs a few hundred bytes whatever the size of the bank. A step also keeps a fingerprint of
    the programs on either side of its stretch: it is taken back or done again only where the bank still
    looks exactly as the step left it, never at a place that merely has the same index. No file, no
    component: the Library records and replays the steps and saves the result like any change. */
class BankHistory final
{
public:
    using Banks = std::array<Library::Bank, Library::numBanks>;
    static constexpr int maxSteps = 100;

    /** What one step did to one bank: programs [from, from + before.size()) became `after`. */
    struct Change
    {
        int bank = 0;
        size_t from = 0;
        std::vector<Library::BankProgram> before, after;
        bool renames = false;
        juce::String nameBefore, nameAfter;
        /** Fingerprints of the program just above and just below the stretch; `atStart` / `atEnd` when
            the stretch touches the bank's first or last place (nothing to fingerprint there). */
        uint64_t above = 0, below = 0;
        bool atStart = true, atEnd = true;
    };

    struct Step
    {
        std::vector<Change> changes;
        bool empty() const { return changes.empty(); }
        /** Memory the step holds, its own record included. */
        size_t bytes() const;
    };

    /** Where an undo or redo got to. */
    enum class Outcome
    {
        done,
        nothing, // no step to take back or do again
        impossible // the banks no longer look as the step left them; nothing changed, the step is gone
    };

    struct Result
    {
        Outcome outcome = Outcome::nothing;
        juce::String text; // for the status line
        int steps = 0; // 1 when a step was applied
    };

    /** The banks as they are now become the ground the next step is measured from. */
    void settle (const Banks& banks);
    /** The difference between the settled banks and `banks`; empty when only selections changed. */
    Step stepSince (const Banks& banks) const;
    /** Adds a step as the newest (steps that could be redone go, the oldest goes beyond `maxSteps`) and
        moves the settled banks on by it, which costs only its stretch; settle() again when anything
        else changed the banks meanwhile. An empty step changes nothing. */
    void record (Step step);

    /** Takes the newest step back in `banks` when they still hold what it made; the caller saves. */
    Result undo (Banks& banks);
    /** Does the step last taken back again, under the same condition. */
    Result redo (Banks& banks);
    /** Whether the banks hold what the last undo (or redo) made of them. */
    bool landed (const Banks& banks, bool wasUndo) const;
    /** Puts the cursor back after an undo or redo whose result could not be kept. */
    void revert (Outcome was, bool wasUndo);

    bool canUndo() const { return cursor > 0; }
    bool canRedo() const { return cursor < steps.size(); }
    int size() const { return (int) steps.size(); }

    /** True when every bank the step touched holds, at the step's place, its result (`after` true) or
        what it found (`after` false). */
    static bool holds (const Step& step, const Banks& banks, bool after);
    /** A fingerprint of a stored program's bytes. */
    static uint64_t fingerprint (const Library::BankProgram& program);

private:
    static void apply (const Step& step, Banks& banks, bool forward);
    static void patch (std::vector<Library::BankProgram>& programs, const Change& change, bool forward);
    static juce::String describe (const Step& step, const Banks& banks);

    std::deque<Step> steps;
    size_t cursor = 0; // steps before the cursor can be taken back
    std::array<juce::String, Library::numBanks> settledNames;
    std::array<std::vector<Library::BankProgram>, Library::numBanks> settledPrograms;
};
