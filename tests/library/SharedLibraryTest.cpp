#include "LibraryTestSupport.h"

#include "plugin/PluginProcessor.h"
#include "support/VirtualMidi.h"

TEST (SharedLibrary, InstancesShareOneStoreThatDiesWithTheLast)
{
    Library::settingsFile().deleteFile();
    auto first = std::make_unique<KorvidProcessor> (VirtualDevices::empty());
    auto second = std::make_unique<KorvidProcessor> (VirtualDevices::empty());
    ASSERT_EQ (&first->library(), &second->library());
    EXPECT_EQ (first->libraryShares(), 2);

    // A change made through one instance is seen and announced in the other.
    {
        ChangeCounter seenBySecond (second->library());
        auto& bank = first->library().banks[0];
        bank.programs = programsNamed ({ "Shared" });
        bank.programs[0].selected = 1;
        first->library().saveBanks();
        first->library().sendChangeMessage();
        EXPECT_EQ (seenBySecond.delivered(), 1);
        EXPECT_EQ (namesOf (second->library().banks[0]), std::vector<juce::String> { "Shared" });
    }

    second.reset();
    EXPECT_EQ (first->libraryShares(), 1);
    EXPECT_EQ (first->library().banks[0].programs[0].selected, 1); // still the same store

    // After the last instance the store is gone; the next one reads the file afresh.
    first.reset();
    KorvidProcessor third (VirtualDevices::empty());
    EXPECT_EQ (third.libraryShares(), 1);
    ASSERT_EQ (namesOf (third.library().banks[0]), std::vector<juce::String> { "Shared" });
    EXPECT_EQ (third.library().banks[0].programs[0].selected, 0);
    Library::settingsFile().deleteFile();
}
