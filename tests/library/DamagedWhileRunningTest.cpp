#include "LibraryTestSupport.h"

#include "store/SettingsFile.h"

// The settings file damaged by something else while a Library has it open: what the Library holds is the
// truth, not what could be salvaged from the damaged file.

using DamagedWhileRunning = LibraryFolder;

TEST_F (DamagedWhileRunning, TheBanksHeldAreKeptAndWrittenAgain)
{
    Library lib (settings());
    lib.banks[0].programs = programsNamed ({ "Alpha", "Bravo" });
    lib.banks[1].programs = programsNamed ({ "Echo" });
    lib.banks[1].name = "Keep";
    ASSERT_TRUE (lib.saveBanks());

    // Cut short in the middle of the first bank's value, as a crashed writer or a full disk leaves it.
    const char garbage[] = "<?xml version=\"1.0\"?>\n<PROPERTIES><VALUE name=\"bank0v3\" val=\"8PAA";
    ASSERT_TRUE (settings().replaceWithData (garbage, sizeof (garbage) - 1));

    lib.takeOutsideChanges();
    EXPECT_EQ (namesOf (lib.banks[0]), (std::vector<juce::String> { "Alpha", "Bravo" }));
    EXPECT_EQ (namesOf (lib.banks[1]), std::vector<juce::String> { "Echo" });
    EXPECT_EQ (lib.banks[1].name, "Keep");
    EXPECT_TRUE (lib.problem().startsWith ("The settings file was damaged: a copy is kept as \"")) << lib.problem();
    EXPECT_TRUE (prefs::damagedCopyOf (settings()).existsAsFile());

    const Library reread (settings());
    EXPECT_EQ (namesOf (reread.banks[0]), (std::vector<juce::String> { "Alpha", "Bravo" }));
    EXPECT_EQ (namesOf (reread.banks[1]), std::vector<juce::String> { "Echo" });
    EXPECT_EQ (reread.banks[1].name, "Keep");
}
