/*
 * Checks that the folder of the last chosen file is remembered per kind of file, through the
 * settings file that a Library reads and writes. RecentFolders works on a Library passed to it, so
 * the tests close one Library and open another on the same file to see what was really stored. A
 * stored folder that cannot be used gives way to the documents folder, and remembering one leaves
 * banks and clipboards untouched.
 */
#include "LibraryTestSupport.h"
#include "store/RecentFolders.h"

namespace
{
using Kind = RecentFolders::FileKind;

class RecentFoldersTest : public LibraryFolder
{
protected:
    // The expected fallback: the home folder stands in on systems where the documents folder does
    // not exist.
    juce::File documents() const
    {
        const auto docs = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
        return docs.isDirectory() ? docs : juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    }

    juce::File makeFolder (const char* name) const
    {
        auto f = folder.getChildFile (name);
        f.createDirectory();
        return f;
    }
};
} // namespace

TEST_F (RecentFoldersTest, EachKindOpensWhereItsLastFileWasAndSurvivesARestart)
{
    const auto programs = makeFolder ("programs");
    const auto banks = makeFolder ("banks");
    {
        Library library (settings());
        RecentFolders folders (library);
        for (const auto kind : { Kind::program, Kind::bank, Kind::clipboards })
            EXPECT_EQ (folders.folderFor (kind), documents()) << "nothing chosen yet";

        folders.remember (Kind::program, programs.getChildFile ("Lead.MM2-PGM.syx"));
        folders.remember (Kind::bank, banks); // a chosen folder counts as itself
        // An empty File must not replace the folder remembered two lines above.
        folders.remember (Kind::program, {}); // a cancelled chooser
        EXPECT_EQ (folders.folderFor (Kind::program), programs);
    }

    // A new Library reads the settings file afresh, as after a restart of the host.
    Library again (settings());
    RecentFolders folders (again);
    EXPECT_EQ (folders.folderFor (Kind::program), programs);
    EXPECT_EQ (folders.folderFor (Kind::bank), banks);
    EXPECT_EQ (folders.folderFor (Kind::clipboards), documents());
}

TEST_F (RecentFoldersTest, FallsBackToDocumentsForAFolderThatIsGoneOrNotAFullPath)
{
    const auto gone = makeFolder ("gone");
    {
        Library library (settings());
        RecentFolders (library).remember (Kind::program, gone.getChildFile ("x.syx"));
    }
    // Deleted after the path was stored, so the settings file now names a folder that no longer
    // exists.
    gone.deleteRecursively();

    for (const auto* stored : { "", "relative/folder", "." })
    {
        // The empty string writes nothing, so the first round reads the path of the deleted folder
        // stored above. The later rounds replace the file with a value that is not a full path.
        if (*stored != 0)
        {
            juce::StringPairArray values;
            values.set ("folderPrograms", stored);
            writeSettings (values);
        }
        Library library (settings());
        EXPECT_EQ (RecentFolders (library).folderFor (Kind::program), documents()) << "stored: '" << stored << "'";
    }
}

TEST_F (RecentFoldersTest, LeavesBanksAndClipboardsAsTheyAre)
{
    {
        Library library (settings());
        library.banks[0].programs = programsNamed ({ "Kept" });
        library.saveBanks();
        library.saveClipboards();
    }
    // The stored text is compared as it stands, so even a re-encoding with the same meaning would
    // fail.
    const auto bank = storedValue ("bank0v3");
    const auto clips = storedValue ("clipboards");
    {
        Library library (settings());
        RecentFolders (library).remember (Kind::bank, folder);
    }
    EXPECT_EQ (storedValue ("bank0v3"), bank);
    EXPECT_EQ (storedValue ("clipboards"), clips);
    EXPECT_EQ (storedValue ("folderBanks"), folder.getFullPathName());
}
