#include "LibraryTestSupport.h"

#include "store/SettingsFile.h"
#include "multiproc/ChurnPlan.h"

#include <iostream>

// Real processes (the settings worker, started by the test) sharing one settings file.

namespace
{
class Worker
{
public:
    explicit Worker (juce::StringArray args)
    {
        args.insert (0, KORVID_SETTINGS_WORKER);
        started = process.start (args, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr);
    }

    /** Waits for the end; the exit code, or -1 when it did not end in time. */
    int finish (int timeoutMs)
    {
        if (! started || ! process.waitForProcessToFinish (timeoutMs))
            return -1;
        output = process.readAllProcessOutput();
        return (int) process.getExitCode();
    }

    bool started = false;
    juce::ChildProcess process;
    juce::String output;
};

using MultiProcess = LibraryFolder;
} // namespace

TEST_F (MultiProcess, TwoProcessesChangingEverythingAtOnceLoseNothing)
{
    constexpr int changes = 300;
    Worker a ({ "churn", settings().getFullPathName(), "A", juce::String (changes), "B" });
    Worker b ({ "churn", settings().getFullPathName(), "B", juce::String (changes), "A" });
    ASSERT_TRUE (a.started && b.started);

    // Each worker ends well only once its own Library shows both workers' changes.
    EXPECT_EQ (a.finish (600000), 0) << a.output;
    EXPECT_EQ (b.finish (600000), 0) << b.output;

    Library reader (settings());
    EXPECT_EQ (churnplan::missing (reader, 'A', changes), "");
    EXPECT_EQ (churnplan::missing (reader, 'B', changes), "");
    EXPECT_FALSE (prefs::damagedCopyOf (settings()).existsAsFile());
}

TEST_F (MultiProcess, AProcessKilledWhileSavingLeavesEveryFinishedChange)
{
    {
        // Full banks make every save long, so the kills land inside saves.
        Library library (settings());
        for (auto& bank : library.banks)
            for (int i = 0; i < 300; ++i)
                bank.programs.push_back (churnplan::programNamed ("F" + juce::String (i)));
        ASSERT_TRUE (library.saveBanks());
    }

    const auto journal = folder.getChildFile ("finished.txt");
    const auto finishedSoFar = [&journal] {
        juce::StringArray lines;
        journal.readLines (lines);
        lines.removeEmptyStrings();
        return lines.isEmpty() ? -1 : lines[lines.size() - 1].getIntValue();
    };
    const auto temporaries = [this] {
        return folder.findChildFiles (juce::File::findFiles, false, "Korvid_temp*.settings");
    };
    int leftBehind = 0;
    juce::Random random;
    for (int round = 0; round < 20; ++round)
    {
        Worker saver ({ "saveloop", settings().getFullPathName(), journal.getFullPathName() });
        ASSERT_TRUE (saver.started);
        // Once the worker is saving one change after another, kill it at a random moment.
        const int before = finishedSoFar();
        for (int waited = 0; finishedSoFar() == before && waited < 60000; waited += 5)
            juce::Thread::sleep (5);
        juce::Thread::sleep (random.nextInt (300));
        ASSERT_TRUE (saver.process.kill());
        saver.finish (10000);
        const int finished = finishedSoFar();
        leftBehind += temporaries().size();

        Library after (settings());
        // Opened under the lock: what a killed writer left behind is gone.
        ASSERT_TRUE (temporaries().isEmpty()) << "round " << round;
        ASSERT_FALSE (prefs::damagedCopyOf (settings()).existsAsFile()) << "round " << round;
        for (int n = 0; n <= finished; ++n)
            ASSERT_EQ (churnplan::count (after, n % Library::numBanks, churnplan::saveLoopName (n)), 1)
                << "round " << round << ", change " << n << " of " << finished;
    }
    std::cout << "temporary files left by the killed savers: " << leftBehind << std::endl;
}

TEST_F (MultiProcess, AnotherProcessSeesAChangeWithinTwoSeconds)
{
    Library mine (settings());
    ASSERT_TRUE (mine.saveBanks());

    const auto ready = folder.getChildFile ("ready");
    Worker watcher ({ "watch", settings().getFullPathName(), ready.getFullPathName(), "Seen" });
    ASSERT_TRUE (watcher.started);
    for (int waited = 0; ! ready.existsAsFile() && waited < 30000; waited += 10)
        juce::Thread::sleep (10);
    ASSERT_TRUE (ready.existsAsFile());
    juce::Thread::sleep (100);

    mine.banks[0].programs.push_back (churnplan::programNamed ("Seen"));
    ASSERT_TRUE (mine.saveBanks());
    const auto saved = juce::Time::currentTimeMillis();
    ASSERT_EQ (watcher.finish (10000), 0) << watcher.output;
    ASSERT_TRUE (watcher.output.contains ("saw Seen at ")) << watcher.output;
    // The watcher reports the moment it saw the change on the same clock.
    EXPECT_LT (watcher.output.fromLastOccurrenceOf (" at ", false, false).getLargeIntValue() - saved, 2000);
}
