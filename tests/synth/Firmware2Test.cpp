/*
 * Checks the conversion between a Program, which holds firmware-3 values, and the 176-byte dump of
 * firmware 2. The tests build up from the row table and the mapping between the two generations,
 * through single values, to whole dumps and broken frames. To feed the decoder chosen raw values,
 * dumpV2With patches bytes into a valid dump and decodedV2 reads the result; byteOf goes the other
 * way and reads a raw value out of an encoded dump. Keys name rows in both generations, but "fch"
 * means the filter response in firmware 2 and the filter character in firmware 3.
 */
#include "synth/Catalogue.h"
#include "synth/Firmware2.h"
#include "synth/Program.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace mm2;

namespace
{
/** A firmware-2 dump of the initial program with some values replaced, given as firmware-2 raw values. */
std::vector<uint8_t> dumpV2With (std::initializer_list<std::pair<const char*, int>> raw)
{
    // Starting from an encoded program keeps the frame and the rows not named valid. A key that no
    // firmware-2 row has changes nothing.
    auto d = initialProgram().toSysExV2 (-1);
    for (const auto& [key, value] : raw)
        for (const auto& row : paramsV2())
            if (std::string (row.key) == key)
            {
                if (row.wide)
                {
                    // High seven bits first: 200 is stored as 1 and 72, since 1 * 128 + 72 = 200.
                    d[(size_t) row.pos] = (uint8_t) ((value >> 7) & 0x7F);
                    d[(size_t) row.pos + 1] = (uint8_t) (value & 0x7F);
                }
                else
                {
                    // Written without a mask, so the value given for a narrow row has to stay
                    // within 0 to 127.
                    d[(size_t) row.pos] = (uint8_t) value;
                }
            }
    return d;
}

Program decodedV2 (const std::vector<uint8_t>& d)
{
    Program p;
    // EXPECT and not ASSERT, because a fatal GoogleTest assertion can only be used in a function
    // that returns void.
    EXPECT_TRUE (p.fromSysEx (d.data(), (int) d.size()));
    return p;
}

int byteOf (const std::vector<uint8_t>& d, const char* key)
{
    for (const auto& row : paramsV2())
        if (std::string (row.key) == key)
            return row.wide ? d[(size_t) row.pos] * 128 + d[(size_t) row.pos + 1] : d[(size_t) row.pos];
    // No stored value is negative, so an unknown key cannot pass for a match.
    return -1;
}
} // namespace

TEST (Firmware2, CatalogueFillsTheDumpWithoutOverlaps)
{
    const auto& rows = paramsV2();
    ASSERT_EQ (rows.size(), 138u);
    std::set<int> bytes, numbers;
    for (const auto& d : rows)
    {
        // The firmware-2 "fch" row has "fcv" as its firmware-3 counterpart; the other rows keep
        // their key.
        const auto* v3 = find (std::string (d.key) == "fch" ? "fcv" : d.key);
        ASSERT_NE (v3, nullptr) << d.key;
        EXPECT_EQ (d.wide, v3->wide) << d.key;
        EXPECT_TRUE (numbers.insert (d.nrpn).second) << d.key;
        // Claims one byte for a narrow row and two for a wide one; a failed insert means that two
        // rows share a byte.
        for (int b = d.pos; b < d.pos + (d.wide ? 2 : 1); ++b)
            EXPECT_TRUE (bytes.insert (b).second) << d.key;
    }
    // Bytes 16 to 174 are 159, less 3 unused ones 156. With 138 rows to fill them, 18 must be
    // wide.
    for (int b = 16; b <= 174; ++b)
        EXPECT_EQ (bytes.count (b), (b == 129 || b == 148 || b == 154) ? 0u : 1u) << b;
    EXPECT_EQ (*numbers.begin(), 9);
    EXPECT_EQ (*numbers.rbegin(), 149);

    EXPECT_EQ (highOf (*v2DefFor (indexOf ("o1c"))), 76);
    EXPECT_EQ (highOf (*v2DefFor (indexOf ("fcv"))), 3);
    EXPECT_STREQ (v2DefFor (indexOf ("fcv"))->key, "fch");
    // Looked up by firmware-3 index, so this is the filter character, which has no firmware-2 row
    // even though a row with the same key exists there.
    EXPECT_EQ (v2DefFor (indexOf ("fch")), nullptr);
    EXPECT_EQ (v2DefFor (-1), nullptr);
    EXPECT_EQ (v2DefFor (numParams), nullptr);
}

TEST (Firmware2, MapsEveryRowFirmware2Knows)
{
    const std::set<std::string> missing { "mas", "mad", "maa", "mbs", "mbd", "mba", "mrp", "asd", "asg", "kmi", "kky",
                                          "kce", "kot", "ksc", "c1",  "c2",  "c3",  "c4",  "c5",  "c6",  "c7",  "fch" };
    int mapped = 0;
    for (int i = 0; i < numParams; ++i)
    {
        const std::string key = params()[(size_t) i].key;
        const auto* d = v2DefFor (i);
        // The sixteen step rows, "s01" to "s16", are recognised by their shape instead of being
        // listed. With the 22 keys in the set they make 38 rows without a counterpart, and 176 -
        // 38 gives the 138 counted below.
        const bool expectMissing = missing.count (key) > 0 || (key[0] == 's' && key.size() == 3);
        EXPECT_EQ (d == nullptr, expectMissing) << key;
        if (d != nullptr && key != "fcv")
        {
            EXPECT_EQ (key, d->key);
        }
        mapped += d != nullptr ? 1 : 0;
    }
    EXPECT_EQ (mapped, 138);
}

// Firmware 3 put new entries into the middle of some lists, so later entries moved up. A value
// with no firmware-2 equivalent becomes 0, and one behind the new entries is shifted down: source
// 38 gives 0, while 41 gives 36 and 44 gives 39. Destinations have several such gaps, at 8, at 28
// to 31 and from 40 on. Oscillator algorithms are limited instead, so 88 becomes 76 and 30 becomes
// 40.
TEST (Firmware2, ConvertsValuesBetweenGenerations)
{
    // key, firmware-3 value, firmware-2 value it is written as
    const struct
    {
        const char* key;
        int v3;
        int v2;
    } toV2[] = {
        { "m1s", 35, 35 }, { "m1s", 36, 0 },  { "m1s", 38, 0 },    { "m4s", 40, 0 },  { "m0s", 41, 36 },
        { "m1s", 44, 39 }, { "g1s", 35, 35 }, { "t1a", 36, 0 },    { "t2b", 40, 0 },  { "m1d", 7, 7 },
        { "m1d", 8, 0 },   { "m1d", 9, 8 },   { "m1d", 16, 15 },   { "m1d", 27, 26 }, { "m1d", 28, 0 },
        { "m1d", 30, 0 },  { "m1d", 31, 0 },  { "m1d", 32, 27 },   { "m1d", 35, 30 }, { "m1d", 39, 34 },
        { "m1d", 40, 0 },  { "m1d", 44, 0 },  { "knf", 45, 45 },   { "knq", 46, 0 },  { "en3", 47, 0 },
        { "knm", 48, 46 }, { "en1", 59, 57 }, { "o1c", 88, 76 },   { "o3c", 30, 40 }, { "o2c", 64, 64 },
        { "fch", 1, 1 },   { "fcv", 2, 2 },   { "cut", 200, 200 },
    };
    for (const auto& c : toV2)
        EXPECT_EQ (v3ToV2 (c.key, c.v3), c.v2) << c.key << " " << c.v3;

    // key, firmware-2 value, firmware-3 value it is read as
    const struct
    {
        const char* key;
        int v2;
        int v3;
    } toV3[] = {
        { "m1s", 35, 35 }, { "m1s", 36, 41 },   { "m1s", 40, 45 }, { "t1a", 40, 40 }, { "m1d", 7, 7 },
        { "m1d", 8, 9 },   { "m1d", 15, 16 },   { "m1d", 26, 27 }, { "m1d", 27, 32 }, { "m1d", 34, 39 },
        { "knf", 45, 45 }, { "en4", 46, 48 },   { "en2", 57, 59 }, { "o1c", 76, 76 }, { "fch", 2, 0 },
        { "fcv", 2, 2 },   { "xdt", 133, 133 },
    };
    // The conversion shifts but does not limit: "m1s" 40 becomes 45, one past the last source, and
    // it is the decoder that brings it back to 44.
    for (const auto& c : toV3)
        EXPECT_EQ (v2ToV3 (c.key, c.v2), c.v3) << c.key << " " << c.v2;
}

// A projection is the trip to firmware 2 and back. Source 44 goes out as 39 and returns as 44, but
// 38 goes out as 0 and stays 0.
TEST (Firmware2, ProjectionKeepsWhatFirmware2HoldsAndDropsTheRest)
{
    EXPECT_EQ (v2Projection (indexOf ("m1s"), 21), 21);
    EXPECT_EQ (v2Projection (indexOf ("m1s"), 38), 0);
    EXPECT_EQ (v2Projection (indexOf ("m1s"), 44), 44);
    EXPECT_EQ (v2Projection (indexOf ("m1d"), 30), 0);
    EXPECT_EQ (v2Projection (indexOf ("m1d"), 35), 35);
    EXPECT_EQ (v2Projection (indexOf ("knf"), 47), 0);
    EXPECT_EQ (v2Projection (indexOf ("o1c"), 88), 76);
    EXPECT_EQ (v2Projection (indexOf ("fch"), 1), 0);
    EXPECT_EQ (v2Projection (indexOf ("fcv"), 2), 2);
    // A row that firmware 2 lacks passes through unchanged here, although a dump cannot carry it.
    // Callers have to ask v2DefFor first, as the round trip test does.
    EXPECT_EQ (v2Projection (indexOf ("c3"), 17), 17);
}

TEST (Firmware2, EncodesFrameNameAndConvertedValues)
{
    auto p = scratchProgram();
    p.name = "Fw2 Lead~";
    p.set ("m1s", 38);
    p.set ("m2s", 44);
    p.set ("m1d", 30);
    p.set ("m2d", 35);
    p.set ("o1c", 88);
    p.set ("knf", 47);
    p.set ("en1", 59);
    p.set ("fch", 1);
    p.set ("fcv", 2);
    p.set ("bpm", 255);

    // Parts 0 and 1 are written as 1 and 2; anything else tried here, -1 or 2, is written as 3.
    for (const auto& [part, partByte] : { std::pair<int, int> { 0, 1 }, { 1, 2 }, { -1, 3 }, { 2, 3 } })
    {
        const auto d = p.toSysExV2 (part);
        ASSERT_EQ (d.size(), 176u);
        EXPECT_EQ (std::vector<uint8_t> (d.begin(), d.begin() + 8),
                   (std::vector<uint8_t> { 0xF0, 0x00, 0x21, 0x22, 0x4D, 0x02, (uint8_t) partByte, 0x10 }));
        EXPECT_EQ (d[175], 0xF7);
    }
    const auto d = p.toSysExV2 (-1);
    // The name field has eight bytes, so the ninth character is cut off.
    EXPECT_EQ (std::string (d.begin() + 8, d.begin() + 16), "Fw2 Lead");
    EXPECT_EQ (byteOf (d, "m1s"), 0);
    EXPECT_EQ (byteOf (d, "m2s"), 39);
    EXPECT_EQ (byteOf (d, "m1d"), 0);
    EXPECT_EQ (byteOf (d, "m2d"), 30);
    EXPECT_EQ (byteOf (d, "o1c"), 76);
    EXPECT_EQ (byteOf (d, "knf"), 0);
    EXPECT_EQ (byteOf (d, "en1"), 57);
    EXPECT_EQ (byteOf (d, "fch"), 2); // the firmware-2 response, not the firmware-3 character
    // The tempo of 255 splits into 1 and 127, as 1 * 128 + 127 = 255.
    EXPECT_EQ (d[25], 0x01);
    EXPECT_EQ (d[26], 0x7F);
    for (int unused : { 129, 148, 154 })
        EXPECT_EQ (d[(size_t) unused], 0);

    // Shifted values return exactly, 39 as source 44 and 30 as destination 35, but a limited one
    // does not: algorithm 88 stays at 76.
    const auto back = decodedV2 (d);
    EXPECT_EQ (back.get ("m2s"), 44);
    EXPECT_EQ (back.get ("m2d"), 35);
    EXPECT_EQ (back.get ("o1c"), 76);
    EXPECT_EQ (back.get ("en1"), 59);
    EXPECT_EQ (back.get ("fcv"), 2);
    EXPECT_EQ (back.get ("fch"), 0);
}

TEST (Firmware2, RoundTripsProjectedValues)
{
    // The fixed seed gives the same programs on each run, so a failure can be repeated.
    juce::Random random (42);
    for (int round = 0; round < 20; ++round)
    {
        auto p = scratchProgram();
        for (int i = 0; i < numParams; ++i)
        {
            const auto& d = params()[(size_t) i];
            // nextInt excludes its upper limit, so the added 1 lets the highest value occur.
            p.values[(size_t) i] = lowOf (d) + random.nextInt (highOf (d) - lowOf (d) + 1);
        }
        p.set ("drv", 5); // keeps the drive rule out of this test
        const auto back = decodedV2 (p.toSysExV2 (-1));
        for (int i = 0; i < numParams; ++i)
        {
            const auto& d = params()[(size_t) i];
            // Rows that firmware 2 knows must return as their projection. The others must come
            // back as their default, whatever random value they had before.
            const auto expected = v2DefFor (i) != nullptr ? clampTo (d, v2Projection (i, p.values[(size_t) i]))
                                                          : clampTo (d, d.defaultValue);
            EXPECT_EQ (back.values[(size_t) i], expected) << d.key;
        }
    }
}

TEST (Firmware2, DecodesTheFilterResponseIntoItsOwnRow)
{
    const auto mild = decodedV2 (dumpV2With ({ { "fch", 2 } }));
    EXPECT_EQ (mild.get ("fcv"), 2);
    EXPECT_EQ (mild.get ("fch"), 0);
    // The response has four entries, so a raw 9 is limited to the last one, 3.
    EXPECT_EQ (decodedV2 (dumpV2With ({ { "fch", 9 } })).get ("fcv"), 3);
}

// A dump with the drive at 0 is decoded with drive 1 when a slot modulates it: destination 15, a
// source other than 0 and an amount off its centre of 128. An amount of 100 counts as well as 200.
TEST (Firmware2, KeepsDriveModulationAudible)
{
    // firmware-2 slot keys, destination, source, amount, drive in the dump; drive after decoding
    const struct
    {
        const char *d, *s, *a;
        int dest, source, amount, drive, decoded;
    } cases[] = {
        { "m1d", "m1s", "m1a", 15, 3, 200, 0, 1 }, { "m0d", "m0s", "m0a", 15, 3, 100, 0, 1 },
        { "m1d", "m1s", "m1a", 15, 3, 128, 0, 0 }, // no amount
        { "m1d", "m1s", "m1a", 15, 0, 200, 0, 0 }, // no source
        { "m1d", "m1s", "m1a", 14, 3, 200, 0, 0 }, // filter FM, not drive
        { "m1d", "m1s", "m1a", 15, 3, 200, 9, 9 }, // drive already on
    };
    for (const auto& c : cases)
    {
        // Drive is set in each case, so the result does not depend on the drive of the initial
        // program.
        const auto p =
            decodedV2 (dumpV2With ({ { c.d, c.dest }, { c.s, c.source }, { c.a, c.amount }, { "drv", c.drive } }));
        EXPECT_EQ (p.get ("drv"), c.decoded) << c.d << " " << c.dest << " " << c.source << " " << c.amount;
    }
    // Destination 15 itself is read as 16, because firmware 3 has one more entry at 8.
    EXPECT_EQ (decodedV2 (dumpV2With ({ { "m1d", 15 } })).get ("m1d"), 16);
}

TEST (Firmware2, LimitsDecodedValuesAndResetsRowsItLacks)
{
    auto p = scratchProgram();
    // Fills rows that firmware 2 lacks with something other than a fresh program, so that values
    // surviving the decode would show up below.
    for (const char* key : { "mrp", "s01", "s16", "c1", "c7", "mas", "mbd", "maa", "kot", "asg", "fch" })
        p.set (key, 1000);
    // Raw values past the firmware-3 ranges; 16383 is the largest that two seven-bit bytes can
    // hold.
    const auto d = dumpV2With ({ { "m1s", 40 }, { "o1c", 76 }, { "o2c", 127 }, { "fkb", 127 }, { "cut", 16383 } });
    ASSERT_TRUE (p.fromSysEx (d.data(), 176));
    EXPECT_EQ (p.get ("m1s"), 44);
    EXPECT_EQ (p.get ("o1c"), 76);
    EXPECT_EQ (p.get ("o2c"), 88);
    EXPECT_EQ (p.get ("fkb"), 100);
    EXPECT_EQ (p.get ("cut"), 255);
    for (const char* key : { "mrp", "s01", "s16", "c1", "c7", "mas", "mbd", "maa", "kot", "asg", "fch" })
        EXPECT_EQ (p.get (key), clampTo (*find (key), find (key)->defaultValue)) << key;
}

TEST (Firmware2, RefusesBrokenFramesLeavingTheProgramUnchanged)
{
    const auto good = initialProgram().toSysExV2 (0);
    const auto before = scratchProgram();
    // Each case breaks one byte of the frame. For the part byte, 0 and 4 lie just outside the 1 to
    // 3 that the encoder writes. Byte 7 is not among them, as dumps from a synthesizer carry
    // another value there.
    for (auto [at, value] :
         { std::pair<int, int> { 0, 0xF1 }, { 2, 0x20 }, { 5, 0x03 }, { 6, 0 }, { 6, 4 }, { 175, 0x7F } })
    {
        auto bad = good;
        bad[(size_t) at] = (uint8_t) value;
        auto p = before;
        p.name = "Keep";
        EXPECT_FALSE (p.fromSysEx (bad.data(), 176)) << at;
        EXPECT_EQ (p.values, before.values);
        EXPECT_EQ (p.name, "Keep");
    }
    auto p = before;
    // The same bytes unbroken are accepted, which shows that the refusals above come from the
    // changed byte. One byte less is refused, so the length must match.
    EXPECT_TRUE (p.fromSysEx (good.data(), 176));
    EXPECT_FALSE (p.fromSysEx (good.data(), 175));
}
