/*
 * Times writing a program as text, reading it back, finding duplicates among 10,000 programs and
 * comparing two programs. All the input comes from one recorded bank, cut into dumps and, where
 * needed, converted to the firmware-3 layout before the timed loop starts. If the bank can't be
 * loaded, the list of dumps is empty and each benchmark reports an error instead of running.
 */
#include "synth/DumpLayout.h"
#include "synth/ProgramCompare.h"
#include "synth/ProgramText.h"
#include "synth/SameSound.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

/** The recorded firmware-2 bank, one dump an entry. */
std::vector<Bytes> recordedDumps()
{
    juce::MemoryBlock block;
    juce::File (KORVID_FIXTURES_DIR).getChildFile ("bank-151-fw2.syx").loadFileAsData (block);
    const auto* data = static_cast<const uint8_t*> (block.getData());
    std::vector<Bytes> dumps;
    // Only whole dumps of 176 bytes are taken: 400 bytes give dumps at 0 and 176, and the last 48
    // bytes are dropped. A file that can't be read gives an empty list.
    for (size_t at = 0; at + 176 <= block.getSize(); at += 176)
        dumps.emplace_back (data + at, data + at + 176);
    return dumps;
}

void programTextWritten (benchmark::State& state)
{
    const auto dumps = recordedDumps();
    // Must come before the loop, which indexes the list and takes a remainder by its size.
    if (dumps.empty())
        return state.SkipWithError ("recorded bank not found");
    size_t k = 0;
    for (auto _ : state)
    {
        juce::String text, error;
        mm2::dumpToText (dumps[k].data(), (int) dumps[k].size(), text, error);
        benchmark::DoNotOptimize (text.length());
        // Walks through the whole bank in turn, so the time is an average over its programs and
        // not that of a single one.
        k = (k + 1) % dumps.size();
    }
}
BENCHMARK (programTextWritten)->Name ("program text written/one program")->Unit (benchmark::kMicrosecond);

void programTextRead (benchmark::State& state)
{
    const auto dumps = recordedDumps();
    if (dumps.empty())
        return state.SkipWithError ("recorded bank not found");
    // The texts are prepared here so that the loop times reading alone.
    std::vector<std::string> texts;
    for (const auto& d : dumps)
    {
        juce::String text, error;
        mm2::dumpToText (d.data(), (int) d.size(), text, error);
        texts.push_back (text.toStdString());
    }
    size_t k = 0;
    for (auto _ : state)
    {
        mm2::ReadText out;
        mm2::TextError error;
        benchmark::DoNotOptimize (mm2::textToDump (texts[k].data(), texts[k].size(), out, error));
        k = (k + 1) % texts.size();
    }
}
BENCHMARK (programTextRead)->Name ("program text read/one program")->Unit (benchmark::kMicrosecond);

/** 10,000 programs: the recorded ones over and over, half of them in the firmware-3 layout, each copy
    made different in one byte except every tenth, so that there are groups to find. */
std::vector<Bytes> tenThousand()
{
    const auto dumps = recordedDumps();
    std::vector<Bytes> all;
    for (int k = 0; k < 10000 && ! dumps.empty(); ++k)
    {
        const auto& d = dumps[(size_t) k % dumps.size()];
        auto copy = k % 2 == 0 ? d : mm2::dumpInLayout (d.data(), (int) d.size(), 3);
        // The byte is the number of the round through the bank. With 100 dumps, copies 51, 151 and
        // 251 of the same program get 0, 1 and 2. The remainder keeps it within 7 bits, as a SysEx
        // data byte must be.
        if (k % 10 != 0)
            copy[27] = (uint8_t) ((k / (int) dumps.size()) % 128); // voice detune
        all.push_back (std::move (copy));
    }
    return all;
}

void duplicateGroups (benchmark::State& state)
{
    const auto all = tenThousand();
    if (all.empty())
        return state.SkipWithError ("recorded bank not found");
    // Built from pointers into the dumps, which therefore have to stay alive and unchanged until
    // the loop is over.
    std::vector<mm2::DumpRef> refs;
    for (const auto& d : all)
        refs.push_back ({ d.data(), (int) d.size() });
    size_t groups = 0;
    for (auto _ : state)
    {
        groups = mm2::duplicateGroups (refs).size();
        benchmark::DoNotOptimize (groups);
    }
    state.counters["groups"] = (double) groups;
}
BENCHMARK (duplicateGroups)->Name ("duplicate groups/10000 programs")->Unit (benchmark::kMillisecond);

void comparePrograms (benchmark::State& state)
{
    const auto dumps = recordedDumps();
    // Entries 0 and 1 are used below, so a single dump isn't enough.
    if (dumps.size() < 2)
        return state.SkipWithError ("recorded bank not found");
    // A firmware-2 and a firmware-3 dump: the slower case, which converts one of them.
    const auto v3 = mm2::dumpInLayout (dumps[1].data(), 176, 3);
    size_t count = 0;
    for (auto _ : state)
    {
        count = mm2::compareDumps (dumps[0].data(), 176, v3.data(), 216).size();
        benchmark::DoNotOptimize (count);
    }
    state.counters["differences"] = (double) count;
}
BENCHMARK (comparePrograms)->Name ("compare two programs/Haarp and OktArp")->Unit (benchmark::kMicrosecond);
} // namespace
