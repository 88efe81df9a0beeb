#include "store/ClipboardLimits.h"
#include "store/Library.h"
#include "plugin/PluginProcessor.h"
#include "support/HostileInput.h"
#include "support/VirtualMidi.h"

#include <benchmark/benchmark.h>

// What outside data built to break a parser costs once it is refused, beside the largest text that
// is still read.
namespace
{
juce::String clipboardJson (int shape)
{
    switch (shape)
    {
        case 0:
            return hostile::depthBehindQuote ("'\"'", 100000);
        case 1:
            return hostile::objectOfKeys (200000);
        case 2:
            return hostile::objectOfKeys (ClipboardLimits::maxObjectMembers + 1);
        default:
        {
            // As large as is read: an entry, then spaces up to the limit.
            const juce::String head = R"({"osc": [{"name": "Big", "values": [1, 2, 3]}])";
            return head + juce::String::repeatedString (" ", ClipboardLimits::maxJsonBytes - head.length() - 1) + "}";
        }
    }
}

void loadClipboards (benchmark::State& state)
{
    const auto folder =
        juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("korvid-bench", "", false);
    folder.createDirectory();
    {
        Library library (folder.getChildFile ("Korvid.settings"));
        const auto json = clipboardJson ((int) state.range (0));
        for (auto _ : state)
        {
            auto load = library.loadClipboards (json);
            benchmark::DoNotOptimize (load.loaded);
        }
        state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) json.getNumBytesAsUTF8());
    }
    folder.deleteRecursively();
}
// 0: depth behind a single-quoted string (refused), 1: 200,000 keys (refused by size), 2: 257 members
// (refused), 3: 1 MB, the largest text read.
BENCHMARK (loadClipboards)->DenseRange (0, 3)->Unit (benchmark::kMicrosecond);

void restoreState (benchmark::State& state)
{
    KorvidProcessor proc (VirtualDevices::empty());
    proc.setPushOnLoad (false);
    juce::MemoryBlock block;
    if (state.range (0) == 0)
        block = hostile::wrappedState (hostile::deepState (30000));
    else
        proc.getStateInformation (block);
    for (auto _ : state)
        proc.setStateInformation (block.getData(), (int) block.getSize());
    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) block.getSize());
}
// 0: a state nested 30,000 levels (refused), 1: Korvid's own state.
BENCHMARK (restoreState)->DenseRange (0, 1)->Unit (benchmark::kMicrosecond);
} // namespace
