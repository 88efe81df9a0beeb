#include "synth/Dump.h"
#include "synth/DumpLayout.h"
#include "synth/Program.h"
#include "synth/ProgramCompare.h"
#include "synth/SameSound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace mm2;

namespace
{
using Bytes = std::vector<uint8_t>;

std::vector<Bytes> recordedBank()
{
    juce::MemoryBlock block;
    juce::File (KORVID_FIXTURES_DIR).getChildFile ("bank-151-fw2.syx").loadFileAsData (block);
    const auto* data = static_cast<const uint8_t*> (block.getData());
    std::vector<Bytes> dumps;
    for (size_t at = 0; at + dump::sizeV2 <= block.getSize(); at += dump::sizeV2)
        dumps.emplace_back (data + at, data + at + dump::sizeV2);
    return dumps;
}

Bytes renamed (Bytes d, const char* name, int category, int part)
{
    const auto length = std::strlen (name);
    for (size_t k = 0; k < 8; ++k)
        d[8 + k] = (uint8_t) (k < length ? name[k] : ' ');
    d[16] = (uint8_t) category;
    d[6] = (uint8_t) part;
    return d;
}

std::vector<DumpRef> refs (const std::vector<Bytes>& dumps)
{
    std::vector<DumpRef> r;
    for (const auto& d : dumps)
        r.push_back ({ d.data(), (int) d.size() });
    return r;
}
} // namespace

TEST (SameSound, TwinsUnderOtherNamesCategoriesPartsAndLayoutsFormOneGroup)
{
    auto dumps = recordedBank();
    ASSERT_EQ (dumps.size(), 151u);
    EXPECT_TRUE (duplicateGroups (refs (dumps)).empty()) << "the recorded bank holds no two programs of the same sound";

    const auto& waxxy = dumps[4];
    auto v3 = dumpInLayout (waxxy.data(), (int) waxxy.size(), 3);
    dumps.push_back (renamed (v3, "Wax fw3", 7, 1)); // 151: firmware-3 twin, part A, other category
    dumps.push_back (renamed (waxxy, "Wax 2", 12, 3)); // 152: firmware-2 twin
    auto keyboard = v3;
    keyboard[208] = 1; // 153: c1 set, which firmware 2 cannot hold
    dumps.push_back (keyboard);
    auto response = waxxy;
    response[151] = (uint8_t) ((response[151] + 1) % 4); // 154: another firmware-2 filter response
    dumps.push_back (response);
    auto unused = v3;
    unused[58] = 1; // 155: a byte no parameter uses
    dumps.push_back (unused);
    dumps.push_back ({ 0xF0, 0xF7 }); // 156: no dump at all

    const auto groups = duplicateGroups (refs (dumps));
    ASSERT_EQ (groups.size(), 1u);
    EXPECT_EQ (groups[0], (std::vector<int> { 4, 151, 152 }));
    EXPECT_TRUE (soundOf (waxxy.data(), 176) == soundOf (v3.data(), 216));
    EXPECT_FALSE (soundOf (dumps[156].data(), 2).valid);
}

TEST (SameSound, AProgramRecordHasTheSoundOfItsDump)
{
    const auto dumps = recordedBank();
    for (const auto& d : dumps)
    {
        auto p = scratchProgram();
        ASSERT_TRUE (p.fromSysEx (d.data(), (int) d.size()));
        auto roundTrip = p.toSysExV2 (-1);
        roundTrip[7] = d[7];
        if (roundTrip == d) // values out of range or drive modulation at drive 0 change the bytes
        {
            EXPECT_TRUE (soundOf (p) == soundOf (d.data(), (int) d.size())) << dump::readName (d.data());
        }
    }
}

TEST (ProgramCompare, TwoRecordedProgramsDifferInWhatTheBytesSay)
{
    // Checked by hand against the dumps: 31 "Shush" and 143 "Sushhhhi" differ in name, category (byte 16:
    // 0 "Bass", 10 "SFX"), delay level (byte 135: 24, 66) and reverb level (byte 138: 44, 112).
    const auto dumps = recordedBank();
    const auto& a = dumps[30];
    const auto& b = dumps[142];
    const auto diff = compareDumps (a.data(), 176, b.data(), 176);
    ASSERT_EQ (diff.size(), 4u);
    const struct
    {
        const char* section;
        const char* name;
        const char* a;
        const char* b;
    } expected[] = { { "Program", "Name", "Shush", "Sushhhhi" },
                     { "Program", "Layer category", "Bass", "SFX" },
                     { "Delay", "Delay level", "24", "66" },
                     { "Reverb", "Reverb level", "44", "112" } };
    for (size_t k = 0; k < diff.size(); ++k)
    {
        EXPECT_STREQ (diff[k].section, expected[k].section) << k;
        EXPECT_EQ (diff[k].name, expected[k].name) << k;
        EXPECT_EQ (diff[k].a, expected[k].a) << k;
        EXPECT_EQ (diff[k].b, expected[k].b) << k;
    }
}

TEST (ProgramCompare, RashBeeThreeAndFour)
{
    // 108 "RashBee3" and 109 "RashBee4": bytes 59 (attack 1: 0, 3), 62 (release 1: 35, 56), 70 (release 3:
    // 32, 33), 91 and 92 (slot 3 source 0 "Off" / 18 "LFO1", destination 0 "Off" / 5 "Shape 1") and 94
    // (slot 3 amount, low byte 0 / 16 under a high byte of 1: 0 / 16 shown).
    const auto dumps = recordedBank();
    const auto diff = compareDumps (dumps[107].data(), 176, dumps[108].data(), 176);
    juce::StringArray lines;
    for (const auto& d : diff)
        lines.add (juce::String (d.section) + "|" + d.name + "|" + d.a + "|" + d.b);
    EXPECT_EQ (lines.joinIntoString ("\n"),
               juce::String ("Program|Name|RashBee3|RashBee4\n"
                             "Envelope 1|Envelope 1 attack|0|3\n"
                             "Envelope 1|Envelope 1 release|35|56\n"
                             "Envelope 3|Envelope 3 release|32|33\n"
                             "Modulation Matrix|Modulation slot 3 source|Off|LFO1\n"
                             "Modulation Matrix|Modulation slot 3 destination|Off|Shape 1\n"
                             "Modulation Matrix|Modulation slot 3 amount|0|16"));
}

TEST (ProgramCompare, ProgramRecordsCompareAsTheirDumpsDo)
{
    // What a part holds against a librarian row: the records decoded from two recorded dumps list the same
    // differences as the dumps, apart from dump bytes no parameter covers (a record does not hold them: 0 and
    // 1 differ in the unused firmware-2 byte 129), and a record against itself none.
    const auto dumps = recordedBank();
    const auto toText = [] (const std::vector<Difference>& diff) {
        juce::StringArray lines;
        for (const auto& d : diff)
            if (juce::String (d.section) != "Dump")
                lines.add (juce::String (d.section) + "|" + d.name + "|" + d.a + "|" + d.b);
        return lines.joinIntoString ("\n");
    };
    for (const auto& [i, j] : { std::pair<size_t, size_t> { 30, 142 }, { 107, 108 }, { 0, 1 } })
    {
        auto a = scratchProgram();
        auto b = scratchProgram();
        ASSERT_TRUE (a.fromSysEx (dumps[i].data(), 176));
        ASSERT_TRUE (b.fromSysEx (dumps[j].data(), 176));
        EXPECT_EQ (toText (comparePrograms (a, b)), toText (compareDumps (dumps[i].data(), 176, dumps[j].data(), 176)))
            << i << " " << j;
        EXPECT_TRUE (comparePrograms (a, a).empty());
    }
    // A record that is not whole has nothing to compare.
    auto cut = scratchProgram();
    cut.values.resize (10);
    EXPECT_TRUE (comparePrograms (cut, scratchProgram()).empty());
}

TEST (ProgramCompare, NothingDiffersBetweenTwinsAndEverySoundDifferenceIsListed)
{
    const auto dumps = recordedBank();
    const auto v3 = dumpInLayout (dumps[4].data(), 176, 3);
    const auto same = compareDumps (dumps[4].data(), 176, v3.data(), 216);
    EXPECT_TRUE (same.empty());

    // A program against every other: no differences exactly when the sounds are equal and so are the
    // name and category.
    for (size_t k = 0; k < dumps.size(); k += 10)
    {
        const auto diff = compareDumps (dumps[0].data(), 176, dumps[k].data(), 176);
        EXPECT_EQ (diff.empty(), k == 0);
        EXPECT_EQ (soundOf (dumps[0].data(), 176) == soundOf (dumps[k].data(), 176),
                   std::none_of (diff.begin(), diff.end(),
                                 [] (const Difference& d) { return d.name != "Name" && d.name != "Layer category"; }));
    }
    EXPECT_TRUE (compareDumps (dumps[0].data(), 100, dumps[1].data(), 176).empty());
}
