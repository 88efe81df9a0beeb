/*
 * Pins down the parameter table, its value lists and its range helpers, then the programs built
 * from them. A row's index in params() is also its index in Program::values, so changing the row
 * order shifts the stored values too. The two layout tests walk the table with a running expected
 * number instead of spelling out each row. Tests that need a single row fetch it by key with
 * row(), which names the key in the failure when the lookup finds nothing.
 */
#include "synth/Catalogue.h"
#include "synth/Program.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace mm2;

namespace
{
const Def& row (const char* key)
{
    const auto* d = find (key);
    EXPECT_NE (d, nullptr) << key;
    return *d;
}
} // namespace

TEST (Catalogue, HasTheRowsInOrderWithUniqueKeys)
{
    const auto& defs = params();
    // Stops the test on a wrong count, because the fixed indices below would otherwise point at
    // other rows or past the end.
    ASSERT_EQ ((int) defs.size(), numParams);
    EXPECT_STREQ (defs.front().key, "cat");
    EXPECT_STREQ (defs[34].key, "cut");
    EXPECT_STREQ (defs[174].key, "c7");
    EXPECT_STREQ (defs.back().key, "fcv");
    std::set<std::string> keys;
    for (const auto& d : defs)
        EXPECT_TRUE (keys.insert (d.key).second) << d.key;
}

TEST (Catalogue, NrpnNumbersRiseByOneExceptAtTheHoles)
{
    // 1..8 carry the name; 48, 49, 133 and 139 belong to no row.
    const std::set<int> holes { 48, 49, 133, 139 };
    int expected = 9;
    for (int i = 0; i < numParams - 1; ++i)
    {
        // A loop rather than a single test, since 48 and 49 are neighbours: after 47 the next row
        // must carry 50.
        while (holes.count (expected) > 0)
            ++expected;
        EXPECT_EQ (params()[(size_t) i].nrpn, expected) << params()[(size_t) i].key;
        ++expected;
    }
    // The counter ends one past the last number used. From 9 to 187 there are 179 numbers, and
    // less the 4 holes that leaves 175, the table without its last row.
    EXPECT_EQ (expected - 1, 187);
}

TEST (Catalogue, DumpPositionsAreContiguousAfterWideRowsAndSkipUnusedBytes)
{
    const std::set<int> unused { 58, 59, 160, 166 };
    int expected = 16;
    for (int i = 0; i < numParams - 1; ++i)
    {
        // Skipping happens before the check, so a row that would land on 58 is expected at 60.
        while (unused.count (expected) > 0)
            ++expected;
        const auto& d = params()[(size_t) i];
        EXPECT_EQ (d.pos, expected) << d.key;
        expected += d.wide ? 2 : 1;
    }
    EXPECT_EQ (expected, 215); // byte 215 is the end of the message
}

// A SysEx data byte carries seven bits, so a row needs two bytes as soon as its highest value
// passes 127: "bpm" reaches 255 and is wide, "bdo" stops at 64 and is not.
TEST (Catalogue, WideRowsAreExactlyThoseThatCanExceed127)
{
    for (const auto& d : params())
        EXPECT_EQ (d.wide, highOf (d) > 127) << d.key;
}

TEST (Catalogue, TheFirmware2OnlyRowHasNoNrpnAndNoPosition)
{
    const auto& d = row ("fcv");
    // Being last matters: the NRPN and position tests stop at numParams - 1 to leave this row out,
    // as -1 fits neither sequence.
    EXPECT_EQ (indexOf ("fcv"), numParams - 1);
    EXPECT_EQ (d.nrpn, -1);
    EXPECT_EQ (d.pos, -1);
    EXPECT_EQ (d.values, &filterResponseV2());
    EXPECT_EQ (indexOf ("nope"), -1);
    EXPECT_EQ (find (nullptr), nullptr);
}

TEST (Catalogue, ValueListsHaveTheirSizes)
{
    const struct
    {
        const List& list;
        size_t size;
    } lists[] = {
        { categories(), 16 }, { knobAssign(), 60 },      { osc1Algo(), 16 },      { osc23Algo(), 20 },
        { lfoWave(), 19 },    { lfoMode(), 4 },          { lfoSpeed(), 158 },     { matSource(), 45 },
        { matDest(), 45 },    { opSource(), 41 },        { delayTime(), 134 },    { arpStyle(), 7 },
        { arpSpeed(), 10 },   { arpSeqDest(), 2 },       { arpSeqPolarity(), 2 }, { voiceMode(), 4 },
        { unison(), 4 },      { panMode(), 2 },          { offOn(), 2 },          { filterType(), 8 },
        { filterChar(), 2 },  { filterResponseV2(), 4 }, { chorusMode(), 4 },     { delayMode(), 5 },
        { arpStep(), 12 },    { arpStepMod(), 4 },       { keyNames(), 12 },      { scales(), 21 },
        { chords(), 64 },
    };
    // The lists carry no name of their own, so a failure prints the first entry to identify the
    // list.
    for (const auto& l : lists)
        EXPECT_EQ (l.list.size(), l.size) << l.list.front();
}

TEST (Catalogue, CompositeListsJoinNumbersAndNames)
{
    // Index and label agree for the first 128 entries, then the names follow: 158 speeds are 128
    // numbers and 30 names, 134 delay times are 128 numbers and 6 names.
    EXPECT_STREQ (lfoSpeed()[127], "127");
    EXPECT_STREQ (lfoSpeed()[128], "32/1");
    EXPECT_STREQ (lfoSpeed()[157], "64t");
    EXPECT_STREQ (delayTime()[128], "1/16");
    EXPECT_STREQ (delayTime()[133], "1/4");
    EXPECT_STREQ (opSource().back(), "Arp*Knob");
    EXPECT_STREQ (matSource()[41], "Lag");
    EXPECT_STREQ (chords().back(), "Open 3-1-4");

    const auto n = numbered (128);
    ASSERT_EQ (n.size(), 128u);
    EXPECT_STREQ (n[0], "0");
    EXPECT_EQ (numbered (128)[5], n[5]); // one store: the labels outlive every list
    const auto joined = concat ({ "a" }, { "b", "c" });
    ASSERT_EQ (joined.size(), 3u);
    EXPECT_STREQ (joined[2], "c");
}

TEST (Catalogue, RangeRuleIgnoresMinMaxOfListRowsAndOrdersNumericBounds)
{
    const auto& cat = row ("cat");
    // A row with a list runs from 0 to its size less one, here 16 categories and so 0 to 15.
    EXPECT_EQ (lowOf (cat), 0);
    EXPECT_EQ (highOf (cat), 15);
    EXPECT_STREQ (listEntry (cat, cat.defaultValue), "User1");

    // The null list makes this a numeric row, so its bounds of 90 and 10 count, and the helpers
    // must put them in order.
    const Def reversed { "x", 0, 0, false, "", "", 90, 10, 0, 50, nullptr };
    EXPECT_EQ (lowOf (reversed), 10);
    EXPECT_EQ (highOf (reversed), 90);

    const struct
    {
        const char* key;
        int in, out;
    } cases[] = {
        { "bpm", 300, 255 }, { "o1c", 10, 40 }, { "bdo", 70, 64 },   { "cat", -3, 0 },
        { "cat", 99, 15 },   { "fen", 0, 29 },  { "xdt", 500, 133 }, { "cut", 128, 128 },
    };
    // Covers both ends and the untouched middle: "o1c" rises from 10 to 40, "xdt" drops to 133,
    // the last index of its list, and "cut" keeps 128.
    for (const auto& c : cases)
        EXPECT_EQ (clampTo (row (c.key), c.in), c.out) << c.key << " " << c.in;
}

TEST (Program, ResetToDefaultsFillsEveryRow)
{
    Program p;
    EXPECT_EQ (p.name, "Init");
    // A new Program holds no values until something fills it.
    EXPECT_TRUE (p.values.empty());
    p.name = "Other";
    p.resetToDefaults();
    ASSERT_EQ ((int) p.values.size(), numParams);
    EXPECT_EQ (p.name, "Init");

    const struct
    {
        const char* key;
        int raw, shown;
    } numeric[] = {
        { "bpm", 80, 120 }, { "bdo", 62, -2 }, { "ale", 15, 16 }, { "fen", 128, 0 }, { "cut", 255, 255 },
    };
    for (const auto& c : numeric)
    {
        EXPECT_EQ (p.get (c.key), c.raw) << c.key;
        // The shown number is the raw one less the row's offset: "bpm" stores 80 and shows 120, so
        // its offset is -40, while "bdo" stores 62 and shows -2 with an offset of 64.
        EXPECT_EQ (c.raw - row (c.key).offset, c.shown) << c.key;
    }
    EXPECT_STREQ (listEntry (row ("xdt"), p.get ("xdt")), "1/8t");
    EXPECT_STREQ (listEntry (row ("asg"), p.get ("asg")), "Bipolar");
    // Relies on the step rows lying next to each other in the table.
    for (int i = indexOf ("s01"); i <= indexOf ("s16"); ++i)
        EXPECT_STREQ (listEntry (params()[(size_t) i], p.values[(size_t) i]), "Mid");
}

TEST (Program, InitialProgramDiffersFromTheDefaultsInExactlyTheListedRows)
{
    const struct
    {
        const char* key;
        int value;
    } listed[] = {
        { "mix", 67 }, { "o2f", 59 }, { "o3a", 10 },  { "o3c", 52 }, { "e2a", 42 }, { "e2d", 64 }, { "e2s", 32 },
        { "e2r", 32 }, { "e3a", 42 }, { "e3d", 64 },  { "e3s", 32 }, { "e3r", 32 }, { "l1m", 3 },  { "l1s", 64 },
        { "m1s", 21 }, { "m1d", 1 },  { "m1a", 136 }, { "xdf", 48 }, { "xrt", 42 }, { "xrm", 42 }, { "xdt", 84 },
        { "asp", 7 },  { "fty", 3 },  { "xdm", 3 },   { "fcv", 3 },
    };
    Program defaults;
    defaults.resetToDefaults();
    auto expected = defaults.values;
    for (const auto& l : listed)
        expected[(size_t) indexOf (l.key)] = l.value;

    const auto& init = initialProgram();
    EXPECT_EQ (init.name, "INIT");
    // Comparing the whole vectors also catches a row that differs from its default without being
    // listed.
    EXPECT_EQ (init.values, expected);
    EXPECT_STREQ (listEntry (row ("m1s"), init.get ("m1s")), "LFO1*Wheel");
    EXPECT_STREQ (listEntry (row ("fcv"), init.get ("fcv")), "Mean");
}
