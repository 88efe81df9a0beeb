#include "RandomPrograms.h"
#include "synth/MusicalRepairs.h"
#include "synth/RandomHistory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace mm2;

namespace
{
bool repaired (int row)
{
    for (const auto& r : repairs())
        for (int x : r.rows)
            if (x == row)
                return true;
    return false;
}

/** Every numeric row at the bottom of its range: a result that drifted away from it over several steps
    would leave the span one step can reach. */
Program lowProgram()
{
    auto p = initialProgram();
    for (size_t i = 0; i < p.values.size(); ++i)
        if (params()[i].values == nullptr)
            p.values[i] = lowOf (params()[i]);
    p.name = "Low";
    return p;
}

/** Rows Rand may move by the step rule alone (not kept, not repaired, numeric). */
std::vector<int> steppedRows()
{
    std::vector<int> rows;
    for (int i = 0; i < numParams; ++i)
    {
        const auto& d = params()[(size_t) i];
        if (d.values == nullptr && ! isKeptRow (d.key) && ! repaired (i))
            rows.push_back (i);
    }
    return rows;
}
} // namespace

TEST (RandomHistory, TenAgainsAreSiblingsOfTheBaseNotADrift)
{
    juce::Random random (290);
    for (int percent : { 25, 37 })
    {
        const auto amount = amountForPercent (percent);
        const auto base = lowProgram();
        RandomHistory history;
        auto current = history.randomize (base, amount, SectionLocks(), random);
        EXPECT_TRUE (history.canRepeat());
        EXPECT_FLOAT_EQ (history.amount(), amount);

        std::vector<std::vector<int>> siblings;
        double moved = 0, expected = 0;
        for (int press = 0; press < 10; ++press)
        {
            current = history.again (current, SectionLocks(), random);
            EXPECT_TRUE (current.name.startsWith ("Rnd ")) << current.name;
            for (int row : steppedRows())
            {
                const auto& d = params()[(size_t) row];
                const int from = base.values[(size_t) row], to = current.values[(size_t) row];
                ASSERT_TRUE (withinOneStep (d, from, to, amount))
                    << d.key << ": " << from << " -> " << to << " after " << press + 1 << " presses";
                // From the bottom the mean target lies half the range up, except for the tuning targets.
                const juce::String k (d.key);
                if (k.length() == 3 && k[0] == 'o' && (k[2] == 'c' || k[2] == 'f'))
                    continue;
                moved += to - from;
                expected += amount * (highOf (d) - lowOf (d)) / 2.0;
            }
            siblings.push_back (current.values);
        }
        // Each moved about the chosen amount of the way: a drift would move about three times as far.
        EXPECT_NEAR (moved / expected, 1.0, 0.15) << percent;
        const std::set<std::vector<int>> distinct (siblings.begin(), siblings.end());
        EXPECT_EQ (distinct.size(), siblings.size());
        EXPECT_EQ (distinct.count (base.values), 0u);
        EXPECT_EQ (history.base().values, base.values); // Again never moves the base
    }
}

TEST (RandomHistory, AgainKeepsWhatIsLockedNowAndVariesTheRestFromTheBase)
{
    juce::Random random (31);
    const auto base = lowProgram();
    RandomHistory history;
    const auto first = history.randomize (base, 0.5f, SectionLocks(), random);

    // The user liked the first result's oscillators and locks them before pressing Again.
    SectionLocks locks;
    locks.setLocked ("osc", true);
    for (int press = 0; press < 20; ++press)
    {
        const auto next = history.again (first, locks, random);
        for (int row : lockSections()[(size_t) lockSectionIndex ("osc")].rows)
            EXPECT_EQ (next.values[(size_t) row], first.values[(size_t) row]) << params()[(size_t) row].key;
        for (int row : steppedRows())
            EXPECT_TRUE (
                withinOneStep (params()[(size_t) row], base.values[(size_t) row], next.values[(size_t) row], 0.5f))
                << params()[(size_t) row].key;
    }
}

TEST (RandomHistory, NothingToRepeatBeforeTheFirstRandAndAfterClear)
{
    juce::Random random (1);
    RandomHistory history;
    const auto current = lowProgram();
    EXPECT_FALSE (history.canRepeat());
    const auto unchanged = history.again (current, SectionLocks(), random);
    EXPECT_EQ (unchanged.values, current.values);
    EXPECT_EQ (unchanged.name, current.name);

    history.randomize (current, 3.0f, SectionLocks(), random);
    EXPECT_FLOAT_EQ (history.amount(), 1.0f); // limited
    history.randomize (current, -1.0f, SectionLocks(), random);
    EXPECT_FLOAT_EQ (history.amount(), 0.0f);
    history.clear();
    EXPECT_FALSE (history.canRepeat());
    EXPECT_EQ (history.again (current, SectionLocks(), random).values, current.values);
}

TEST (RandomHistory, FreeAmountIsOneToOneHundredPercent)
{
    const std::pair<int, float> cases[] = { { -5, 0.01f }, { 0, 0.01f },  { 1, 0.01f },
                                            { 37, 0.37f }, { 100, 1.0f }, { 250, 1.0f } };
    for (const auto& [percent, amount] : cases)
        EXPECT_FLOAT_EQ (amountForPercent (percent), amount) << percent;
}
