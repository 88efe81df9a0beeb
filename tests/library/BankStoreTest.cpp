/*
 * Pins down how banks are kept in the settings file and how program dumps are found in raw bytes.
 * Tests write setting values by hand or save through one Library, then open another on the same
 * file to see what was stored. A bank's value is text with a size prefix; decoded, it is a run of
 * dumps that readPrograms cuts apart. Other tests cover the two layouts of bankData, sorting,
 * received programs and the rules for names. Several feed in damaged or shortened data and expect
 * complete programs to survive.
 */
#include "LibraryTestSupport.h"

#include <cstring>

namespace
{
// JUCE writes the byte count, a dot and then the characters, six bits in each. The tests below
// rely on that form when they swap the count or cut the text after the dot.
juce::String base64Of (const std::vector<uint8_t>& bytes)
{
    return juce::MemoryBlock (bytes.data(), bytes.size()).toBase64Encoding();
}

juce::File fixture (const char* name)
{
    return juce::File (KORVID_FIXTURES_DIR).getChildFile (name);
}

using BankStore = LibraryFolder;
} // namespace

TEST_F (BankStore, AFileWithoutBankKeysGivesThreeEmptyDefaultBanks)
{
    Library library (settings());
    for (int b = 0; b < Library::numBanks; ++b)
    {
        EXPECT_EQ (library.banks[(size_t) b].name, "Bank " + juce::String (b + 1));
        EXPECT_TRUE (library.banks[(size_t) b].programs.empty());
    }
    EXPECT_EQ (library.receiveBank, -1);
}

TEST_F (BankStore, LoadsNamesAndProgramsFallingBackToTheOlderKeyWhichSavingLeavesAlone)
{
    std::vector<uint8_t> two;
    append (two, dumpOf ("One"));
    append (two, dumpOf ("Two"));
    juce::StringPairArray values;
    values.set ("bank0name", "Leads");
    values.set ("bank0v3", base64Of (dumpOf ("Solo")));
    values.set ("bank0data", base64Of (two)); // ignored: v3 is there
    values.set ("bank1v3", "");
    // This bank's programs stand under the older key alone, so One and Two can only come from
    // there.
    values.set ("bank1data", base64Of (two));
    // Without a count and a dot the text decodes to nothing, and this bank has no older key to
    // fall back to.
    values.set ("bank2v3", "no size prefix");
    writeSettings (values);

    {
        Library library (settings());
        EXPECT_EQ (library.banks[0].name, "Leads");
        EXPECT_EQ (namesOf (library.banks[0]), std::vector<juce::String> { "Solo" });
        EXPECT_EQ (library.banks[1].name, "Bank 2");
        EXPECT_EQ (namesOf (library.banks[1]), (std::vector<juce::String> { "One", "Two" }));
        EXPECT_TRUE (library.banks[2].programs.empty());
        library.saveBanks();
    }

    // Saving wrote the programs that came from the older key under the newer one; the older value
    // stays as it was.
    EXPECT_EQ (storedValue ("bank1v3"), base64Of (two));
    EXPECT_EQ (storedValue ("bank1data"), base64Of (two));
    // No name was set for this bank, so the save stored the default one.
    EXPECT_EQ (storedValue ("bank1name"), "Bank 2");
}

TEST_F (BankStore, DamagedBase64DecodesToNothingOrToWhatCanBeRead)
{
    const auto good = base64Of (dumpOf ("Keep"));
    juce::StringPairArray values;
    // A negative count must give an empty bank, although the characters behind it are a complete
    // dump.
    values.set ("bank0v3", "-216." + good.fromFirstOccurrenceOf (".", false, false));
    values.set ("bank1v3", "4000000000." + good.fromFirstOccurrenceOf (".", false, false));
    // The count still says 216, so the first copy fills the block, and the stray characters and
    // second copy behind it add no program.
    values.set ("bank2v3", good + "###" + good.fromFirstOccurrenceOf (".", false, false) + "!!");
    writeSettings (values);

    Library library (settings());
    EXPECT_TRUE (library.banks[0].programs.empty());
    // A prefix far beyond the characters gives what they hold, not a block of its size.
    EXPECT_EQ (namesOf (library.banks[1]), std::vector<juce::String> { "Keep" });
    EXPECT_EQ (namesOf (library.banks[2]), std::vector<juce::String> { "Keep" });
}

TEST_F (BankStore, SavedBanksComeBackButSelectionAnchorAndReceivingBankDoNot)
{
    {
        Library library (settings());
        // These characters have a meaning of their own in XML, so the name comes back whole only
        // if it is escaped on writing.
        library.banks[2].name = "Pads <&> \"x\"";
        library.banks[2].programs = programsNamed ({ "Warm", "Cold" });
        library.banks[2].programs[1].selected = 1;
        library.banks[2].anchor = 1;
        library.receiveBank = 2;
        library.saveBanks();
    }
    Library reloaded (settings());
    EXPECT_EQ (reloaded.banks[2].name, "Pads <&> \"x\"");
    EXPECT_EQ (namesOf (reloaded.banks[2]), (std::vector<juce::String> { "Warm", "Cold" }));
    EXPECT_EQ (reloaded.banks[2].programs[1].selected, 0);
    EXPECT_EQ (reloaded.banks[2].anchor, -1);
    EXPECT_EQ (reloaded.receiveBank, -1);
}

TEST_F (BankStore, BankDataInBothLayouts)
{
    Library library (settings());
    EXPECT_EQ (library.bankData (0, 3).getSize(), 0u);
    EXPECT_EQ (library.bankData (0, 2).getSize(), 0u);

    library.banks[0].programs = programsNamed ({ "A", "B", "C" });
    const auto v3 = library.bankData (0, 3);
    // Dumps lie back to back with nothing between them: three of 216 bytes make 648, and the
    // second starts at byte 216.
    ASSERT_EQ (v3.getSize(), 3u * 216u);
    EXPECT_EQ (std::memcmp (v3.getData(), library.banks[0].programs[0].data.data(), 216), 0);
    EXPECT_EQ (std::memcmp (v3.begin() + 216, library.banks[0].programs[1].data.data(), 216), 0);
    EXPECT_EQ (library.bankData (0, 0).getSize(), 3u * 216u); // anything but 2 is firmware 3

    const auto v2 = library.bankData (0, 2);
    ASSERT_EQ (v2.getSize(), 528u);
    std::vector<Library::BankProgram> back;
    EXPECT_EQ (Library::readPrograms ((const unsigned char*) v2.getData(), v2.getSize(), back), 3);
    EXPECT_EQ (back[2].name(), "C");

    // A stored dump that no longer decodes is left out and counted: a 216-byte dump in a firmware-2 file
    // would reach a synthesizer that cannot take it.
    library.banks[0].programs[1].data[215] = 0x00;
    // Byte 215 is the last of the dump, where its F7 end mark belongs, so B can no longer be
    // converted. Starting at -1 shows that the call sets the count itself.
    int skipped = -1;
    EXPECT_EQ (library.bankData (0, 2, &skipped).getSize(), 176u + 176u);
    EXPECT_EQ (skipped, 1);
    // The count is set afresh by each call, so it is 1 again and not 2.
    EXPECT_EQ (library.bankDumps (0, 2, &skipped).size(), 2u);
    EXPECT_EQ (skipped, 1);
}

TEST_F (BankStore, ReadProgramsFindsDumpsOfBothFirmwaresAmongStrayBytes)
{
    const auto partA = dumpOf ("PartA", 1, 3, 0);
    // A firmware-3 dump has 3 in byte 6. With 0 there this one must be passed over, even though
    // its length and its end are right.
    auto partByteZero = dumpOf ("Zero");
    partByteZero[6] = 0;

    std::vector<uint8_t> bytes { 0x01, 0xF0, 0x7F };
    append (bytes, partA);
    append (bytes, dumpOf ("Old", 2, 2));
    // A message that starts and breaks off right before the next dump. The search has to go on
    // from the following F0; skipping a whole dump's length would lose programs.
    bytes.insert (bytes.end(), { 0xF0, 0x00, 0x21 });
    append (bytes, partByteZero);
    append (bytes, dumpOf ("Older", 4, 2, 1));
    append (bytes, dumpOf ("New"));
    bytes.push_back (0xF7);

    std::vector<Library::BankProgram> programs;
    // Five complete dumps go in, and the one with the altered byte 6 is not counted.
    ASSERT_EQ (Library::readPrograms (bytes.data(), bytes.size(), programs), 4);
    EXPECT_EQ (programs[0].name(), "PartA");
    // Every dump is kept byte for byte in its own layout, part byte included.
    const std::vector<uint8_t> expected[] = { partA, dumpOf ("Old", 2, 2), dumpOf ("Older", 4, 2, 1), dumpOf ("New") };
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ (std::vector<uint8_t> (programs[i].bytes(), programs[i].bytes() + programs[i].size()), expected[i])
            << i;
    EXPECT_EQ (programs[1].name(), "Old");
    EXPECT_EQ (programs[2].name(), "Older");
    EXPECT_EQ (programs[3].name(), "New");
    for (const auto& p : programs)
        EXPECT_EQ (p.selected, 0);

    // Appends to what the list holds; nothing found in a dump cut short or in nothing at all.
    EXPECT_EQ (Library::readPrograms (partA.data(), partA.size() - 1, programs), 0);
    EXPECT_EQ (Library::readPrograms (nullptr, 0, programs), 0);
    EXPECT_EQ (programs.size(), 4u);
}

TEST_F (BankStore, ReadsTheRecordedFirmware2Banks)
{
    if (! juce::File (KORVID_FIXTURES_DIR).isDirectory())
        GTEST_SKIP() << "no recorded dumps at " << KORVID_FIXTURES_DIR;
    struct Case
    {
        const char* file;
        int programs;
    };
    for (const auto& c :
         { Case { "bank-151-fw2.syx", 151 }, Case { "generated-10-fw2.syx", 10 }, Case { "init-fw2.syx", 1 } })
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE (fixture (c.file).loadFileAsData (bytes)) << c.file;
        std::vector<Library::BankProgram> programs;
        EXPECT_EQ (Library::readPrograms ((const unsigned char*) bytes.getData(), bytes.getSize(), programs),
                   c.programs)
            << c.file;
        for (size_t i = 0; i < programs.size(); ++i)
        {
            auto original = mm2::scratchProgram();
            // The recordings hold firmware-2 dumps without gaps, so program i starts at i times
            // 176, the third one at byte 352. A full decode of the same bytes gives the name and
            // category to compare with.
            ASSERT_TRUE (original.fromSysEx ((const unsigned char*) bytes.getData() + i * 176, 176));
            EXPECT_EQ (programs[i].name(), original.name) << c.file << " " << i;
            EXPECT_EQ (programs[i].category(), original.get ("cat")) << c.file << " " << i;
        }
    }
}

TEST_F (BankStore, SortsAreStableNaturalAndCaseInsensitive)
{
    Library library (settings());
    // Natural order puts Pad 2 before Pad 10. ABC and abc are equal when case is ignored, so they
    // keep the order they had.
    library.banks[0].programs = programsNamed ({ "Pad 10", "bass", "Pad 2", "ABC", "abc" });
    // Marks ABC, which the sort moves from row 3 to row 0; the mark has to travel with it.
    library.banks[0].programs[3].selected = 1;
    library.sortByName (0);
    EXPECT_EQ (namesOf (library.banks[0]), (std::vector<juce::String> { "ABC", "abc", "bass", "Pad 2", "Pad 10" }));
    EXPECT_EQ (library.banks[0].programs[0].selected, 1); // records move whole

    // B and A share category 3 and Z has category 1. Z comes first, and within category 3 the
    // names decide, so A goes before B.
    auto byCategory = programsNamed ({ "B", "A" }, 3);
    const auto z = programsNamed ({ "Z" }, 1);
    byCategory.insert (byCategory.end(), z.begin(), z.end());
    library.banks[1].programs = byCategory;
    library.sortByCategory (1);
    EXPECT_EQ (namesOf (library.banks[1]), (std::vector<juce::String> { "Z", "A", "B" }));

    library.sortByName (7); // no such bank: nothing happens
}

TEST_F (BankStore, ReceivedProgramsGoIntoTheReceivingBankAsUnaddressedFirmware3Dumps)
{
    Library library (settings());
    ChangeCounter changes (library);

    auto received = mm2::scratchProgram();
    const auto v2 = dumpOf ("FromV2", 5, 2, 0);
    ASSERT_TRUE (received.fromSysEx (v2.data(), (int) v2.size()));

    // No bank is receiving yet: the text is empty and no listener hears of a change.
    EXPECT_EQ (library.storeReceived (received), "");
    EXPECT_EQ (changes.delivered(), 0);

    library.receiveBank = 1;
    library.banks[1].name = "Incoming";
    EXPECT_EQ (library.storeReceived (received), "Program received into Incoming");
    ASSERT_EQ (library.banks[1].programs.size(), 1u);
    const auto& stored = library.banks[1].programs[0].data;
    // The program arrived as a firmware-2 dump, but the stored one has 3 in byte 6. A received
    // program is encoded anew, while readPrograms keeps the bytes as they came.
    EXPECT_EQ (stored[6], 3);
    EXPECT_EQ (stored[7], 0x30);
    EXPECT_EQ (library.banks[1].programs[0].name(), "FromV2");
    EXPECT_EQ (changes.delivered(), 1);

    Library reloaded (settings()); // saved at once
    EXPECT_EQ (namesOf (reloaded.banks[1]), std::vector<juce::String> { "FromV2" });
}

TEST_F (BankStore, TenThousandProgramsLoadSortAndSave)
{
    // A fixed seed gives the same names and categories on every run, so a failure can be repeated.
    juce::Random random (5);
    {
        Library library (settings());
        for (int i = 0; i < 10000; ++i)
        {
            const auto d = dumpOf ("P" + juce::String (random.nextInt (100000)), random.nextInt (16));
            Library::readPrograms (d.data(), d.size(), library.banks[0].programs);
        }
        library.sortByCategory (0);
        library.saveBanks();
    }
    Library reloaded (settings());
    const auto& programs = reloaded.banks[0].programs;
    ASSERT_EQ (programs.size(), 10000u);
    for (size_t i = 1; i < programs.size(); ++i)
    {
        const auto& a = programs[i - 1];
        const auto& b = programs[i];
        // Comparing neighbours is enough to prove the whole order. Equal names are allowed, since
        // the random numbers can repeat.
        ASSERT_TRUE (a.category() < b.category()
                     || (a.category() == b.category() && a.name().compareNatural (b.name()) <= 0))
            << i;
    }
}

TEST (BankProgram, NameAndCategoryEditsFollowTheDumpRules)
{
    std::vector<Library::BankProgram> programs = programsNamed ({ "Old" });
    auto& p = programs[0];
    // A name has room for eight characters, and the rest is cut off.
    p.setName ("Very long name");
    EXPECT_EQ (p.name(), "Very lon");
    // Only the low 7 bits of each character are kept, braces and all.
    p.setName (juce::String::fromUTF8 ("a{\xc3\xa9~"));
    // The accented letter is E9; without its top bit it is 69, the letter i.
    EXPECT_EQ (p.name(), "a{i~");
    // Limited to the highest value, not masked: the low seven bits of 300 would give 44.
    p.setCategory (300);
    EXPECT_EQ (p.category(), 127);
    // The name starts at byte 8, so this clears its third character, and a zero ends the name
    // there.
    p.data[10] = 0;
    EXPECT_EQ (p.name(), "a{");
}

TEST (LegalFileName, AnyNameBecomesAUsableFileName)
{
    const struct
    {
        const char* name;
        const char* expected;
    } cases[] = {
        { "Bass 1", "Bass 1" }, { "a/b\\c:d*e?", "abcde" }, { "..", "Untitled" },
        { "  ", "Untitled" },   { "<>|", "Untitled" },
    };
    // Characters that file systems refuse are dropped, not replaced. What is left blank, or is
    // only dots as in the third case, becomes Untitled.
    for (const auto& c : cases)
        EXPECT_EQ (legalFileName (c.name), c.expected) << c.name;
}

TEST_F (BankStore, ABankValueCutShortKeepsEveryCompleteProgramAndTheNextSaveKeepsThemToo)
{
    std::vector<uint8_t> three;
    for (const auto* name : { "One", "Two", "Three" })
        append (three, dumpOf (name));
    const auto full = base64Of (three);
    const int start = full.indexOfChar ('.') + 1;
    struct Case
    {
        int characters; // of base64 text kept after the size prefix
        std::vector<juce::String> names;
    };
    // Two dumps are 432 bytes, or 576 characters at six bits each. With 575 the second dump lacks
    // its last bits and only One is left; 700 characters give 525 bytes, two dumps and part of a
    // third; 100 give 75 bytes, not even one.
    for (const auto& c : { Case { 700, { "One", "Two" } }, Case { 576, { "One", "Two" } }, // 576 = 432 bytes
                           Case { 575, { "One" } }, Case { 100, {} } })
    {
        settings().deleteFile();
        juce::StringPairArray values;
        // The count in front still claims all 648 bytes, so the reader has to go by the characters
        // that are there.
        values.set ("bank0v3", full.substring (0, start + c.characters));
        writeSettings (values);
        {
            Library library (settings());
            EXPECT_EQ (namesOf (library.banks[0]), c.names) << c.characters;
            library.saveBanks();
        }
        // Reads what the save above wrote, which must hold the same programs as the shortened
        // value gave.
        Library reopened (settings());
        EXPECT_EQ (namesOf (reopened.banks[0]), c.names) << c.characters;
    }
}

TEST_F (BankStore, AFirmware2DumpFollowedByAShortMessageIsReadAsTheFirmware2Dump)
{
    const auto v2 = dumpOf ("Vintage", 3, 2);
    std::vector<uint8_t> bytes = v2;
    // 176 bytes and this message of 1 + 38 + 1 make 216. Looking only for F0 at the start and F7
    // at byte 215 would take both together for one firmware-3 dump and lose Vintage.
    bytes.push_back (0xF0); // a short SysEx message: 216 bytes from the start end in F7
    bytes.insert (bytes.end(), 38, 0x11);
    bytes.push_back (0xF7);
    append (bytes, dumpOf ("After"));
    ASSERT_EQ (bytes[215], 0xF7);

    Library library (settings());
    ASSERT_EQ (Library::readPrograms (bytes.data(), bytes.size(), library.banks[0].programs), 2);
    EXPECT_EQ (namesOf (library.banks[0]), (std::vector<juce::String> { "Vintage", "After" }));
    const auto asV2 = library.bankData (0, 2);
    ASSERT_GE (asV2.getSize(), v2.size());
    // A dump stored in the firmware-2 layout comes out of bankData byte for byte when that layout
    // is asked for.
    EXPECT_EQ (std::vector<uint8_t> (asV2.begin(), asV2.begin() + v2.size()), v2);
}
