#include "store/Library.h"

#include <benchmark/benchmark.h>

// Opening a settings file shaped to stall or crash the Library; each shape grows with the argument, so
// the figures show how the work grows (one pass over the file where JUCE's reader would recurse or
// copy the text again and again).

namespace
{
struct Folder
{
    Folder() { folder.createDirectory(); }
    ~Folder() { folder.deleteRecursively(); }
    juce::File settings() const { return folder.getChildFile ("Korvid.settings"); }
    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("korvid-bench-hostile", "", false);
};

juce::String shaped (int shape, int n)
{
    juce::MemoryOutputStream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n<VALUE name=\"bank0name\" val=\"Kept\"/>\n";
    if (shape == 0)
    {
        for (int i = 0; i < n; ++i)
            out << "<a>";
    }
    else if (shape == 1)
    {
        for (int i = 0; i < n; ++i)
            out << "<VALUE ";
        out << "/>";
    }
    else
    {
        // An old clipboards value as an attribute: n numbers and the quotes of 112 entries.
        out << "<VALUE name=\"clipboards\" val=\"{&quot;osc&quot;: [{&quot;name&quot;: &quot;A&quot;, "
               "&quot;values&quot;: [";
        for (int i = 0; i < n; ++i)
            out << (i > 0 ? ", " : "") << (i % 100);
        out << "]}]";
        for (int i = 0; i < 112; ++i)
            out << ", &quot;x" << i << "&quot;: [{&quot;name&quot;: &quot;E&quot;, &quot;values&quot;: null}]";
        out << "}\"/>";
    }
    out << "</PROPERTIES>\n";
    return out.toString();
}

void openHostile (benchmark::State& state)
{
    Folder folder;
    const auto text = shaped ((int) state.range (0), (int) state.range (1));
    for (auto _ : state)
    {
        state.PauseTiming();
        folder.folder.deleteRecursively();
        folder.folder.createDirectory();
        folder.settings().replaceWithText (text);
        state.ResumeTiming();
        Library library (folder.settings());
        benchmark::DoNotOptimize (library.banks[0].name);
    }
    state.counters["bytes"] = (double) text.getNumBytesAsUTF8();
}
BENCHMARK (openHostile)
    ->ArgNames ({ "shape", "n" })
    ->Args ({ 0, 25000 })
    ->Args ({ 0, 100000 })
    ->Args ({ 1, 12500 })
    ->Args ({ 1, 50000 })
    ->Args ({ 2, 250000 })
    ->Args ({ 2, 1000000 })
    ->Unit (benchmark::kMillisecond);
} // namespace
