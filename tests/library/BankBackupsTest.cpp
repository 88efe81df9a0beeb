/*
 * Tests the backups that go with saving banks: a set of files, one per bank, written before stored
 * programs are lost. Most tests change a Library's banks, call saveBanks and look at what
 * BankBackups then lists through stamps and filesOf. Where the age or number of sets matters, sets
 * are written directly with a chosen time, so no test waits for the clock. The last two tests run
 * over a small table of cases and empty the folder before each one.
 */
#include "LibraryTestSupport.h"

#include "multiproc/ChurnPlan.h"

namespace
{
/** The recorded firmware-2 bank when it is there, otherwise programs made here. */
std::vector<Library::BankProgram> realBank()
{
    juce::MemoryBlock bytes;
    std::vector<Library::BankProgram> programs;
    // readPrograms adds to the list it is given, so a missing recording leaves the list empty and
    // the fallback below applies.
    if (juce::File (KORVID_FIXTURES_DIR).getChildFile ("bank-151-fw2.syx").loadFileAsData (bytes))
        Library::readPrograms ((const unsigned char*) bytes.getData(), bytes.getSize(), programs);
    return programs.empty() ? programsNamed ({ "Haarp", "OktArp", "OctaBass" }) : programs;
}

using BankBackupsFolder = LibraryFolder;
} // namespace

TEST_F (BankBackupsFolder, ClearingABankBacksItUpFirstAndTheBackupLoadsBack)
{
    Library library (settings());
    library.banks[1].programs = realBank();
    library.banks[1].name = "Factory";
    ASSERT_TRUE (library.saveBanks());
    EXPECT_TRUE (library.bankBackups().stamps().isEmpty()) << "nothing stored before: nothing to back up";
    // A backup holds each program as it is stored, firmware-2 dumps as they came.
    juce::MemoryBlock before;
    for (const auto& program : library.banks[1].programs)
        before.append (program.bytes(), (size_t) program.size());

    // The store still holds the full bank while memory now holds an empty one. The next save has
    // to write the stored programs to a backup before it replaces them.
    library.banks[1].programs.clear();
    ASSERT_TRUE (library.saveBanks()) << library.problem();

    EXPECT_EQ (library.backupsFolder(), settings().getSiblingFile ("Backups"));
    const auto stamps = library.bankBackups().stamps();
    ASSERT_EQ (stamps.size(), 1);
    const auto files = library.bankBackups().filesOf (stamps[0]);
    // An empty bank gets a file too, so an index into the list is a bank index: files[1] is the
    // bank numbered 2 in its name, and files[0] has no bytes.
    ASSERT_EQ (files.size(), Library::numBanks);
    EXPECT_TRUE (files[1].getFileName().endsWith (" 2 Factory.MM2-BANK.syx")) << files[1].getFileName();

    juce::MemoryBlock backup;
    ASSERT_TRUE (files[1].loadFileAsData (backup));
    EXPECT_EQ (backup, before);
    EXPECT_EQ (files[0].getSize(), 0);

    // Loaded back as a bank file is.
    Library::readPrograms ((const unsigned char*) backup.getData(), backup.getSize(), library.banks[1].programs);
    ASSERT_TRUE (library.saveBanks());
    juce::MemoryBlock after;
    for (const auto& program : library.banks[1].programs)
        after.append (program.bytes(), (size_t) program.size());
    EXPECT_EQ (after, before);
}

TEST_F (BankBackupsFolder, TheNewestThirtyAreKept)
{
    BankBackups backups (folder.getChildFile ("Backups"));
    const auto start = juce::Time (2026, 0, 5, 9, 30, 0);
    juce::String problem;
    // Runs to kept inclusive, so one set more than the limit is written, a minute apart, and the
    // set of minute 0 has to go.
    for (int i = 0; i <= BankBackups::kept; ++i)
    {
        std::vector<BankBackups::Bank> banks (Library::numBanks);
        banks[0] = { "Pads", juce::MemoryBlock (216, true) };
        ASSERT_TRUE (backups.write (banks, start + juce::RelativeTime::minutes (i), problem)) << problem;
    }
    const auto stamps = backups.stamps();
    ASSERT_EQ (stamps.size(), BankBackups::kept);
    // Stamps come oldest first, so the first one left is that of minute 1.
    EXPECT_EQ (stamps[0], BankBackups::stampOf (start + juce::RelativeTime::minutes (1)));
    EXPECT_EQ (backups.folder().findChildFiles (juce::File::findFiles, false).size(),
               BankBackups::kept * Library::numBanks);
}

TEST_F (BankBackupsFolder, ABackupThatCannotBeWrittenStopsTheClear)
{
    struct Case
    {
        const char* what;
        bool readOnlyFolder;
    };
    for (const auto& c : { Case { "a file where the folder belongs", false }, Case { "a read-only folder", true } })
    {
        folder.deleteRecursively();
        folder.createDirectory();
        const auto backupsPath = settings().getSiblingFile ("Backups");
        if (c.readOnlyFolder)
            backupsPath.createDirectory();
        else
            backupsPath.create();
        // Root writes into read-only folders: the case runs as an ordinary user who owns the test's folder.
        const WithoutRoot user (folder);
        if (c.readOnlyFolder)
        {
            backupsPath.setReadOnly (true);
            // Proves that the folder really refuses files; otherwise the backup would succeed and
            // the case would test nothing.
            ASSERT_FALSE (backupsPath.getChildFile ("probe").create().wasOk()) << "the read-only folder takes files";
        }

        Library library (settings());
        library.banks[0].programs = realBank();
        // Succeeds with the backup path blocked, because nothing was stored before and so no
        // backup is due.
        ASSERT_TRUE (library.saveBanks());
        const auto stored = library.bankData (0, 3);
        ChangeCounter changes (library);

        library.banks[0].programs.clear();
        EXPECT_FALSE (library.saveBanks()) << c.what;
        EXPECT_TRUE (library.problem().contains ("backup")) << library.problem();
        EXPECT_TRUE (library.problem().contains ("Nothing was removed")) << library.problem();
        EXPECT_EQ (library.bankData (0, 3), stored) << c.what << ": the bank is back in memory";
        EXPECT_EQ (Library (settings()).bankData (0, 3), stored) << c.what << ": and still in the file";
        EXPECT_GE (changes.delivered(), 1) << c.what;
        backupsPath.setReadOnly (false);
    }
}

TEST_F (BankBackupsFolder, ChangingBanksBacksUpAtLeastHourly)
{
    struct Case
    {
        int minutesSinceLastBackup;
        int backupsAfterAppend;
    };
    // Adding a program removes nothing, so the age of the last set decides: after 120 minutes the
    // save adds a second set, after 10 minutes the first one still serves.
    for (const auto& c : { Case { 120, 2 }, Case { 10, 1 } })
    {
        folder.deleteRecursively();
        folder.createDirectory();
        BankBackups earlier (BankBackups::folderBeside (settings()));
        const auto then = juce::Time::getCurrentTime() - juce::RelativeTime::minutes (c.minutesSinceLastBackup);
        juce::String problem;
        ASSERT_TRUE (earlier.write (std::vector<BankBackups::Bank> (Library::numBanks), then, problem));
        // The files' own times are moved back as well, so that stamp and file agree on the age.
        for (const auto& f : earlier.filesOf (earlier.stamps()[0]))
            f.setLastModificationTime (then);

        {
            // Stores banks where none were, which takes no backup; only the append further down
            // can add a set.
            Library library (settings());
            library.banks[2].programs = programsNamed ({ "Old" });
            ASSERT_TRUE (library.saveBanks());
        }
        Library library (settings());
        library.banks[2].programs.push_back (churnplan::programNamed ("New"));
        ASSERT_TRUE (library.saveBanks());
        EXPECT_EQ (earlier.stamps().size(), c.backupsAfterAppend) << c.minutesSinceLastBackup << " minutes";
    }
}
