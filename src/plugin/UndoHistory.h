#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <deque>
#include <vector>

/** The undo history of one part: steps behind a cursor. A step keeps only the rows it changed, each with
    its value before and after, so one knob step costs a few bytes and even a whole new program at most
    one small entry per catalogue row. Used on the message thread only. */
class UndoHistory
{
public:
    struct Row
    {
        int16_t row = 0;
        int16_t before = 0;
        int16_t after = 0;
    };

    struct Step
    {
        /** What the user did ("Init", "Rand"); empty when the step is told by its single row. */
        juce::String title;
        std::vector<Row> rows;
        bool renames = false;
        juce::String nameBefore, nameAfter;
        /** Whether the part showed its reference program before and after the step. */
        bool compareBefore = false, compareAfter = false;
        /** Steps with the same key (>= 0) that follow within `joinWindowMs` become one (wheel bursts). */
        int joinKey = -1;
        juce::uint32 time = 0;

        bool changesNothing() const { return rows.empty() && ! renames && compareBefore == compareAfter; }
    };

    static constexpr juce::uint32 joinWindowMs = 500;

    explicit UndoHistory (int maxSteps = 256) : capacity ((size_t) juce::jmax (1, maxSteps)) {}

    /** Records a step done at `nowMs`: the steps that could be redone are dropped, a step joins the last one
        when their keys match within the window, and the oldest step goes once the capacity is reached. */
    void add (Step step, juce::uint32 nowMs);

    bool canUndo() const { return cursor > 0; }
    bool canRedo() const { return cursor < steps.size(); }
    /** The step an undo or redo would take back or do again; null when there is none. */
    const Step* nextUndo() const { return canUndo() ? &steps[cursor - 1] : nullptr; }
    const Step* nextRedo() const { return canRedo() ? &steps[cursor] : nullptr; }
    /** Moves the cursor and returns the step to take back (undo) or do again (redo); null when none. */
    const Step* undo();
    const Step* redo();

    int size() const { return (int) steps.size(); }

private:
    static bool join (Step& into, const Step& next);

    std::deque<Step> steps;
    size_t cursor = 0;
    size_t capacity;
};
