/*
 * Runs recorded and generated dump files through the decoder and back through the encoder.
 * messagesOf cuts a file into messages, reencoded decodes each one and writes it again in the
 * layout it came in, and unexplainedChanges compares the two row by row. A difference is accepted
 * if isExplained can trace it to a limit or to the drive rule; the rest are returned as text and
 * become test failures. The tests need the fixtures directory and are skipped without it.
 */
#include "synth/Catalogue.h"
#include "synth/Dump.h"
#include "synth/Firmware2.h"
#include "synth/Program.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace mm2;

namespace
{
using Bytes = std::vector<uint8_t>;

juce::File fixture (const char* name)
{
    return juce::File (KORVID_FIXTURES_DIR).getChildFile (name);
}

/** The SysEx messages of a file, F0 to F7 each. */
std::vector<Bytes> messagesOf (const juce::File& file)
{
    juce::MemoryBlock block;
    // A file that cannot be read leaves the block empty and so yields no messages; the program
    // counts in EveryProgramDecodes then fail.
    file.loadFileAsData (block);
    const auto* data = static_cast<const uint8_t*> (block.getData());
    std::vector<Bytes> messages;
    for (size_t i = 0; i < block.getSize(); ++i)
        if (data[i] == 0xF0)
        {
            auto end = i + 1;
            while (end < block.getSize() && data[end] != 0xF7)
                ++end;
            // A message without its closing F7 is dropped. Otherwise the F7 at end is included,
            // and the outer loop goes on with the byte after it.
            if (end < block.getSize())
                messages.emplace_back (data + i, data + end + 1);
            i = end;
        }
    return messages;
}

/** Decodes a dump and encodes it again in its own layout, to the same part. */
Bytes reencoded (const Bytes& original)
{
    auto p = scratchProgram();
    // The empty result stands for a refused dump; the caller notices it by the size.
    if (! p.fromSysEx (original.data(), (int) original.size()))
        return {};
    // The part byte counts from 1 and the encoder's argument from 0. A byte of 3 becomes part 2,
    // which toSysExV2 writes as 3 again.
    const auto part = original[6] - 1;
    if (original.size() == (size_t) dump::sizeV2)
        return p.toSysExV2 (part);
    const auto d = p.toSysEx (part);
    return { d.begin(), d.end() };
}

int readRow (const Bytes& d, const Def& row)
{
    return row.wide ? d[(size_t) row.pos] * 128 + d[(size_t) row.pos + 1] : d[(size_t) row.pos];
}

/** Why a value may come back different: the decoder limits it to the firmware-3 range, or turns the
    drive on for drive modulation. */
bool isExplained (const Def& row, int was, int now, bool firmware2)
{
    if (std::string (row.key) == "drv" && firmware2 && was == 0 && now == 1)
        return true;
    // Firmware-3 values are stored without conversion, so being out of range is the one reason
    // left.
    if (! firmware2)
        return was < lowOf (row) || was > highOf (row);
    // This row is read into "fcv", whose entries run from 0 to 3. v2ToV3 gives 0 for "fch" and
    // would hide a value that was limited.
    if (std::string (row.key) == "fch")
        return was > 3;
    const auto* v3 = find (row.key);
    // The limit applies after conversion: a raw source of 40 becomes 45, beyond the last source
    // 44, so coming back as 39 is explained.
    const auto converted = v2ToV3 (row.key, was);
    return converted < lowOf (*v3) || converted > highOf (*v3);
}

/** Every row of every dump of a file that does not come back unchanged from a decode and re-encode,
    with no explanation; bytes outside the rows must match except part, layout and unused bytes. */
std::vector<std::string> unexplainedChanges (const char* name)
{
    std::vector<std::string> found;
    int index = 0;
    for (const auto& message : messagesOf (fixture (name)))
    {
        const auto again = reencoded (message);
        // The index advances before a refused dump is skipped, so program numbers match the order
        // in the file, counted from 0.
        const auto where = std::string (name) + " program " + std::to_string (index++) + ": ";
        if (again.size() != message.size())
        {
            found.push_back (where + "does not decode");
            continue;
        }
        const bool firmware2 = message.size() == (size_t) dump::sizeV2;
        const auto& rows = firmware2 ? paramsV2() : params();
        // Collects the bytes that need no plain comparison, starting with the part and layout
        // bytes; the bytes of each row are added as it is checked.
        std::set<size_t> covered { 6, 7 };
        for (const auto unused :
             firmware2 ? std::vector<size_t> { 129, 148, 154 } : std::vector<size_t> { 58, 59, 160, 166 })
            covered.insert (unused);
        for (const auto& row : rows)
        {
            // The last firmware-3 row has position -1 because that dump does not hold it.
            if (row.pos < 0)
                continue;
            covered.insert ((size_t) row.pos);
            if (row.wide)
                covered.insert ((size_t) row.pos + 1);
            const auto was = readRow (message, row), now = readRow (again, row);
            if (was != now && ! isExplained (row, was, now, firmware2))
                found.push_back (where + row.key + " " + std::to_string (was) + " -> " + std::to_string (now));
        }
        // What is left is the frame and the name, which must match byte for byte.
        for (size_t k = 0; k < message.size(); ++k)
            if (covered.count (k) == 0 && message[k] != again[k])
                found.push_back (where + "byte " + std::to_string (k));
    }
    return found;
}
} // namespace

class FixtureDumps : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running.
        if (! juce::File (KORVID_FIXTURES_DIR).isDirectory())
            GTEST_SKIP() << "no fixtures at " << KORVID_FIXTURES_DIR;
    }
};

TEST_F (FixtureDumps, EveryProgramDecodes)
{
    const struct
    {
        const char* name;
        size_t programs;
    } files[] = {
        { "init-fw2.syx", 1 },
        { "bank-151-fw2.syx", 151 },
        { "generated-10-fw2.syx", 10 },
    };
    for (const auto& f : files)
    {
        const auto messages = messagesOf (fixture (f.name));
        EXPECT_EQ (messages.size(), f.programs) << f.name;
        for (const auto& m : messages)
        {
            auto p = scratchProgram();
            EXPECT_TRUE (p.fromSysEx (m.data(), (int) m.size())) << f.name;
            EXPECT_EQ (p.values.size(), params().size());
        }
    }
}

TEST_F (FixtureDumps, TheSynthesizersInitIsTheBuiltInInit)
{
    const auto messages = messagesOf (fixture ("init-fw2.syx"));
    ASSERT_EQ (messages.size(), 1u);
    // Starts empty, not from scratchProgram(), which already holds the values expected below and
    // would hide a row that was not decoded.
    Program p;
    ASSERT_TRUE (p.fromSysEx (messages[0].data(), (int) messages[0].size()));
    EXPECT_EQ (p.name, initialProgram().name);
    EXPECT_EQ (p.values, initialProgram().values);

    // Taken as a copy, so that the next line does not touch the built-in dump.
    auto expected = initProgramV2();
    expected[7] = messages[0][7]; // a synthesizer marks its firmware-2 dumps 0x09
    EXPECT_EQ (messages[0], expected);
}

TEST_F (FixtureDumps, ReencodeChangesOnlyWhatTheDecoderLimits)
{
    for (const char* name : { "init-fw2.syx", "bank-151-fw2.syx", "generated-10-fw2.syx" })
        for (const auto& change : unexplainedChanges (name))
            ADD_FAILURE() << change;
}
