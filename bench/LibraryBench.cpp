/*
 * Times the library's heavy work on generated banks: parsing dumps, sorting, saving and opening a
 * settings file, and beside these the randomizer that also makes the test programs. bankBytes
 * supplies the SysEx data, and Library::readPrograms turns it into bank rows for the sorting and
 * saving benchmarks. Benchmarks that open a Library give it a settings file in a BenchFolder of
 * their own, declared before the Library so that the folder outlives it.
 */
#include "store/Library.h"
#include "synth/Randomizer.h"

#include <benchmark/benchmark.h>

namespace
{
/** A settings file in a private folder, removed afterwards. */
struct BenchFolder
{
    // getNonexistentChildFile only picks a free name. Creating the folder straight away claims it,
    // so a second BenchFolder alive at the same time gets another name.
    BenchFolder() { folder.createDirectory(); }
    ~BenchFolder() { folder.deleteRecursively(); }
    juce::File settings() const { return folder.getChildFile ("Korvid.settings"); }
    juce::File folder =
        juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("korvid-bench", "", false);
};

/** Every processor a benchmark makes shares a Library; it must not open the user's own settings. */
struct IsolatedSettings
{
    // The folder member is constructed before this body runs and destroyed after the destructor's
    // body, so the redirection is lifted before the folder is deleted. The one instance is a
    // global, which puts the redirection in place before any benchmark runs.
    IsolatedSettings() { Library::redirectSettingsFile (folder.settings()); }
    ~IsolatedSettings() { Library::redirectSettingsFile ({}); }
    BenchFolder folder;
} isolatedSettings;

/** A bank of `count` distinct programs, firmware 3 (or 2) dumps back to back. */
std::vector<uint8_t> bankBytes (int count, int firmware)
{
    // The fixed seed gives the same bytes for the same arguments on every run, which keeps timings
    // comparable.
    juce::Random random (11);
    std::vector<uint8_t> bytes;
    for (int i = 0; i < count; ++i)
    {
        auto p = mm2::randomize (mm2::scratchProgram(), 1.0f, random);
        // Names are drawn at random and so arrive in no order, which leaves the sorts real work to
        // do.
        p.name = "P" + juce::String (random.nextInt (100000));
        p.set ("cat", random.nextInt (16));
        if (firmware == 2)
        {
            const auto d = p.toSysExV2 (-1);
            bytes.insert (bytes.end(), d.begin(), d.end());
        }
        else
        {
            const auto d = p.toSysEx (-1);
            bytes.insert (bytes.end(), d.begin(), d.end());
        }
    }
    return bytes;
}

void readPrograms (benchmark::State& state)
{
    const auto bytes = bankBytes (10000, (int) state.range (0));
    int found = 0;
    for (auto _ : state)
    {
        // A new vector for each pass, since readPrograms appends; its growth and release are part
        // of the time.
        std::vector<Library::BankProgram> programs;
        found = Library::readPrograms (bytes.data(), bytes.size(), programs);
        benchmark::DoNotOptimize (programs.data());
    }
    state.counters["programs"] = found;
    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) bytes.size());
}
BENCHMARK (readPrograms)->Arg (3)->Arg (2)->Unit (benchmark::kMillisecond);

template <bool byCategory>
void sortBank (benchmark::State& state)
{
    BenchFolder folder;
    Library library (folder.settings());
    const auto bytes = bankBytes (10000, 3);
    std::vector<Library::BankProgram> unsorted;
    Library::readPrograms (bytes.data(), bytes.size(), unsorted);
    for (auto _ : state)
    {
        state.PauseTiming();
        // Sorting works in place, so each pass needs the unsorted rows back; otherwise all but the
        // first would sort a sorted bank. The copy is made with the clock stopped.
        library.banks[0].programs = unsorted;
        state.ResumeTiming();
        if (byCategory)
            library.sortByCategory (0);
        else
            library.sortByName (0);
    }
}
BENCHMARK (sortBank<false>)->Name ("sortByName/10000")->Unit (benchmark::kMillisecond);
BENCHMARK (sortBank<true>)->Name ("sortByCategory/10000")->Unit (benchmark::kMillisecond);

// Appends the same 1,000 programs to each bank without clearing it first, so it is meant for a
// library just opened on a new settings file.
void fillBanks (Library& library)
{
    const auto bytes = bankBytes (1000, 3);
    for (auto& bank : library.banks)
        Library::readPrograms (bytes.data(), bytes.size(), bank.programs);
}

void saveBanks (benchmark::State& state)
{
    BenchFolder folder;
    Library library (folder.settings());
    fillBanks (library);
    int flip = 0;
    for (auto _ : state)
    {
        // Only bank 0 differs from pass to pass; the programs and the other two banks stay as they
        // were.
        library.banks[0].name = "Bank " + juce::String (++flip); // something to write each time
        library.saveBanks();
    }
}
BENCHMARK (saveBanks)->Name ("saveBanks/3x1000")->Unit (benchmark::kMillisecond);

void construct (benchmark::State& state)
{
    BenchFolder folder;
    {
        // The inner scope closes this library before the loop opens the same settings file again.
        Library library (folder.settings());
        fillBanks (library);
        library.saveBanks();
    }
    for (auto _ : state)
    {
        Library library (folder.settings());
        benchmark::DoNotOptimize (library.banks[2].programs.size());
    }
}
BENCHMARK (construct)->Name ("Library construction/3x1000")->Unit (benchmark::kMillisecond);

void randomizeProgram (benchmark::State& state)
{
    juce::Random random (3);
    const auto base = mm2::scratchProgram();
    // The argument is a percentage: 25 becomes an amount of 0.25. Each pass starts from the same
    // base, but the generator runs on, so the draws differ.
    const float amount = (float) state.range (0) / 100.0f;
    for (auto _ : state)
        benchmark::DoNotOptimize (mm2::randomize (base, amount, random));
}
BENCHMARK (randomizeProgram)->Arg (25)->Arg (100)->Unit (benchmark::kMicrosecond);
} // namespace
