/*
 * Checks how a Library's settings file survives saving, damage and interrupted writers. The tests
 * write through one Library, alter the folder behind its back, then open another Library on the
 * same file and compare what it loaded. The file is replaced as a whole on saving, complete values
 * are rescued from a truncated one, unreadable content falls back to defaults with a copy kept
 * aside, and leftover temporaries are removed on opening.
 */
#include "LibraryTestSupport.h"

#include "store/SettingsFile.h"

#include <sys/stat.h>
#include <unistd.h>

namespace
{
using SettingsFile = LibraryFolder;

void fillAndSave (Library& library)
{
    library.banks[0].name = "First";
    library.banks[0].programs = programsNamed ({ "One", "Two" });
    library.banks[2].name = "Last";
    library.banks[2].programs = programsNamed ({ "Three" });
    library.clipboards["osc"][0] = { "Saved", { 1, 2, 3, 4, 5 } };
    // Banks go first and clipboards last: the truncation test cuts the file at the clipboards and
    // expects the bank values before that point to be complete.
    library.saveBanks();
    library.saveClipboards();
}
} // namespace

TEST_F (SettingsFile, OptionsNameTheUsersKorvidSettingsFileInXml)
{
    // These values decide which file is found and how its keys match: name and suffix together
    // give Korvid.settings. Changing one could leave users' existing settings unread.
    const auto o = Library::settingsOptions();
    EXPECT_EQ (o.applicationName, "Korvid");
    EXPECT_EQ (o.filenameSuffix, ".settings");
    EXPECT_EQ (o.osxLibrarySubFolder, "Application Support");
    EXPECT_FALSE (o.commonToAllUsers);
    EXPECT_FALSE (o.ignoreCaseOfKeyNames);
    EXPECT_EQ (o.millisecondsBeforeSaving, 3000);
    EXPECT_EQ (o.storageFormat, juce::PropertiesFile::storeAsXML);
    EXPECT_EQ (o.getDefaultFile().getFileName(), "Korvid.settings");

    {
        Library library (settings());
        fillAndSave (library);
    }
    const auto xml = juce::parseXML (settings());
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("PROPERTIES"));
}

TEST_F (SettingsFile, ASaveWritesANewFileAndSwapsItInSoTheOldOneIsNeverHalfWritten)
{
    Library library (settings());
    fillAndSave (library);
    const auto before = settings().loadFileAsString();

    // A second name for the old file's contents: a save that wrote into the file would change it.
    const auto oldContents = folder.getChildFile ("old-contents");
    // A hard link shares the file's contents, so writing in place would show under both names.
    // Swapping in a new file moves only the settings name, and the old contents stay reachable
    // here. link returns 0 on success.
    ASSERT_EQ (::link (settings().getFullPathName().toRawUTF8(), oldContents.getFullPathName().toRawUTF8()), 0);

    library.banks[1].programs = programsNamed ({ "New" });
    library.saveBanks();

    EXPECT_EQ (oldContents.loadFileAsString(), before);
    EXPECT_NE (settings().loadFileAsString(), before);
    Library reloaded (settings());
    EXPECT_EQ (namesOf (reloaded.banks[1]), std::vector<juce::String> { "New" });
    EXPECT_TRUE (folder.findChildFiles (juce::File::findFiles, false, "*_temp*").isEmpty()); // none left behind
}

TEST_F (SettingsFile, ATruncatedFileKeepsEveryCompleteValueAndACopyOfItself)
{
    {
        Library library (settings());
        fillAndSave (library);
    }
    // Cut inside the last value written (the clipboards), as an interrupted write by some other tool would.
    const auto whole = settings().loadFileAsString();
    // The searched text is 17 characters long, so adding 40 to its start cuts 23 characters after
    // it, inside the value and before any closing tag.
    const auto cut = whole.substring (0, whole.indexOf ("name=\"clipboards\"") + 40);
    ASSERT_TRUE (settings().replaceWithText (cut));

    Library library (settings());
    EXPECT_EQ (library.banks[0].name, "First");
    EXPECT_EQ (namesOf (library.banks[0]), (std::vector<juce::String> { "One", "Two" }));
    EXPECT_EQ (library.banks[2].name, "Last");
    EXPECT_EQ (namesOf (library.banks[2]), std::vector<juce::String> { "Three" });
    EXPECT_EQ (library.clipboards["osc"][0].name, "Entry 1"); // its value was cut

    const auto copy = prefs::damagedCopyOf (settings());
    ASSERT_TRUE (copy.existsAsFile());
    // The copy must hold the damaged text exactly, not a repaired version of it.
    EXPECT_EQ (copy.loadFileAsString(), cut);
}

TEST_F (SettingsFile, GarbageLoadsAsDefaultsWithoutLosingTheFile)
{
    // The string with a zero byte is given its length, 4 bytes plus the 12 of the tag, because
    // construction from a plain literal would stop at the zero after 2 bytes.
    const std::string garbage[] = {
        "not xml at all",
        "<PROPERTIES><VALUE name=\"bank0v3\" val=\"12.@@@@\"/><VALUE name=\"clipboards\" val=\"{[}\"/></PROPERTIES>",
        "<OTHER/>",
        std::string ("\xff\xfe\x00\x01<PROPERTIES>", 16),
        "<PROPERTIES><VALUE name=\"bank0name\"",
    };
    for (const auto& text : garbage)
    {
        ASSERT_TRUE (settings().replaceWithData (text.data(), text.size()));
        {
            Library library (settings());
            // Default names count from 1, so index 0 is "Bank 1" and index 1, checked after the
            // reload, is "Bank 2".
            EXPECT_EQ (library.banks[0].name, "Bank 1") << text;
            EXPECT_TRUE (library.banks[0].programs.empty()) << text;
            EXPECT_EQ (library.clipboards.size(), 14u) << text;
            EXPECT_EQ (library.clipboards["osc"][0].name, "Entry 1") << text;
            // Saving over the garbage must work too: the Library opened next has to read a usable
            // file.
            library.saveBanks();
        }
        Library reloaded (settings());
        EXPECT_EQ (reloaded.banks[1].name, "Bank 2") << text;
        settings().deleteFile();
    }
    // Files that could not be read whole were kept aside, one copy each.
    EXPECT_GE (folder.getNumberOfChildFiles (juce::File::findFiles, "*damaged*"), 3);
}

TEST_F (SettingsFile, TemporariesLeftByAKilledWriterGoWhenTheFileIsNextOpened)
{
    {
        Library library (settings());
        fillAndSave (library);
    }
    // Fresh ones too: with the lock held no live process can be writing one.
    const juce::StringArray left { "Korvid_temp1a2b3c4d.settings", "Korvid_tempffffffff.settings" };
    // Near misses that must stay: one has another stem, one another extension, and the last is the
    // lock file. Loosening the clean-up pattern would delete one of them.
    const juce::StringArray others { "Other_temp1.settings", "Korvid_temp1.txt", "Korvid.settings.lock" };
    for (const auto& name : left)
        ASSERT_TRUE (folder.getChildFile (name).replaceWithText ("<PROPERTIES>"));
    for (const auto& name : others)
        ASSERT_TRUE (folder.getChildFile (name).replaceWithText ("kept"));

    // Opening is what triggers the clean-up; no save is needed. The real settings file must come
    // through it with its banks intact.
    Library library (settings());
    for (const auto& name : left)
        EXPECT_FALSE (folder.getChildFile (name).exists()) << name;
    for (const auto& name : others)
        EXPECT_TRUE (folder.getChildFile (name).exists()) << name;
    EXPECT_EQ (library.banks[0].name, "First");
}
