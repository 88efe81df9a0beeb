#pragma once

#include "../synth/Program.h"
#include "UndoHistory.h"

#include <array>
#include <atomic>
#include <functional>

class KorvidProcessor;

/** Undo and redo for each part, the reference program each part is compared with, and whether the part
    differs from it. The processor reports every edit a user makes through it; host automation sets the
    host parameters directly and so never becomes a step. Used on the message thread only. */
class ProgramHistory
{
public:
    static constexpr int numParts = 2;
    static constexpr int capacity = 256;

    /** A gesture's steps are edits, or loads whose result becomes the part's reference program. */
    enum class Kind
    {
        edit,
        load
    };

    explicit ProgramHistory (KorvidProcessor& processor);

    /** Takes both parts' current programs as their reference programs. */
    void resetReferences();

    //==============================================================================
    // Reports from the processor.
    void rowEdited (int part, int row, int before, int after);
    void renamed (int part, const juce::String& before, const juce::String& after);
    /** A whole program was put in place; outside an edit gesture it becomes the reference program. */
    void replaced (int part, const mm2::Program& before, const mm2::Program& after);
    /** The part's program went to the synthesizer as one dump. */
    void sent (int part);

    //==============================================================================
    /** Everything edited in a part between `begin` and the matching `end` is one step (a drag from press to
        release, a section copy). Gestures nest; the outermost one decides. Steps with the same `joinKey`
        (>= 0) that follow each other within half a second join (wheel bursts). */
    void begin (int part, const juce::String& title = {}, Kind kind = Kind::edit, int joinKey = -1);
    void end (int part);

    /** One gesture for the life of a scope. */
    class Gesture
    {
    public:
        Gesture (ProgramHistory& h, int part, const juce::String& title = {}, Kind kind = Kind::edit, int joinKey = -1)
            : history (h), partIndex (part)
        {
            history.begin (part, title, kind, joinKey);
        }
        ~Gesture() { history.end (partIndex); }

    private:
        ProgramHistory& history;
        int partIndex;
        JUCE_DECLARE_NON_COPYABLE (Gesture)
    };

    /** While one exists, nothing becomes a step and sends keep the reference; a whole program put in place
        still becomes the reference (a restored state). */
    class Untracked
    {
    public:
        explicit Untracked (ProgramHistory& h) : history (h) { ++history.untracked; }
        ~Untracked() { --history.untracked; }

    private:
        ProgramHistory& history;
        JUCE_DECLARE_NON_COPYABLE (Untracked)
    };

    //==============================================================================
    /** Takes back or does again the part's last step; the changed rows go out to the synthesizer as NRPN,
        or as one dump when many change and the USB port is open. False when there is nothing to do. */
    bool undo (int part);
    bool redo (int part);
    const UndoHistory& steps (int part) const { return histories[(size_t) clampPart (part)]; }

    /** Switches the part between its current edit and its reference program, as one step. */
    void toggleCompare (int part);
    bool comparing (int part) const { return compare[(size_t) clampPart (part)]; }

    /** True while the part's program (values or name) differs from its reference program. */
    bool edited (int part) const;
    const mm2::Program& reference (int part) const { return references[(size_t) clampPart (part)]; }

    /** Moves on with every change of steps, gestures, references or compare: what an editor shows of the
        history can only have changed when this has. */
    juce::uint32 revision() const { return changes.load (std::memory_order_relaxed); }

    /** Milliseconds for joining steps; replaceable by tests. */
    std::function<juce::uint32()> clock;

private:
    struct Open
    {
        int depth = 0;
        Kind kind = Kind::edit;
        UndoHistory::Step step;
    };

    static int clampPart (int p) { return p == 1 ? 1 : 0; }
    bool valid (int p) const { return p == 0 || p == 1; }
    UndoHistory::Step freshStep (int part, const juce::String& title, int joinKey) const;
    /** Puts a change into the part's open gesture, or records it as a step of its own. */
    void take (int part, UndoHistory::Step change, bool isLoad);
    static void merge (UndoHistory::Step& into, const UndoHistory::Step& change);
    void apply (int part, const UndoHistory::Step& step, bool back);
    void record (int part, UndoHistory::Step step);

    KorvidProcessor& processor;
    std::array<UndoHistory, numParts> histories { UndoHistory (capacity), UndoHistory (capacity) };
    std::array<Open, numParts> open;
    std::array<mm2::Program, numParts> references, compareStash;
    std::array<bool, numParts> compare {};
    int untracked = 0;
    std::atomic<juce::uint32> changes { 0 };
};
