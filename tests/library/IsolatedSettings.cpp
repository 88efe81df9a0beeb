#include "store/Library.h"

#include <gtest/gtest.h>

namespace
{
/** Every Library this test process creates by default (a processor's share included) opens a
    settings file in a private folder, never the user's own. */
class IsolatedSettings final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                     .getChildFile ("korvid-tests-settings-" + juce::Uuid().toString());
        folder.createDirectory();
        Library::redirectSettingsFile (folder.getChildFile ("Korvid.settings"));
    }

    void TearDown() override
    {
        Library::redirectSettingsFile ({});
        folder.deleteRecursively();
    }

private:
    juce::File folder;
};

[[maybe_unused]] auto* const isolated = ::testing::AddGlobalTestEnvironment (new IsolatedSettings());
} // namespace

TEST (IsolatedSettings, DefaultLibrariesNeverOpenTheUsersSettingsFile)
{
    const auto usersFile = Library::settingsOptions().getDefaultFile();
    EXPECT_EQ (usersFile.getFileName(), "Korvid.settings");
    EXPECT_NE (Library::settingsFile(), usersFile);
    EXPECT_TRUE (Library::settingsFile().getParentDirectory().isDirectory());
}
