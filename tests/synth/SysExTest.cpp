/*
 * Checks the 216-byte program dump in both directions: programs are encoded with toSysEx and their
 * bytes inspected, or dump bytes are altered and decoded with fromSysEx. The tests share no state.
 * Each builds its programs from defaults, scratchProgram or spreadProgram, whose fixed seeds make
 * a failure repeatable. The fcv row does not travel in this layout, so comparisons of whole
 * records set it by hand.
 */
#include "synth/Catalogue.h"
#include "synth/Dump.h"
#include "synth/Program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mm2;

namespace
{
std::string nameBytes (const std::array<uint8_t, 216>& d)
{
    // The name fills bytes 8 to 15, right after the eight header bytes. Padding blanks are kept so
    // that a test can see them.
    return std::string (d.begin() + 8, d.begin() + 16);
}

/** Every row at a value spread over its range, different from row to row. */
Program spreadProgram (int seed)
{
    Program p;
    p.resetToDefaults();
    p.name = "Spread";
    juce::Random random (seed);
    const auto& defs = params();
    // nextInt (n) gives 0 to n - 1, so the + 1 lets a row reach its top value: a range of 40..88
    // draws 0..48 and adds 40.
    for (size_t i = 0; i < defs.size(); ++i)
        p.values[i] = lowOf (defs[i]) + random.nextInt (highOf (defs[i]) - lowOf (defs[i]) + 1);
    return p;
}
} // namespace

TEST (SysEx, EncodesFrameAndPartByte)
{
    Program p;
    p.resetToDefaults();
    const struct
    {
        // Parts 0 and 1 are sent as 1 and 2; the other numbers, negative or too large, all fall
        // back to 3.
        int part;
        uint8_t byte;
    } cases[] = { { 0, 1 }, { 1, 2 }, { -1, 3 }, { 2, 3 }, { 99, 3 } };
    for (const auto& c : cases)
    {
        const auto d = p.toSysEx (c.part);
        const std::vector<uint8_t> head (d.begin(), d.begin() + 8);
        EXPECT_EQ (head, (std::vector<uint8_t> { 0xF0, 0x00, 0x21, 0x22, 0x4D, 0x02, c.byte, 0x30 })) << c.part;
        EXPECT_EQ (d[215], 0xF7);
    }
}

TEST (SysEx, WritesValuesAtTheirPositionsHighPartFirst)
{
    auto p = spreadProgram (1);
    // A row with two bytes holds value = high * 128 + low, so 255 becomes 0x01, 0x7F. It keeps
    // both bytes for small values too: 29 becomes 0x00, 29.
    p.set ("bpm", 255);
    p.set ("fen", 29);
    p.set ("cat", 15);
    p.set ("c7", 63);
    const auto d = p.toSysEx (-1);
    EXPECT_EQ (d[25], 0x01); // bpm 255
    EXPECT_EQ (d[26], 0x7F);
    EXPECT_EQ (d[54], 0x00); // fen 29
    EXPECT_EQ (d[55], 29);
    EXPECT_EQ (d[16], 15);
    EXPECT_EQ (d[214], 63);
    for (int unused : { 58, 59, 160, 166 })
        EXPECT_EQ (d[(size_t) unused], 0) << unused;
    // Between 0xF0 and 0xF7 a SysEx message may carry only 7-bit bytes; one with the top bit set
    // would be taken as a status byte and cut the dump short.
    for (size_t k = 1; k < 215; ++k)
        EXPECT_LT (d[k], 0x80) << k;
}

TEST (SysEx, WritesNamesAsTheSynthesizerHoldsThem)
{
    // The stored field has exactly eight characters: longer names are cut, shorter ones padded.
    // Characters from { to ~ turn into z and control characters into blanks. Reading back drops
    // trailing blanks but keeps leading ones.
    const struct
    {
        const char* utf8;
        const char* stored;
        const char* readBack;
    } cases[] = {
        { "Init", "Init    ", "Init" },
        { "LongerName", "LongerNa", "LongerNa" },
        { "a{|}~b", "azzzzb  ", "azzzzb" },
        { "\t\x01x", "  x     ", "  x" },
        { "\xc3\xa9t\xc3\xa9", "iti     ", "iti" }, // U+00E9 keeps its low 7 bits, 0x69
        { "", "        ", "" },
    };
    for (const auto& c : cases)
    {
        Program p;
        p.resetToDefaults();
        p.name = juce::String::fromUTF8 (c.utf8);
        const auto d = p.toSysEx (0);
        EXPECT_EQ (nameBytes (d), c.stored) << c.utf8;

        Program back;
        ASSERT_TRUE (back.fromSysEx (d.data(), (int) d.size()));
        EXPECT_EQ (back.name, c.readBack) << c.utf8;
    }
}

TEST (SysEx, RoundTripsEveryValueInRange)
{
    for (int seed = 1; seed <= 20; ++seed)
    {
        const auto p = spreadProgram (seed);
        const auto d = p.toSysEx (1);
        auto back = scratchProgram();
        // Set before decoding, since fromSysEx leaves this row as it finds it and the comparison
        // below covers the whole vector.
        back.set ("fcv", p.get ("fcv")); // the only row this layout does not carry
        ASSERT_TRUE (back.fromSysEx (d.data(), (int) d.size()));
        EXPECT_EQ (back.values, p.values) << seed;
        EXPECT_EQ (back.name, p.name);
    }
}

TEST (SysEx, ReadsNamesUpToAZeroByteWithoutTrailingBlanks)
{
    Program p;
    p.resetToDefaults();
    auto d = p.toSysEx (0);
    // The zero at the fifth place ends the name, so X, Y and Z are dropped while the blank inside
    // stays.
    const char field[] = { 'B', 'a', ' ', 's', 0, 'X', 'Y', 'Z' };
    std::copy (std::begin (field), std::end (field), d.begin() + 8);
    ASSERT_TRUE (p.fromSysEx (d.data(), 216));
    EXPECT_EQ (p.name, "Ba s");

    // A tab among the trailing blanks is trimmed with them.
    const char blanks[] = { 'P', 'a', 'd', ' ', ' ', '\t', ' ', ' ' };
    std::copy (std::begin (blanks), std::end (blanks), d.begin() + 8);
    ASSERT_TRUE (p.fromSysEx (d.data(), 216));
    EXPECT_EQ (p.name, "Pad");
}

TEST (SysEx, LimitsDecodedValuesToTheirRanges)
{
    auto d = scratchProgram().toSysEx (-1);
    d[(size_t) find ("fkb")->pos] = 0x7F; // range 0..100
    d[(size_t) find ("cat")->pos] = 0x7F; // 16 categories
    d[(size_t) find ("mix")->pos] = 0x00; // range 40..88
    // Decodes to 127 * 128 + 127 = 16383, which is limited to the last entry, 133.
    d[(size_t) find ("xdt")->pos] = 0x7F; // two bytes, 134 entries
    d[(size_t) find ("xdt")->pos + 1] = 0x7F;
    // Decodes to 0 * 128 + 3 = 3, which is raised to the lower limit, 29.
    d[(size_t) find ("fen")->pos] = 0x00; // two bytes, 29..227
    d[(size_t) find ("fen")->pos + 1] = 0x03;

    Program p;
    ASSERT_TRUE (p.fromSysEx (d.data(), 216));
    EXPECT_EQ (p.get ("fkb"), 100);
    EXPECT_EQ (p.get ("cat"), 15);
    EXPECT_EQ (p.get ("mix"), 40);
    EXPECT_EQ (p.get ("xdt"), 133);
    EXPECT_EQ (p.get ("fen"), 29);
}

TEST (SysEx, IgnoresUnusedBytesAndTheLayoutByte)
{
    const auto p = spreadProgram (7);
    auto d = p.toSysEx (-1);
    for (int unused : { 58, 59, 160, 166 })
        d[(size_t) unused] = 0x7F;
    for (int layout : { 0x00, 0x10, 0x30, 0x7F })
    {
        d[7] = (uint8_t) layout;
        auto back = p;
        // Zeroed so that a row the decoder skipped would show up, instead of passing on the value
        // copied from p.
        back.values.assign (back.values.size(), 0);
        ASSERT_TRUE (back.fromSysEx (d.data(), 216)) << layout;
        back.set ("fcv", p.get ("fcv"));
        EXPECT_EQ (back.values, p.values) << layout;
    }
}

TEST (SysEx, LeavesTheFirmware2ResponseAlone)
{
    auto p = scratchProgram();
    p.set ("fcv", 2);
    // The dump comes from a different program, so the decode has other rows to overwrite while fcv
    // must stay at 2.
    const auto d = spreadProgram (3).toSysEx (0);
    ASSERT_TRUE (p.fromSysEx (d.data(), 216));
    EXPECT_EQ (p.get ("fcv"), 2);
}

TEST (SysEx, RefusesWrongLengthsAndFramesLeavingTheProgramUnchanged)
{
    const auto good = spreadProgram (5).toSysEx (0);
    std::vector<std::vector<uint8_t>> bad;
    bad.emplace_back (good.begin(), good.end() - 1); // 215 bytes
    bad.emplace_back (good.begin(), good.end());
    bad.back().push_back (0xF7); // 217 bytes
    // Each pair spoils one byte of a good dump. Byte 6 is the part, where 0 and 4 lie just outside
    // the accepted 1..3. Byte 7 is not listed because any layout value tried above is accepted.
    for (auto [at, value] : { std::pair<int, int> { 0, 0xF1 },
                              { 1, 0x01 },
                              { 3, 0x23 },
                              { 4, 0x4E },
                              { 5, 0x01 },
                              { 6, 0 },
                              { 6, 4 },
                              { 215, 0xF0 } })
    {
        bad.emplace_back (good.begin(), good.end());
        bad.back()[(size_t) at] = (uint8_t) value;
    }
    bad.emplace_back();

    const auto before = scratchProgram();
    for (const auto& message : bad)
    {
        // A fresh copy for each message, so a partial write by one cannot hide or cause a failure
        // in the next.
        auto p = before;
        EXPECT_FALSE (p.fromSysEx (message.data(), (int) message.size())) << message.size();
        EXPECT_EQ (p.values, before.values);
        EXPECT_EQ (p.name, before.name);
    }
    auto p = before;
    EXPECT_FALSE (p.fromSysEx (nullptr, 216));
    // The length is signed, so a negative one must be refused before it is used as a size.
    EXPECT_FALSE (p.fromSysEx (good.data(), -216));
}

TEST (SysEx, RecognisesDumpsInAByteStream)
{
    const auto d = scratchProgram().toSysEx (-1);
    std::vector<uint8_t> stream (d.begin(), d.end());
    EXPECT_TRUE (isDumpV3 (stream.data(), (int) stream.size()));
    // One byte short of a whole dump, although the frame starts correctly.
    EXPECT_FALSE (isDumpV3 (stream.data(), 215));
    EXPECT_FALSE (isDumpV3 (stream.data() + 1, (int) stream.size() - 1));
}
