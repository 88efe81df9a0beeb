#include "RandomPrograms.h"
#include "synth/Blend.h"
#include "synth/MusicalRepairs.h"
#include "synth/WireFormat.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace mm2;

namespace
{
int value (const Program& p, const char* key)
{
    return p.values[(size_t) indexOf (key)];
}

/** A random program that every musical repair is happy with, as a program a user keeps usually is. */
Program playableProgram (juce::Random& random)
{
    auto p = anyProgram (random);
    applyRepairs (p.values, {}, &random);
    return p;
}

/** Two programs differing in one slot (and nothing else). */
std::pair<Program, Program> slotPair (int destA, int amountA, int destB, int amountB)
{
    auto a = initialProgram(), b = initialProgram();
    a.set ("m1s", 18);
    b.set ("m1s", 18);
    a.set ("m1d", destA);
    a.set ("m1a", amountA);
    b.set ("m1d", destB);
    b.set ("m1a", amountB);
    return { a, b };
}
} // namespace

TEST (Blend, EndsAreTheTwoProgramsAndNumericRowsStayBetweenThem)
{
    juce::Random random (77);
    const auto& defs = params();
    for (int pair = 0; pair < 300; ++pair)
    {
        // Any programs for the ends, even ones the repairs would not leave alone.
        const auto a = pair % 2 == 0 ? anyProgram (random, "First") : playableProgram (random);
        auto b = pair % 2 == 0 ? anyProgram (random, "Second") : playableProgram (random);
        b.name = "Second";

        const auto start = blend (a, b, 0.0f, 3), end = blend (a, b, 1.0f, 3);
        ASSERT_EQ (start.values, a.values);
        EXPECT_EQ (start.name, a.name);
        ASSERT_EQ (end.values, b.values);
        EXPECT_EQ (end.name, "Second");

        for (float t : { 0.1f, 0.25f, 0.49f, 0.5f, 0.75f, 0.9f })
        {
            const auto mid = blend (a, b, t, 3);
            ASSERT_EQ (mid.values.size(), defs.size());
            for (size_t i = 0; i < defs.size(); ++i)
            {
                const int lo = std::min (a.values[i], b.values[i]), hi = std::max (a.values[i], b.values[i]);
                if (defs[i].values != nullptr)
                    EXPECT_EQ (mid.values[i], t < 0.5f ? a.values[i] : b.values[i]) << defs[i].key << " at " << t;
                else
                    EXPECT_TRUE (mid.values[i] >= lo && mid.values[i] <= hi) << defs[i].key << " at " << t;
            }
            EXPECT_EQ (mid.name, t < 0.5f ? a.name : b.name);
            // Between two playable programs every repair holds all the way.
            if (pair % 2 == 1)
            {
                for (const auto& r : repairs())
                {
                    EXPECT_TRUE (satisfies (r, mid.values)) << defs[(size_t) r.rows[0]].key << " at " << t;
                }
            }
        }
    }
}

TEST (Blend, NumericRowsMoveSmoothlyAndListRowsSwitchAtTheHalf)
{
    auto a = initialProgram(), b = initialProgram();
    a.set ("cut", 100);
    b.set ("cut", 200);
    a.set ("fty", 0); // "Lowpass 1"
    b.set ("fty", 7); // "Phaser"
    a.set ("l1s", 10); // a speed from the list of speeds: switches like any list row
    b.set ("l1s", 100);
    const struct
    {
        float t;
        int cut, fty, speed;
    } cases[] = {
        { -1.0f, 100, 0, 10 },  { 0.0f, 100, 0, 10 },  { 0.2f, 120, 0, 10 },
        { 0.499f, 150, 0, 10 }, { 0.5f, 150, 7, 100 }, { 0.8f, 180, 7, 100 },
        { 1.0f, 200, 7, 100 },  { 9.0f, 200, 7, 100 }, { std::nanf (""), 100, 0, 10 },
    };
    for (const auto& c : cases)
    {
        const auto p = blend (a, b, c.t, 3);
        EXPECT_EQ (value (p, "cut"), c.cut) << c.t;
        EXPECT_EQ (value (p, "fty"), c.fty) << c.t;
        EXPECT_EQ (value (p, "l1s"), c.speed) << c.t;
    }
}

TEST (Blend, RepairsApplyOnlyWhereBothProgramsHoldThem)
{
    // A pitch route reached at the half with the other program's wide amount is tamed...
    {
        const auto [a, b] = slotPair (13, 227, 1, 130); // Cutoff by a lot, then Pitch by 2 semitones
        EXPECT_EQ (value (blend (a, b, 0.4f, 3), "m1a"), 188); // still Cutoff: no limit
        EXPECT_EQ (value (blend (a, b, 0.6f, 3), "m1d"), 1);
        EXPECT_EQ (value (blend (a, b, 0.6f, 3), "m1a"), 140); // 169 without the repair
    }
    // ...but a program that itself bends pitch that far is the user's choice.
    {
        const auto [a, b] = slotPair (13, 227, 1, 200);
        EXPECT_EQ (value (blend (a, b, 0.6f, 3), "m1a"), 211);
    }
    // Crossfading two loud oscillators would leave both at half level; one is brought back to 90.
    {
        auto a = initialProgram(), b = initialProgram();
        for (const auto& [key, va, vb] : { std::tuple { "mx1", 127, 0 }, { "mx2", 0, 0 }, { "mx3", 0, 127 } })
        {
            a.set (key, va);
            b.set (key, vb);
        }
        const auto mid = blend (a, b, 0.5f, 3);
        EXPECT_EQ (value (mid, "mx1"), 90); // the earlier of two equal levels
        EXPECT_EQ (value (mid, "mx3"), 64);
        // Two quiet programs stay quiet.
        a.set ("mx1", 40);
        b.set ("mx3", 40);
        EXPECT_EQ (value (blend (a, b, 0.5f, 3), "mx1"), 20);
    }
    // Short attack-less envelopes meeting in the middle would lose their body.
    {
        auto a = initialProgram(), b = initialProgram();
        a.set ("e1s", 40);
        a.set ("e1d", 0);
        b.set ("e1s", 0);
        b.set ("e1d", 40);
        const auto mid = blend (a, b, 0.5f, 3);
        EXPECT_EQ (value (mid, "e1s"), 20);
        EXPECT_EQ (value (mid, "e1d"), 30);
    }
}

TEST (Blend, FirmwareTwoGetsOnlyValuesItHolds)
{
    juce::Random random (202);
    const auto& defs = params();
    for (int pair = 0; pair < 200; ++pair)
    {
        const auto a = anyProgram (random), b = anyProgram (random);
        for (float t : { 0.0f, 0.3f, 0.5f, 0.7f, 1.0f })
        {
            const auto p = blend (a, b, t, 2), v3 = blend (a, b, t, 3);
            for (size_t i = 0; i < defs.size(); ++i)
            {
                EXPECT_EQ (p.values[i], snapForV2 ((int) i, p.values[i])) << defs[i].key;
                // Where firmware 2 holds both ends it gets the firmware-3 blend.
                if (snapForV2 ((int) i, a.values[i]) == a.values[i] && snapForV2 ((int) i, b.values[i]) == b.values[i])
                {
                    EXPECT_EQ (p.values[i], v3.values[i]) << defs[i].key;
                }
            }
        }
    }

    // Cases: a coarse tune beyond firmware 2's span, a destination firmware 2 lacks, a knob assignment it lacks.
    auto a = initialProgram(), b = initialProgram();
    a.set ("o1c", 40);
    b.set ("o1c", 88);
    b.set ("m2d", 30); // "Sustain 3"
    b.set ("knf", 47); // "Matrix 12"
    EXPECT_EQ (value (blend (a, b, 1.0f, 2), "o1c"), 76);
    EXPECT_EQ (value (blend (a, b, 0.5f, 2), "o1c"), 64);
    EXPECT_EQ (value (blend (a, b, 1.0f, 2), "m2d"), 0);
    EXPECT_EQ (value (blend (a, b, 1.0f, 2), "knf"), 0);
    EXPECT_EQ (value (blend (a, b, 1.0f, 3), "knf"), 47);
}

TEST (Blend, LockedSectionsKeepTheFirstProgramAndShortRecordsAreFilled)
{
    juce::Random random (8);
    const auto a = anyProgram (random), b = anyProgram (random);
    SectionLocks locks;
    locks.setLocked ("filter", true);
    locks.setLocked ("lfo", true);
    const auto locked = locks.lockedRows();
    const auto end = blend (a, b, 1.0f, 3, locks);
    for (size_t i = 0; i < params().size(); ++i)
        EXPECT_EQ (end.values[i], locked.test (i) ? a.values[i] : b.values[i]) << params()[i].key;

    // A damaged record (no values) blends from the defaults instead of reading past its end.
    Program empty;
    empty.values.clear();
    const auto filled = blend (empty, b, 0.0f, 3);
    EXPECT_EQ (filled.values, initialProgram().values);
}
