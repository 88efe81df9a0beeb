/*
 * Checks the randomiser without locks by drawing thousands of results and testing limits,
 * reachable targets and odds. Hard rules, such as kept rows and ranges, are tested on each result,
 * while sets of seen values and change counts are gathered over many draws and compared at the
 * end. Fixed seeds repeat the same draws from run to run, so the statistical checks do not pass
 * one time and fail the next.
 */
#include "synth/Catalogue.h"
#include "synth/Randomizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>

using namespace mm2;

namespace
{
int value (const Program& p, const char* key)
{
    return p.values[(size_t) indexOf (key)];
}

bool isKeptRow (const char* key)
{
    static const std::set<std::string> kept { "cat", "knf", "knq", "knm", "en1", "en2", "en3", "en4",
                                              "mix", "bpm", "bdo", "bup", "aen", "ala", "aos", "ale",
                                              "ast", "agl", "asp", "asd", "asg", "osx", "e1x", "e2x",
                                              "e3x", "mrp", "kmi", "kky", "kce", "kot", "ksc", "fcv" };
    // A step key is one of three letters followed by a digit, such as c1. The key cut also starts
    // with c but has no digit there, so it goes on to the list and is not kept.
    const bool step = (key[0] == 'a' || key[0] == 's' || key[0] == 'c') && key[1] >= '0' && key[1] <= '9';
    return step || kept.count (key) > 0;
}

/** A base program with every row somewhere inside its range, so kept rows are not the defaults. */
Program unusualBase (juce::Random& random)
{
    Program p = initialProgram();
    // nextInt leaves out its upper bound, so the + 1 makes the top of the range reachable: 0 to
    // 127 asks for nextInt (128).
    for (size_t i = 0; i < params().size(); ++i)
        p.values[i] = lowOf (params()[i]) + random.nextInt (highOf (params()[i]) - lowOf (params()[i]) + 1);
    p.name = "Base";
    return p;
}

// Destination and amount keys of the twelve matrix slots, numbered 1 to 9, then 0, a and b.
const char* const pitchSlots[][2] = { { "m1d", "m1a" }, { "m2d", "m2a" }, { "m3d", "m3a" }, { "m4d", "m4a" },
                                      { "m5d", "m5a" }, { "m6d", "m6a" }, { "m7d", "m7a" }, { "m8d", "m8a" },
                                      { "m9d", "m9a" }, { "m0d", "m0a" }, { "mad", "maa" }, { "mbd", "mba" } };
} // namespace

TEST (Randomizer, KeepsPlayerRowsAndHoldsEveryLimitOverManyDraws)
{
    juce::Random random (1234);
    for (float amount : { 0.25f, 0.5f, 1.0f })
    {
        for (int draw = 0; draw < 2000; ++draw)
        {
            // Each draw gets a new base, so the limits below must hold even where the base itself
            // breaks them, for instance with cut at 10.
            const auto base = unusualBase (random);
            const auto result = randomize (base, amount, random);
            ASSERT_EQ (result.values.size(), params().size());

            for (size_t i = 0; i < params().size(); ++i)
            {
                const auto& d = params()[i];
                EXPECT_GE (result.values[i], lowOf (d)) << d.key;
                EXPECT_LE (result.values[i], highOf (d)) << d.key;
                if (isKeptRow (d.key))
                {
                    EXPECT_EQ (result.values[i], base.values[i]) << d.key;
                }
            }

            EXPECT_GE (value (result, "cut"), 70);
            EXPECT_LE (value (result, "nze"), 80);
            EXPECT_GE (std::max ({ value (result, "mx1"), value (result, "mx2"), value (result, "mx3") }), 90);
            EXPECT_LE (value (result, "res"), 105);
            EXPECT_LE (value (result, "drv"), 100);
            EXPECT_LE (value (result, "ffm"), 90);
            EXPECT_LE (value (result, "e1a"), 90);
            EXPECT_LE (value (result, "e1r"), 100);
            // A low e1s or a low e1d is allowed by itself; the two together are ruled out.
            EXPECT_FALSE (value (result, "e1s") <= 29 && value (result, "e1d") <= 29);
            EXPECT_LE (value (result, "xdf"), 100);
            EXPECT_LE (value (result, "xdl"), 90);
            EXPECT_LE (value (result, "xrl"), 90);
            for (const auto& slot : pitchSlots)
            {
                const int dest = value (result, slot[0]);
                // Destinations 1 to 4 are the pitch ones; there the amount may lie at most 12 from
                // its centre 128, which gives 116 to 140.
                if (dest >= 1 && dest <= 4)
                {
                    EXPECT_GE (value (result, slot[1]), 116) << slot[1];
                    EXPECT_LE (value (result, slot[1]), 140) << slot[1];
                }
            }

            // "Rnd", a space and four digits make up the eight characters.
            ASSERT_EQ (result.name.length(), 8);
            EXPECT_TRUE (result.name.startsWith ("Rnd "));
            EXPECT_TRUE (result.name.substring (4).containsOnly ("0123456789")) << result.name;
        }
    }
}

TEST (Randomizer, CoarseTuneTargetsAreOctavesAndFifthsRoundedHalfToEven)
{
    // From 64, half way towards 64 + {-12, -7, -5, 0, 7, 12}: 60.5 and 67.5 are ties and go to even.
    const std::map<float, std::set<int>> expected {
        { 1.0f, { 52, 57, 59, 64, 71, 76 } },
        { 0.5f, { 58, 60, 62, 64, 68, 70 } },
    };
    juce::Random random (99);
    auto base = initialProgram();
    base.set ("o1c", 64);
    for (const auto& [amount, allowed] : expected)
    {
        std::set<int> seen;
        for (int draw = 0; draw < 3000; ++draw)
            seen.insert (value (randomize (base, amount, random), "o1c"));
        // Equality also needs each target to turn up, which 3000 draws make all but certain. At
        // 0.5 the -5 target gives 61.5, another tie, which goes to the even 62.
        EXPECT_EQ (seen, allowed) << amount;
    }
}

TEST (Randomizer, NumericRowsMoveTheAmountOfTheWayToTheirTarget)
{
    juce::Random random (7);
    auto base = initialProgram();
    base.set ("gld", 0);
    base.set ("o2f", 64);
    base.set ("m5a", 128);
    base.set ("m5d", 13); // cutoff: no pitch limit on the amount
    int highestGlide = 0;
    for (int draw = 0; draw < 3000; ++draw)
    {
        const auto quarter = randomize (base, 0.25f, random);
        EXPECT_LE (value (quarter, "gld"), 32); // a quarter of the way from 0 to at most 127
        highestGlide = std::max (highestGlide, value (quarter, "gld"));

        const auto fresh = randomize (base, 1.0f, random);
        EXPECT_GE (value (fresh, "o2f"), 54);
        EXPECT_LE (value (fresh, "o2f"), 74);
        // The full draw may also give m5d a pitch destination, where the tighter limit applies;
        // otherwise m5a stays within 70 of 128.
        if (value (fresh, "m5d") < 1 || value (fresh, "m5d") > 4)
        {
            EXPECT_GE (value (fresh, "m5a"), 58);
            EXPECT_LE (value (fresh, "m5a"), 198);
        }
    }
    // Shows that the top is reached and not just respected: a quarter of the way from 0 to 127 is
    // 31.75, which rounds to 32.
    EXPECT_EQ (highestGlide, 32);
}

TEST (Randomizer, ListAndSourceRowsChangeWithTheAmountsProbability)
{
    juce::Random random (42);
    const auto base = initialProgram(); // l1w 0, m2s 0, t1a 0
    const int draws = 8000;
    int waveChanged = 0, modSourceOn = 0, opSourceOn = 0;
    std::set<int> waves, modSources;
    for (int draw = 0; draw < draws; ++draw)
    {
        const auto quarter = randomize (base, 0.25f, random);
        waveChanged += value (quarter, "l1w") != 0 ? 1 : 0;
        waves.insert (value (quarter, "l1w"));

        const auto fresh = randomize (base, 1.0f, random);
        modSourceOn += value (fresh, "m2s") != 0 ? 1 : 0;
        opSourceOn += value (fresh, "t1a") != 0 ? 1 : 0;
        modSources.insert (value (fresh, "m2s"));
    }
    // A quarter of the calls pick a new wave, 18 of 19 of those differ from the old one.
    EXPECT_NEAR (waveChanged / (double) draws, 0.25 * 18.0 / 19.0, 0.025);
    EXPECT_EQ ((int) waves.size(), 19);
    // For 8000 draws at odds of 0.4 the standard deviation is about 0.0055, so 0.025 leaves room
    // for more than four of them.
    EXPECT_NEAR (modSourceOn / (double) draws, 0.4, 0.025);
    EXPECT_NEAR (opSourceOn / (double) draws, 0.25, 0.025);
    // The 45 include 0, the value that modSourceOn counts as off.
    EXPECT_EQ ((int) modSources.size(), 45);
}
