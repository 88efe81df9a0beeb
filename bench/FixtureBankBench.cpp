#include "store/Library.h"

#include <benchmark/benchmark.h>

namespace
{
/** The recorded 151-program firmware-2 bank, or nothing when the recordings are not at hand. */
juce::MemoryBlock recordedBank()
{
    juce::MemoryBlock bytes;
    juce::File (KORVID_FIXTURES_DIR).getChildFile ("bank-151-fw2.syx").loadFileAsData (bytes);
    return bytes;
}

/** What a user does with a bank file: read it into a bank, store it, and write it out again. */
void recordedBankRoundTrip (benchmark::State& state)
{
    const auto input = recordedBank();
    if (input.getSize() == 0)
    {
        state.SkipWithError ("recorded bank not found");
        return;
    }
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("korvid-bench-bank", "", false);
    folder.createDirectory();
    Library library (folder.getChildFile ("Korvid.settings"));
    const auto writesBefore = library.settingsStore().writes();
    int loop = 0;
    for (auto _ : state)
    {
        library.banks[0].programs.clear();
        Library::readPrograms (static_cast<const unsigned char*> (input.getData()), input.getSize(),
                               library.banks[0].programs);
        // A bank name of its own each loop: an unchanged bank would not be written again after the first.
        library.banks[0].name = "Recorded " + juce::String (++loop);
        library.saveBanks();
        benchmark::DoNotOptimize (library.bankData (0, 2).getSize());
    }
    state.counters["programs"] = (double) library.banks[0].programs.size();
    state.counters["writes per loop"] = (double) (library.settingsStore().writes() - writesBefore) / (double) loop;
    folder.deleteRecursively();
}
BENCHMARK (recordedBankRoundTrip)->Name ("recorded bank read, save, write back/151")->Unit (benchmark::kMillisecond);
} // namespace
