/*
 * Checks that Libraries sharing a settings file merge their changes instead of overwriting each
 * other. A save first takes in what another writer stored since the last look, and
 * takeOutsideChanges does the same without saving, announcing what it found. The store counts its
 * rereads and writes, which shows that a lone writer does not read the file back. The last two
 * tests cover the stored format and the lock that keeps two holders apart.
 */
#include "LibraryTestSupport.h"

#include "store/SettingsLock.h"
#include "multiproc/ChurnPlan.h"

#include <atomic>
#include <thread>

// Several Libraries on one settings file, as separate processes (or sandboxed plug-ins) have them.

using SharedSettings = LibraryFolder;

TEST_F (SharedSettings, EachSaveKeepsWhatTheOtherWriterStored)
{
    // Both are opened before anything is saved, so the second still sees an empty bank 0. Its
    // later push_back makes a list of one, yet the file must end up with "First" followed by
    // "Second".
    Library first (settings()), second (settings());

    first.banks[0].programs = programsNamed ({ "First" });
    ASSERT_TRUE (first.saveBanks());
    first.clipboards["osc"][0] = { "From first", { 1, 2 } };
    ASSERT_TRUE (first.saveClipboards());

    // The second has not looked at the file since: its saves must still keep the first's changes.
    second.banks[0].programs.push_back (churnplan::programNamed ("Second"));
    second.banks[2].name = "Leads";
    ASSERT_TRUE (second.saveBanks());
    second.clipboards["osc"][1] = { "From second", { 3 } };
    ASSERT_TRUE (second.saveClipboards());

    Library reader (settings());
    EXPECT_EQ (namesOf (reader.banks[0]), (std::vector<juce::String> { "First", "Second" }));
    EXPECT_EQ (reader.banks[2].name, "Leads");
    EXPECT_EQ (reader.clipboards["osc"][0], (Library::ClipEntry { "From first", { 1, 2 } }));
    EXPECT_EQ (reader.clipboards["osc"][1], (Library::ClipEntry { "From second", { 3 } }));
    // The second took the first's changes in while saving.
    EXPECT_EQ (namesOf (second.banks[0]), namesOf (reader.banks[0]));
    // The whole clipboard set is compared, so an entry the second Library did not take in would
    // show up under any key.
    EXPECT_EQ (second.clipboards, reader.clipboards);
}

TEST_F (SharedSettings, OutsideChangesAreTakenInAndAnnouncedWithTheSelectionKept)
{
    Library watcher (settings()), writer (settings());
    watcher.banks[1].programs = programsNamed ({ "Keep", "Also" });
    ASSERT_TRUE (watcher.saveBanks());
    // Set after the save, and not part of what the file holds: a Library that reads afresh starts
    // with 0. Taking in outside changes must therefore carry the selection over from memory.
    watcher.banks[1].programs[0].selected = 1;
    ChangeCounter changes (watcher);
    // The watcher's own save must not count as a change from outside.
    EXPECT_FALSE (watcher.takeOutsideChanges()) << "nothing changed outside yet";

    // The writer was opened before the watcher saved, so it has to catch up before it appends to
    // the bank.
    ASSERT_TRUE (writer.takeOutsideChanges());
    writer.banks[1].programs.push_back (churnplan::programNamed ("New"));
    ASSERT_TRUE (writer.saveBanks());

    EXPECT_TRUE (watcher.takeOutsideChanges());
    EXPECT_EQ (namesOf (watcher.banks[1]), (std::vector<juce::String> { "Keep", "Also", "New" }));
    EXPECT_EQ (watcher.banks[1].programs[0].selected, 1);
    EXPECT_EQ (changes.delivered(), 1);
}

TEST_F (SharedSettings, AnUndisturbedWriterNeverReadsTheFileBack)
{
    Library library (settings());
    for (int i = 0; i < 5; ++i)
    {
        library.banks[0].programs.push_back (churnplan::programNamed ("P" + juce::String (i)));
        ASSERT_TRUE (library.saveBanks());
    }
    // Opening the file does not count as a reread; five saves give five writes and no reread.
    EXPECT_EQ (library.settingsStore().rereads(), 0);
    EXPECT_EQ (library.settingsStore().writes(), 5);

    Library other (settings());
    other.banks[0].name = "Other";
    ASSERT_TRUE (other.saveBanks());
    // This Library has not seen the other's save. Its next save finds the file changed, rereads it
    // once and so picks up the name, while its own cleared program list is what it saves.
    library.banks[0].programs.clear();
    ASSERT_TRUE (library.saveBanks());
    EXPECT_EQ (library.settingsStore().rereads(), 1);
    EXPECT_EQ (library.banks[0].name, "Other");
}

TEST_F (SharedSettings, TheFileKeepsItsKeysAndEncoding)
{
    {
        Library library (settings());
        library.banks[1].programs = programsNamed ({ "One", "Two" });
        library.banks[1].name = "Pads";
        ASSERT_TRUE (library.saveBanks());
        library.clipboards["lfo"][2] = { "Wobble", { 4, 5, 6 } };
        ASSERT_TRUE (library.saveClipboards());
    }

    // Read as a plain properties file, the way a Library of the earlier kind reads it.
    juce::PropertiesFile plain (settings(), Library::settingsOptions());
    ASSERT_TRUE (plain.isValidFile());
    EXPECT_EQ (plain.getAllProperties().getAllKeys().size(), 7) << plain.getAllProperties().getDescription();
    EXPECT_EQ (plain.getValue ("bank1name"), "Pads");
    juce::MemoryBlock bank;
    // JUCE's own Base64 form, which begins with the byte count and a dot, so a standard Base64
    // decoder would not read it.
    ASSERT_TRUE (bank.fromBase64Encoding (plain.getValue ("bank1v3")));
    std::vector<Library::BankProgram> read;
    EXPECT_EQ (Library::readPrograms (static_cast<const unsigned char*> (bank.getData()), bank.getSize(), read), 2);
    Library fresh (settings());
    EXPECT_EQ (Library::clipboardJsonIn (plain.getValue ("clipboards")), fresh.clipboardsJson());
    EXPECT_EQ (fresh.clipboards["lfo"][2].name, "Wobble");
}

TEST_F (SharedSettings, TheLockExcludesAnotherHolderUntilReleased)
{
    SettingsLock mine (settings()), theirs (settings());
    // Asserted before the thread exists: a failed assertion returns from the test, and destroying
    // a thread that was not joined ends the whole program.
    ASSERT_TRUE (mine.acquire (0));

    std::atomic<bool> tried { false }, gotWhileHeld { false }, gotAfterRelease { false }, released { false };
    std::thread other ([&] {
        gotWhileHeld = theirs.acquire (50);
        tried = true;
        while (! released)
            std::this_thread::yield();
        gotAfterRelease = theirs.acquire (5000);
        theirs.release();
    });
    // Waiting for tried ensures that the first attempt has ended while the lock is still held. The
    // lock is then released before released is set, so the second attempt cannot start too early.
    // The results are checked after join, when both are final.
    while (! tried)
        std::this_thread::yield();
    mine.release();
    released = true;
    other.join();
    EXPECT_FALSE (gotWhileHeld);
    EXPECT_TRUE (gotAfterRelease);
}
