/*
 * Stores banks of raw program dumps in a library, opens the settings file again and compares what
 * comes out byte by byte. One bank is a firmware 2 recording read from the fixtures folder, the
 * other is generated for firmware 3 with extreme and random values. The dumps leave the library as
 * a bank file or through a processor linked to a simulated synthesizer. Further tests cover the
 * places where bytes may differ: renaming, conversion between the two layouts, and loading into a
 * part, which limits values to the editor's range.
 */
#include "LibraryTestSupport.h"

#include "support/ProcessorFixture.h"
#include "synth/Dump.h"
#include "synth/Firmware2.h"
#include "synth/ProgramFile.h"

#include <set>

// A librarian keeps what it stores: a program that goes into a bank comes out with the same bytes.

namespace
{
using Bytes = std::vector<uint8_t>;

// A missing recording leaves the block empty and gives an empty vector, which SetUp turns into a
// skipped test.
Bytes recordedBank()
{
    juce::MemoryBlock block;
    juce::File (KORVID_FIXTURES_DIR).getChildFile ("bank-151-fw2.syx").loadFileAsData (block);
    const auto* b = static_cast<const uint8_t*> (block.getData());
    return { b, b + block.getSize() };
}

Bytes bytesOf (const juce::MemoryBlock& block)
{
    const auto* b = static_cast<const uint8_t*> (block.getData());
    return { b, b + block.getSize() };
}

[[maybe_unused]] Bytes bytesOf (const Library::BankProgram& p)
{
    return { p.bytes(), p.bytes() + p.size() };
}

/** Splits concatenated dumps of one size. */
std::vector<Bytes> split (const Bytes& bank, size_t size)
{
    std::vector<Bytes> dumps;
    // Only whole dumps are taken: a remainder shorter than size is dropped, so callers compare
    // counts as well where that matters.
    for (size_t at = 0; at + size <= bank.size(); at += size)
        dumps.emplace_back (bank.begin() + (long) at, bank.begin() + (long) (at + size));
    return dumps;
}

// Byte 6 says which part a dump is for and depends on how it was sent, so it is zeroed before
// comparing. The dumps come in by value, which leaves the caller's untouched.
Bytes withoutPartBytes (std::vector<Bytes> dumps)
{
    Bytes all;
    for (auto& d : dumps)
    {
        d[6] = 0;
        all.insert (all.end(), d.begin(), d.end());
    }
    return all;
}

/** Firmware-3 dumps that no decode-and-encode survives: every row at its low end, every row at its high
    end, then programs of random 7-bit bytes everywhere, unused bytes and values beyond the tables too. */
Bytes extremeFirmware3Bank()
{
    Bytes bank;
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    juce::Random random (77);
    for (int n = 0; n < 12; ++n)
    {
        auto p = mm2::scratchProgram();
        for (size_t i = 0; i < p.values.size(); ++i)
        {
            const auto& row = mm2::params()[i];
            // Program 0 takes the low ends and the others the high ends; from program 2 on, the
            // random bytes below replace them.
            p.values[i] = n == 0 ? mm2::lowOf (row) : mm2::highOf (row);
        }
        p.name = "Edge " + juce::String (n);
        auto d = p.toSysEx (n % 3);
        // The header before the name and the closing byte of the message stay as encoded, so the
        // dump is still well formed. nextInt (128) gives 0 to 127, the range of a MIDI data byte.
        if (n >= 2)
            for (int k = mm2::dump::nameStart; k < mm2::dump::sizeV3 - 1; ++k)
                d[(size_t) k] = (uint8_t) random.nextInt (128);
        bank.insert (bank.end(), d.begin(), d.end());
    }
    return bank;
}

class LosslessStorage : public LibraryFolder
{
protected:
    void SetUp() override
    {
        if (recorded.empty())
            GTEST_SKIP() << "no recorded dumps at " << KORVID_FIXTURES_DIR;
    }

    /** Reads bank bytes into bank 0, saves, and opens the settings file again in a new Library. */
    std::unique_ptr<Library> storedAndReopened (const Bytes& bank)
    {
        {
            // The writing library is gone before the file is opened again, so the returned one
            // knows only what was saved.
            Library library (settings());
            EXPECT_GT (Library::readPrograms (bank.data(), bank.size(), library.banks[0].programs), 0);
            library.saveBanks();
        }
        return std::make_unique<Library> (settings());
    }

    const Bytes recorded = recordedBank();
};

/** A processor on a virtual USB port to a simulated synthesizer of one firmware. */
class SendToSynth : public ProcessorFixture
{
public:
    explicit SendToSynth (int firmware) : ProcessorFixture (VirtualDevices::withSynth()), synth (0, firmware)
    {
        // With the link's own timer stopped, dumps go out only when send() calls the callback,
        // which makes their number exact.
        proc->link().stopTick();
        devices->lastOutput->sink = [this] (const juce::MidiMessage& m) { synth.receive (m); };
    }
    // The base fixture is abstract without a test body; an empty one lets tests create this class
    // as a local object.
    void TestBody() override {}

    std::vector<Bytes> send (std::vector<Bytes> dumps)
    {
        // Taken before the move below, which may leave dumps empty.
        const auto ticks = dumps.size();
        proc->sendBank (std::move (dumps));
        // One callback per dump must be enough: the status checked next reports the whole bank as
        // sent.
        for (size_t tick = 0; tick < ticks; ++tick)
            proc->link().timerCallback();
        EXPECT_EQ (proc->status(),
                   "Bank sent: " + juce::String ((int) ticks) + (ticks == 1 ? " program" : " programs"));
        return synth.stored();
    }

    using ProcessorFixture::devices;
    using ProcessorFixture::proc;

    SimulatedSynth synth;
};
} // namespace

TEST_F (LosslessStorage, BanksOfEitherFirmwareComeBackByteForByteFromFileAndSynthesizer)
{
    struct Case
    {
        const char* what;
        Bytes bank;
        int firmware;
    };
    for (const auto& c :
         { Case { "recorded firmware 2", recorded, 2 }, Case { "extreme firmware 3", extremeFirmware3Bank(), 3 } })
    {
        const auto size = c.firmware == 2 ? (size_t) mm2::dump::sizeV2 : (size_t) mm2::dump::sizeV3;
        const auto library = storedAndReopened (c.bank);
        // Checked before the bytes, so that a program dropped while reading is reported as a wrong
        // count.
        ASSERT_EQ (library->banks[0].programs.size(), c.bank.size() / size) << c.what;

        const auto file = folder.getChildFile ("out.MM2-BANK.syx");
        ASSERT_TRUE (file.replaceWithData (library->bankData (0, c.firmware).getData(),
                                           library->bankData (0, c.firmware).getSize()));
        juce::MemoryBlock written;
        ASSERT_TRUE (file.loadFileAsData (written));
        EXPECT_EQ (withoutPartBytes (split (bytesOf (written), size)), withoutPartBytes (split (c.bank, size)))
            << c.what;

        // A new link for each case, since the simulated synthesizer is built for one firmware.
        SendToSynth link (c.firmware);
        const auto held = link.send (library->bankDumps (0, c.firmware));
        EXPECT_EQ (withoutPartBytes (held), withoutPartBytes (split (c.bank, size))) << c.what;
        for (const auto& d : held)
            EXPECT_EQ (d[6], 3) << c.what; // into the synthesizer's memory, not a part
        file.deleteFile();
        // The next case reads its programs into bank 0 of this same settings file, so the file
        // must go or both banks would end up mixed.
        folder.getChildFile ("Korvid.settings").deleteFile();
    }
}

TEST_F (LosslessStorage, RenameAndRecategoriseChangeOnlyTheNameAndCategoryBytes)
{
    const auto library = storedAndReopened (recorded);
    auto& programs = library->banks[0].programs;
    const auto before = split (recorded, (size_t) mm2::dump::sizeV2);
    for (size_t i = 0; i < programs.size(); ++i)
    {
        // The new name has exactly eight characters, such as Renamed3, and so fills the whole name
        // field.
        programs[i].setName ("Renamed" + juce::String ((int) i % 10));
        // Adding 5 modulo 16 stays within 0 to 15 and changes the category each time: 3 becomes 8
        // and 14 becomes 3.
        programs[i].setCategory ((programs[i].category() + 5) % 16);
    }
    library->saveBanks();
    Library reopened (settings());
    const auto after = split (bytesOf (reopened.bankData (0, 2)), (size_t) mm2::dump::sizeV2);
    ASSERT_EQ (after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i)
    {
        EXPECT_EQ (reopened.banks[0].programs[i].name(), "Renamed" + juce::String ((int) i % 10));
        // Bytes 8 to 15 hold the name and 16 the category; the rest must match the recording.
        for (size_t k = 0; k < after[i].size(); ++k)
            if (k < 8 || k > 16)
            {
                EXPECT_EQ (after[i][k], before[i][k]) << "program " << i << " byte " << k;
            }
    }
}

TEST_F (LosslessStorage, ConvertingKeepsValuesBeyondTheTablesAndChangesOnlyWhatTheOtherLayoutLacks)
{
    const auto library = storedAndReopened (recorded);
    const auto v3 = split (bytesOf (library->bankData (0, 3)), (size_t) mm2::dump::sizeV3);
    const auto v2 = split (recorded, (size_t) mm2::dump::sizeV2);
    ASSERT_EQ (v3.size(), v2.size());

    int beyondTables = 0;
    for (size_t i = 0; i < v2.size(); ++i)
    {
        // The converted dump decodes to exactly what the original decodes to, where firmware 3 has the row.
        auto fromV2 = mm2::scratchProgram(), fromV3 = mm2::scratchProgram();
        ASSERT_TRUE (fromV2.fromSysEx (v2[i].data(), (int) v2[i].size()));
        ASSERT_TRUE (fromV3.fromSysEx (v3[i].data(), (int) v3[i].size()));
        EXPECT_EQ (fromV3.name, fromV2.name);
        for (size_t r = 0; r < fromV2.values.size(); ++r)
            if (mm2::params()[r].pos >= 0)
            {
                EXPECT_EQ (fromV3.values[r], fromV2.values[r]) << "program " << i << " " << mm2::params()[r].key;
            }
        // The eight name bytes are also compared raw, which is stricter than comparing the decoded
        // names.
        EXPECT_TRUE (std::equal (v2[i].begin() + 8, v2[i].begin() + 16, v3[i].begin() + 8));

        // Rows converted unchanged keep even values no table lists, and back in firmware 2 they are the same.
        Library::BankProgram asV3 = Library::BankProgram::fromDump (v3[i].data(), (int) v3[i].size());
        const auto back = asV3.dumpFor (2);
        for (const auto& v2Row : mm2::paramsV2())
        {
            const auto* row = mm2::find (v2Row.key);
            // Leaves the rows whose value is carried over as it stands. The probe 1000 must come
            // back as 1000 in both directions; a row that is missing, has no place in firmware 3
            // or is found under another key is passed over, as is the drive, which has a
            // conversion rule of its own.
            if (row == nullptr || row->pos < 0 || juce::String (v2Row.key) != juce::String (row->key)
                || mm2::v2ToV3 (v2Row.key, 1000) != 1000 || mm2::v3ToV2 (v2Row.key, 1000) != 1000
                || juce::String (row->key) == "drv")
                continue;
            const auto was = mm2::dump::readValue (v2[i].data(), v2Row.pos, v2Row.wide);
            EXPECT_EQ (mm2::dump::readValue (v3[i].data(), row->pos, row->wide), was) << i << " " << row->key;
            EXPECT_EQ (mm2::dump::readValue (back.data(), v2Row.pos, v2Row.wide), was) << i << " " << row->key;
            beyondTables += was > mm2::highOf (*row) || was < mm2::lowOf (*row) ? 1 : 0;
        }
    }
    EXPECT_GT (beyondTables, 0); // the recording does hold such values
}

TEST_F (LosslessStorage, APartHoldsWhatItsParametersCanAndSaysWhichValuesItLimited)
{
    SendToSynth link (2);
    auto& proc = *link.proc;
    int adjustedPrograms = 0;
    for (const auto& original : split (recorded, (size_t) mm2::dump::sizeV2))
    {
        // Part 0 is set to wait for a dump before the message comes in, and the update is then run
        // by hand instead of waiting for the message loop.
        proc.link().awaitFetch (0);
        link.devices->lastInput->inject (juce::MidiMessage (original.data(), (int) original.size()));
        proc.link().handleAsyncUpdate();
        const auto saved = mm2::programFileBytes (proc.program (0), 2);
        ASSERT_EQ (saved.size(), original.size());

        // Count the firmware-2 rows whose value did not come back: each is a value the part limited.
        std::set<size_t> explained { 6, 7, 129 }; // part, layout byte, the byte no part holds
        int changedRows = 0;
        for (const auto& row : mm2::paramsV2())
        {
            const auto was = mm2::dump::readValue (original.data(), row.pos, row.wide);
            const auto now = mm2::dump::readValue (saved.data(), row.pos, row.wide);
            // The bytes of a parameter row may differ, two of them for a wide row. What is not
            // listed here must come back unchanged, as the loop over k checks.
            explained.insert ((size_t) row.pos);
            if (row.wide)
                explained.insert ((size_t) row.pos + 1);
            // The decoder turns drive 0 into 1 where the matrix modulates the drive, which firmware 2
            // applies even at 0: a conversion kept on purpose, not a limit.
            const bool driveRule = juce::String (row.key) == "drv" && was == 0 && now == 1;
            changedRows += was != now && ! driveRule ? 1 : 0;
        }
        for (size_t k = 0; k < saved.size(); ++k)
            if (explained.count (k) == 0)
            {
                EXPECT_EQ (saved[k], original[k]) << "byte " << k;
            }

        if (changedRows > 0)
        {
            ++adjustedPrograms;
            // Each limited value is named, with what it was and what it became.
            const auto notice =
                "Program adjusted: " + juce::String (changedRows) + " values outside the editor's range: ";
            EXPECT_TRUE (proc.status().startsWith (notice)) << proc.status();
            const auto named =
                juce::StringArray::fromTokens (proc.status().fromFirstOccurrenceOf (notice, false, false), ";", {});
            // The entries are separated by semicolons, and their number must match the rows
            // counted above, so no limited value goes unnamed.
            EXPECT_EQ (named.size(), changedRows) << proc.status();
            for (const auto& n : named)
            {
                EXPECT_TRUE (n.contains (juce::CharPointer_UTF8 ("\xe2\x86\x92"))) << n;
            }
        }
        else
        {
            EXPECT_EQ (proc.status(), "Program received in part A");
        }
    }
    // Makes sure that the recording holds at least one program with a value to limit; otherwise
    // the checks of the notice would never have run.
    EXPECT_GT (adjustedPrograms, 0);
}
