#include "LibraryTestSupport.h"

#include "store/BankFiles.h"
#include "synth/Dump.h"
#include "synth/ProgramFile.h"

// Frames of a dump's length whose data bytes are not all 7-bit: no program, wherever they enter (bank
// bytes, bank and program files, the settings file, receiving), and counted where the user sees it.

namespace
{
using DamagedDumps = LibraryFolder;

struct Damage
{
    const char* what;
    int firmware;
    std::function<void (std::vector<uint8_t>&)> apply;
    bool refused;
};

std::vector<Damage> damages()
{
    const auto at = [] (size_t index, uint8_t value) { return [=] (std::vector<uint8_t>& d) { d[index] = value; }; };
    return {
        { "whole", 3, [] (std::vector<uint8_t>&) {}, false },
        { "0x7F inside: still a data byte", 3, at (100, 0x7F), false },
        { "F0 inside", 3, at (100, 0xF0), true },
        { "F7 inside", 3, at (100, 0xF7), true },
        { "a status byte inside", 3, at (60, 0x90), true },
        { "a name byte with the high bit", 3, at (9, 0xC1), true },
        { "the layout byte with the high bit", 3, at (7, 0xB0), true },
        { "the last data byte", 3, at (214, 0x80), true },
        { "an all-0xFF body", 3, [] (std::vector<uint8_t>& d) { std::fill (d.begin() + 7, d.end() - 1, 0xFF); }, true },
        { "firmware 2, whole", 2, [] (std::vector<uint8_t>&) {}, false },
        { "firmware 2, 0x80 inside", 2, at (120, 0x80), true },
        { "firmware 2, F0 inside", 2, at (20, 0xF0), true },
    };
}
} // namespace

TEST_F (DamagedDumps, AreRefusedWhereverTheyEnterAndCounted)
{
    for (const auto& damage : damages())
    {
        SCOPED_TRACE (damage.what);
        auto dump = dumpOf ("Damaged", 2, damage.firmware);
        damage.apply (dump);

        // The decoder, for a part or a program file.
        auto program = mm2::scratchProgram();
        EXPECT_EQ (program.fromSysEx (dump.data(), (int) dump.size()), ! damage.refused);
        EXPECT_EQ (mm2::programFromFileBytes (dump.data(), dump.size(), program), ! damage.refused);

        // Bank bytes: between two whole dumps, which are kept either way.
        std::vector<uint8_t> bytes;
        append (bytes, dumpOf ("Before"));
        append (bytes, dump);
        append (bytes, dumpOf ("After"));
        std::vector<Library::BankProgram> found;
        int refused = 0;
        EXPECT_EQ (Library::readPrograms (bytes.data(), bytes.size(), found, &refused), damage.refused ? 2 : 3);
        EXPECT_EQ (refused, damage.refused ? 1 : 0);
        for (const auto& p : found)
            EXPECT_TRUE (mm2::dump::hasFrame (p.bytes(), p.size()));

        // A bank file and a program file, as the librarian's Load reads them.
        const auto bankFile = folder.getChildFile ("bank.MM2-BANK.syx");
        ASSERT_TRUE (bankFile.replaceWithData (bytes.data(), bytes.size()));
        found.clear();
        refused = 0;
        EXPECT_EQ (librarian::readBankFile (bankFile, found, &refused), "");
        EXPECT_EQ (refused, damage.refused ? 1 : 0);

        const auto programFile = folder.getChildFile ("one.MM2-PGM.syx");
        ASSERT_TRUE (programFile.replaceWithData (dump.data(), dump.size()));
        found.clear();
        refused = 0;
        EXPECT_EQ (librarian::readBankFile (programFile, found, &refused),
                   damage.refused ? "No program loaded: 1 damaged dump refused (bytes above 0x7F inside)" : "");
        EXPECT_EQ (mm2::loadProgramFile (programFile, program), ! damage.refused);

        // A bank in the settings file: left out, and said so.
        {
            Library library (settings());
            library.banks[0].programs.push_back (Library::BankProgram::fromDump (dump.data(), (int) dump.size()));
            library.banks[0].programs.push_back (programsNamed ({ "Kept" })[0]);
            ASSERT_TRUE (library.saveBanks());
        }
        Library reopened (settings());
        EXPECT_EQ (reopened.banks[0].programs.size(), damage.refused ? 1u : 2u);
        EXPECT_EQ (reopened.notice(), damage.refused ? "Bank 1: 1 damaged program left out" : "");

        // Received into a bank.
        reopened.receiveBank = 2;
        EXPECT_EQ (reopened.storeReceived (dump.data(), (int) dump.size()).isEmpty(), damage.refused);
        EXPECT_EQ (reopened.banks[2].programs.size(), damage.refused ? 0u : 1u);
        settings().deleteFile();
    }
}

TEST_F (DamagedDumps, ARecordedBankHoldsNoneOfThem)
{
    const auto file = juce::File (KORVID_FIXTURES_DIR).getChildFile ("bank-151-fw2.syx");
    if (! file.existsAsFile())
        GTEST_SKIP() << "no recorded bank at " << file.getFullPathName();
    std::vector<Library::BankProgram> found;
    int refused = 0;
    EXPECT_EQ (librarian::readBankFile (file, found, &refused), "");
    EXPECT_EQ (found.size(), 151u);
    EXPECT_EQ (refused, 0);
}
