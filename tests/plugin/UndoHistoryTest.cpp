/*
 * Exercises UndoHistory, a list of steps with a position that undo and redo move along. A step
 * lists changed rows with their values before and after, and it is added with a time in
 * milliseconds. That time and the step's join key decide whether it melts into the step before it
 * or stands alone.
 */
#include "plugin/UndoHistory.h"

#include <gtest/gtest.h>

namespace
{
UndoHistory::Step rowStep (int row, int before, int after, int joinKey = -1)
{
    UndoHistory::Step s;
    s.rows.push_back ({ (int16_t) row, (int16_t) before, (int16_t) after });
    s.joinKey = joinKey;
    return s;
}
} // namespace

TEST (UndoHistory, UndoRedoAndANewStepDropsWhatCouldBeRedone)
{
    UndoHistory h;
    EXPECT_EQ (h.undo(), nullptr);
    h.add (rowStep (1, 0, 5), 0);
    h.add (rowStep (2, 0, 7), 1000);
    ASSERT_NE (h.nextUndo(), nullptr);
    EXPECT_EQ (h.nextUndo()->rows[0].row, 2);

    EXPECT_EQ (h.undo()->rows[0].row, 2);
    EXPECT_EQ (h.nextRedo()->rows[0].row, 2);
    h.add (rowStep (3, 0, 9), 2000);
    EXPECT_FALSE (h.canRedo());
    // Steps 1 and 3 remain: step 2 had been undone, so adding 3 dropped it.
    EXPECT_EQ (h.size(), 2);
    EXPECT_EQ (h.undo()->rows[0].row, 3);
    EXPECT_EQ (h.undo()->rows[0].row, 1);
    // With nothing left to undo the call returns null and leaves the position alone, so redo still
    // starts with row 1.
    EXPECT_EQ (h.undo(), nullptr);
    EXPECT_EQ (h.redo()->rows[0].row, 1);
}

TEST (UndoHistory, StepsThatChangeNothingAreNotKept)
{
    UndoHistory h;
    h.add ({}, 0);
    UndoHistory::Step flagOnly;
    flagOnly.compareBefore = true;
    flagOnly.compareAfter = true;
    h.add (flagOnly, 0);
    EXPECT_EQ (h.size(), 0);
}

TEST (UndoHistory, KeepsTheNewestStepsUpToItsCapacity)
{
    UndoHistory h (256);
    for (int i = 0; i < 300; ++i)
        h.add (rowStep (i % 176, 0, i + 1), (juce::uint32) i * 1000);
    EXPECT_EQ (h.size(), 256);
    int undone = 0;
    const UndoHistory::Step* last = nullptr;
    while (const auto* s = h.undo())
    {
        last = s;
        ++undone;
    }
    EXPECT_EQ (undone, 256);
    ASSERT_NE (last, nullptr);
    // A step's after value is i + 1 and the oldest step kept is i = 44, hence 45.
    EXPECT_EQ (last->rows[0].after, 300 - 256 + 1) << "the oldest 44 steps are gone";
}

TEST (UndoHistory, WheelBurstsJoinWithinHalfASecond)
{
    const struct
    {
        const char* what;
        int secondKey;
        juce::uint32 gap;
        int secondAfter;
        int steps;
        int finalAfter;
    } cases[] = {
        { "same key, close", 4, 200, 12, 1, 12 },      { "same key, at the limit", 4, 500, 12, 1, 12 },
        { "same key, too late", 4, 501, 12, 2, 12 },   { "another key", 5, 100, 12, 2, 12 },
        { "back where it started", 4, 100, 10, 0, 0 },
    };
    for (const auto& c : cases)
    {
        UndoHistory h;
        h.add (rowStep (4, 10, 11, 4), 1000);
        // With the same key the second step starts at 11, where the first ended, so 10 to 11 and
        // 11 to 12 join into 10 to 12. Going back to 10 cancels out and removes the step
        // altogether.
        h.add (rowStep (c.secondKey, c.secondKey == 4 ? 11 : 0, c.secondAfter, c.secondKey), 1000 + c.gap);
        EXPECT_EQ (h.size(), c.steps) << c.what;
        if (c.steps == 1)
        {
            const auto* s = h.nextUndo();
            ASSERT_EQ (s->rows.size(), 1u) << c.what;
            EXPECT_EQ (s->rows[0].before, 10) << c.what;
            EXPECT_EQ (s->rows[0].after, c.finalAfter) << c.what;
        }
    }

    // A burst keeps joining as long as each event follows the last one closely.
    UndoHistory h;
    // The last event comes 5700 ms after the first, far past the limit of 500, so the gap must be
    // measured from the latest event and not from the start of the burst.
    for (int i = 0; i < 20; ++i)
        h.add (rowStep (4, 10 + i, 11 + i, 4), 1000 + (juce::uint32) i * 300);
    EXPECT_EQ (h.size(), 1);
    EXPECT_EQ (h.nextUndo()->rows[0].before, 10);
    EXPECT_EQ (h.nextUndo()->rows[0].after, 30);
}
