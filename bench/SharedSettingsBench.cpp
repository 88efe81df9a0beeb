/*
 * Times saving a library of 3,000 programs to a settings file, alone and after another writer
 * changed it, and the idle check for such changes. Each benchmark works in its own temporary
 * folder and fills the library before timing. A second Library on the same file plays the other
 * process. The reread counter shows whether a save had to read the file again.
 */
#include "store/Library.h"

#include <benchmark/benchmark.h>

#include <chrono>

// Saving with 3 x 1,000 programs stored while other processes may share the settings file.

namespace
{
// Creates an unused temporary folder and deletes it with its contents at the end of the scope.
// Declare it before any Library that uses it, so that the Library is destroyed first.
struct SharedFolder
{
    SharedFolder() { folder.createDirectory(); }
    ~SharedFolder() { folder.deleteRecursively(); }
    juce::File settings() const { return folder.getChildFile ("Korvid.settings"); }
    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("korvid-bench-shared", "", false);
};

void fill (Library& library, int perBank)
{
    for (int b = 0; b < Library::numBanks; ++b)
        for (int i = 0; i < perBank; ++i)
        {
            // Each program goes in through its encoded dump, appended to the bank's list. Names
            // number all banks through: with 1,000 in each, entry 5 of bank 2 is P2005.
            auto program = mm2::scratchProgram();
            program.name = "P" + juce::String (b * perBank + i);
            const auto dump = program.toSysEx (-1);
            Library::readPrograms (dump.data(), dump.size(), library.banks[(size_t) b].programs);
        }
    library.saveBanks();
}

/** One rename in a bank and its save: lock, stat, merge, write. */
void sharedSaveUndisturbed (benchmark::State& state)
{
    SharedFolder folder;
    Library library (folder.settings());
    fill (library, 1000);
    // Read after filling, so the counter covers only the saves in the loop.
    const int rereadsBefore = library.settingsStore().rereads();
    int n = 0;
    for (auto _ : state)
    {
        // The new name contains n, so every save has a real change to write. Save 1000 renames
        // program 0 of bank 1.
        library.banks[(size_t) (n % 3)].programs[(size_t) (n % 1000)].setName ("R" + juce::String (n));
        ++n;
        if (! library.saveBanks())
            state.SkipWithError ("save failed");
    }
    state.counters["rereads"] = library.settingsStore().rereads() - rereadsBefore;
    state.counters["writes"] = n;
}
BENCHMARK (sharedSaveUndisturbed)->Unit (benchmark::kMillisecond);

/** The same save when another process wrote in between: the file is read again and merged. */
void sharedSaveAfterOutsideWrite (benchmark::State& state)
{
    SharedFolder folder;
    Library library (folder.settings()), other (folder.settings());
    fill (library, 1000);
    other.takeOutsideChanges();
    const int rereadsBefore = library.settingsStore().rereads();
    int n = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        // The other writer touches only the name of bank 2 while the timed side renames programs
        // in bank 0, so the two edits never compete for the same item.
        other.banks[2].name = "Other " + juce::String (n);
        other.saveBanks();
        state.ResumeTiming();
        library.banks[0].programs[(size_t) (n % 1000)].setName ("R" + juce::String (n));
        ++n;
        if (! library.saveBanks())
            state.SkipWithError ("save failed");
    }
    state.counters["rereads"] = library.settingsStore().rereads() - rereadsBefore;
    state.counters["writes"] = n;
}
BENCHMARK (sharedSaveAfterOutsideWrite)->Unit (benchmark::kMillisecond);

/** The idle check for other processes' changes, as the Library's timer runs it twice a second. */
void idleCheckForOutsideChanges (benchmark::State& state)
{
    SharedFolder folder;
    Library library (folder.settings());
    fill (library, 1000);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize (library.takeOutsideChanges());
    const auto seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    const double perCheck = seconds / (double) state.iterations();
    // Cost of one check times checks per second, as a percentage: 10 µs every 500 ms is 20 µs in
    // each second, or 0.002 percent.
    state.counters["core_percent_idle"] = 100.0 * perCheck * (1000.0 / Library::idleCheckMs);
}
BENCHMARK (idleCheckForOutsideChanges);
} // namespace
