#include "LibrarianFixture.h"

// An open librarian page and another process (the settings worker) sharing the settings file.

TEST_F (LibrarianPage, ARowAnotherProcessAddsAppearsWithinTwoSeconds)
{
    fill (0, { "Mine" });
    ASSERT_TRUE (library().saveBanks());
    const auto shows = [this] (int index, const char* name) {
        auto* row = column (0).rowFor (index);
        return row != nullptr && row->nameEditor.getText() == name;
    };
    ASSERT_TRUE (shows (0, "Mine"));
    ASSERT_EQ (column (0).rowFor (1), nullptr) << "one program, one row";

    juce::ChildProcess adder;
    ASSERT_TRUE (adder.start (
        juce::StringArray { KORVID_SETTINGS_WORKER, "add", Library::settingsFile().getFullPathName(), "Seen" },
        juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr));
    ASSERT_TRUE (adder.waitForProcessToFinish (20000));
    const auto output = adder.readAllProcessOutput();
    ASSERT_EQ (adder.getExitCode(), 0u) << output;
    ASSERT_TRUE (output.contains ("saved Seen at ")) << output;
    const auto saved = output.fromLastOccurrenceOf (" at ", false, false).getLargeIntValue();

    // The page's own message loop runs meanwhile, as in a host; nothing here asks the Library to look.
    ASSERT_TRUE (gui::pumpUntil ([&] { return shows (1, "Seen"); }, 5000)) << "the row never appeared";
    EXPECT_LT (juce::Time::currentTimeMillis() - saved, 2000) << "seen too late";
    EXPECT_TRUE (shows (0, "Mine"));
    EXPECT_EQ (namesOf (bank (0)), (std::vector<juce::String> { "Mine", "Seen" }));
}
