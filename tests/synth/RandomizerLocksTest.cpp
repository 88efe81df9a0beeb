/*
 * Checks that the randomiser leaves locked sections alone and treats the other rows as it would
 * without locks. The main test draws random programs and locks, sums the changes seen and the
 * changes expected from the amount, and compares the two sums once per amount. Rows that a repair
 * may change are left out of those sums, as repairs move values beyond the plain step. Further
 * tests break single repairs on purpose at amount 0, and pass amounts outside 0 to 1.
 */
#include "RandomPrograms.h"
#include "synth/MusicalRepairs.h"
#include "synth/Randomizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

using namespace mm2;

namespace
{
int value (const Program& p, const char* key)
{
    return p.values[(size_t) indexOf (key)];
}

/** Rows some repair may change: their moves are not the randomiser's step alone. */
const std::set<int>& repairedRows()
{
    // Built once on the first call and then shared; negative entries in a repair's rows name no
    // row and are skipped.
    static const std::set<int> rows = [] {
        std::set<int> r;
        for (const auto& repair : repairs())
            for (int row : repair.rows)
                if (row >= 0)
                    r.insert (row);
        return r;
    }();
    return rows;
}

/** Numeric rows whose target is drawn over the whole range. */
bool isPlainNumeric (const Def& d)
{
    // Tuning rows such as o1c and o2f and matrix amounts such as m1a draw their targets from part
    // of their range, so meanDistanceToTarget would predict the wrong movement for them.
    const char* k = d.key;
    const bool special =
        std::strlen (k) == 3 && ((k[0] == 'o' && (k[2] == 'c' || k[2] == 'f')) || (k[0] == 'm' && k[2] == 'a'));
    return d.values == nullptr && ! special && ! isKeptRow (d.key);
}

/** Mean distance from `v` to a target drawn evenly over the row's range. */
double meanDistanceToTarget (const Def& d, int v)
{
    // For a range of 0 to 4 and v = 1 the distances are 1, 0, 1, 2 and 3, so the mean is 7 / 5 =
    // 1.4.
    double sum = 0;
    for (int t = lowOf (d); t <= highOf (d); ++t)
        sum += std::abs (t - v);
    return sum / (highOf (d) - lowOf (d) + 1);
}
} // namespace

TEST (RandomizerLocks, LockedSectionsNeverChangeAndTheRestVariesAsWithoutLocks)
{
    juce::Random random (2029);
    const auto& defs = params();
    for (float amount : { 0.25f, 0.5f, 1.0f, 0.37f })
    {
        double listChanges = 0, listExpected = 0, numericMoved = 0, numericExpected = 0;
        for (int run = 0; run < 1200; ++run)
        {
            const auto base = anyProgram (random);
            const auto locks = anyLocks (random);
            const auto locked = locks.lockedRows();
            const auto result = randomize (base, amount, locks, random);
            ASSERT_EQ (result.values.size(), defs.size());

            for (size_t i = 0; i < defs.size(); ++i)
            {
                const auto& d = defs[i];
                const int before = base.values[i], after = result.values[i];
                if (locked.test (i))
                {
                    ASSERT_EQ (after, before) << d.key << " is locked: " << locks.toString();
                    continue;
                }
                ASSERT_TRUE (after >= lowOf (d) && after <= highOf (d)) << d.key << " " << after;
                // Locks and range are checked for these rows too, but a repair may move them
                // further than the step allows, and kept rows do not move.
                if (repairedRows().count ((int) i) > 0 || isKeptRow (d.key))
                    continue;
                if (d.values != nullptr && ! isSourceRow (d.key))
                {
                    // With the amount's odds a new entry of the whole list, which may be the old one.
                    const auto n = (double) d.values->size();
                    listChanges += after != before ? 1 : 0;
                    // A new entry equals the old one once in n draws: with amount 0.25 and 19
                    // entries, a change is expected in 0.25 * 18 / 19 = 0.237 of the runs.
                    listExpected += amount * (n - 1) / n;
                }
                else if (d.values == nullptr)
                {
                    ASSERT_TRUE (withinOneStep (d, before, after, amount)) << d.key << " " << before << " -> " << after;
                    if (isPlainNumeric (d))
                    {
                        numericMoved += std::abs (after - before);
                        // The step goes amount of the way to the target, so the expected move is
                        // that share of the mean distance.
                        numericExpected += amount * meanDistanceToTarget (d, before);
                    }
                }
            }

            // Every repair holds unless it would have had to change a locked row.
            for (const auto& r : repairs())
            {
                bool touchesLock = false;
                // One locked row is enough to skip the whole repair, even when its other rows are
                // free.
                for (int row : r.rows)
                    touchesLock = touchesLock || (row >= 0 && locked.test ((size_t) row));
                if (! touchesLock)
                {
                    EXPECT_TRUE (satisfies (r, result.values)) << params()[(size_t) r.rows[0]].key;
                }
            }
        }
        // Four standard deviations of a count of rare changes.
        EXPECT_NEAR (listChanges / listExpected, 1.0, 4.0 / std::sqrt (listExpected)) << amount;
        // These are summed distances rather than counts, so the square-root rule above does not
        // fit and a fixed 5 percent is used.
        EXPECT_NEAR (numericMoved / numericExpected, 1.0, 0.05) << amount;
    }
}

TEST (RandomizerLocks, ARepairThatWouldChangeALockedRowIsSkipped)
{
    // Each base breaks one repair inside one section; locked, the section keeps it, unlocked, it is repaired.
    const struct
    {
        const char* section;
        std::vector<std::pair<const char*, int>> base;
        const char* row;
        bool (*repaired) (int);
    } cases[] = {
        { "osc", { { "mx1", 0 }, { "mx2", 0 }, { "mx3", 0 } }, "mx1", [] (int v) { return v >= 90; } },
        { "filter", { { "cut", 10 } }, "cut", [] (int v) { return v == 70; } },
        { "filter", { { "nze", 127 } }, "nze", [] (int v) { return v == 80; } },
        { "filter", { { "res", 127 } }, "res", [] (int v) { return v == 105; } },
        { "env", { { "e1s", 0 }, { "e1d", 0 } }, "e1d", [] (int v) { return v >= 30 && v <= 89; } },
        { "env", { { "e1a", 127 } }, "e1a", [] (int v) { return v == 90; } },
        { "fx", { { "xdf", 127 } }, "xdf", [] (int v) { return v == 100; } },
        { "delay", { { "xdl", 127 } }, "xdl", [] (int v) { return v == 90; } },
        { "reverb", { { "xrl", 127 } }, "xrl", [] (int v) { return v == 90; } },
        { "matrices", { { "m3d", 1 }, { "m3a", 227 } }, "m3a", [] (int v) { return v >= 116 && v <= 140; } },
    };
    juce::Random random (11);
    for (const auto& c : cases)
    {
        auto base = initialProgram();
        for (const auto& [key, v] : c.base)
            base.set (key, v);
        SectionLocks locks;
        locks.setLocked (c.section, true);
        // Some repaired values are checked as a span, such as 30 to 89 for e1d, so several draws
        // are made.
        for (int run = 0; run < 20; ++run)
        {
            // Amount 0: only the repairs change anything.
            const auto kept = randomize (base, 0.0f, locks, random);
            // With res at 127 the locked run must keep 127, while the unlocked one below must give
            // 105.
            EXPECT_EQ (value (kept, c.row), base.get (c.row)) << c.section << " " << c.row;
            const auto repaired = randomize (base, 0.0f, SectionLocks(), random);
            EXPECT_TRUE (c.repaired (value (repaired, c.row))) << c.row << " " << value (repaired, c.row);
        }
    }
}

TEST (RandomizerLocks, AmountsOutsideZeroToOneAreLimited)
{
    // Two generators with the same seed give the same draws, so limiting 7 to 1 must make both
    // results equal.
    juce::Random a (3), b (3);
    const auto base = initialProgram();
    EXPECT_EQ (randomize (base, 7.0f, SectionLocks(), a).values, randomize (base, 1.0f, SectionLocks(), b).values);
    const auto still = randomize (base, std::nanf (""), SectionLocks(), a);
    for (size_t i = 0; i < base.values.size(); ++i)
    {
        // NaN must act as amount 0, yet repairs still run at that amount, so their rows are left
        // out.
        if (repairedRows().count ((int) i) == 0)
        {
            EXPECT_EQ (still.values[i], base.values[i]) << params()[i].key;
        }
    }
}
