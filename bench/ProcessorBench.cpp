/*
 * Times the processor's audio callback when idle, after a batch of row changes and until all
 * pending output has drained, and also saving, restoring and constructing the processor. The
 * callback benchmarks go through one rig that owns the processor and reuses its buffers. Changes
 * are made with the timer paused, so the blocks alone are measured.
 */
#include "BenchEdits.h"
#include "plugin/PluginProcessor.h"
#include "support/VirtualMidi.h"

#include <benchmark/benchmark.h>

// A block at 48 kHz lasts 1333 us (64 samples) or 10667 us (512 samples): divide the CPU time by that
// for the share of the real-time budget.
namespace
{
struct Rig
{
    explicit Rig (int samples) : audio (2, samples)
    {
        proc.link().stopTick();
        proc.prepareToPlay (48000.0, samples);
        // Reserves room up front, so that output within this size doesn't make the buffer allocate
        // inside a timed block.
        midi.ensureSize (16384);
        audio.clear();
    }

    void block()
    {
        // After each call the buffer holds only that block's output, which is how the drain loop
        // recognises the end.
        midi.clear();
        proc.processBlock (audio, midi);
    }

    void change (int count) { bench::flipRows (proc, next, count); }

    KorvidProcessor proc { VirtualDevices::empty() };
    juce::AudioBuffer<float> audio;
    juce::MidiBuffer midi;
    int next = 0;
};

void BM_ProcessBlockIdle (benchmark::State& state)
{
    Rig rig ((int) state.range (0));
    rig.block();
    for (auto _ : state)
        rig.block();
}
BENCHMARK (BM_ProcessBlockIdle)->Arg (64)->Arg (512);

void BM_ProcessBlock24Changes (benchmark::State& state)
{
    Rig rig ((int) state.range (0));
    for (auto _ : state)
    {
        state.PauseTiming();
        rig.change (24);
        state.ResumeTiming();
        rig.block();
    }
}
BENCHMARK (BM_ProcessBlock24Changes)->Arg (64)->Arg (512);

void BM_FullDrainOfBothParts (benchmark::State& state)
{
    Rig rig ((int) state.range (0));
    int blocks = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        rig.change (2 * (mm2::numParams - 1));
        // This untimed block is needed to fill the buffer: the previous round left it empty, and
        // the loop below would otherwise stop at once.
        rig.block();
        blocks = 1;
        state.ResumeTiming();
        while (! rig.midi.isEmpty())
        {
            rig.block();
            ++blocks;
        }
    }
    // If blocks 1 to 4 send something and the fifth is empty, the count is 5 and the counter shows
    // 4, including the untimed first block.
    state.counters["blocks"] = blocks - 1; // the last block found nothing left
}
BENCHMARK (BM_FullDrainOfBothParts)->Arg (64)->Arg (512);

void BM_StateSave (benchmark::State& state)
{
    KorvidProcessor proc (VirtualDevices::empty());
    for (auto _ : state)
    {
        juce::MemoryBlock block;
        proc.getStateInformation (block);
        benchmark::DoNotOptimize (block.getData());
    }
}
BENCHMARK (BM_StateSave)->Unit (benchmark::kMicrosecond);

void BM_StateRestore (benchmark::State& state)
{
    KorvidProcessor proc (VirtualDevices::empty());
    proc.setPushOnLoad (false);
    juce::MemoryBlock block;
    proc.getStateInformation (block);
    for (auto _ : state)
        proc.setStateInformation (block.getData(), (int) block.getSize());
}
BENCHMARK (BM_StateRestore)->Unit (benchmark::kMicrosecond);

void BM_Construction (benchmark::State& state)
{
    for (auto _ : state)
    {
        // The processor dies at the end of each pass, so its destruction is timed too.
        KorvidProcessor proc (VirtualDevices::empty());
        benchmark::DoNotOptimize (&proc);
    }
}
BENCHMARK (BM_Construction)->Unit (benchmark::kMicrosecond);
} // namespace
