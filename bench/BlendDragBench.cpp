#include "plugin/BlendDrag.h"
#include "plugin/PluginProcessor.h"
#include "support/VirtualMidi.h"
#include "synth/RandomHistory.h"
#include "synth/Randomizer.h"

#include <benchmark/benchmark.h>

// The sound-design tools as the editor runs them: into a part of the processor, with the undo step and the
// transmission that follow. Each must stay under 50 µs on the message thread; a Blend drag must keep the
// scan's budget (24 changes per block) and never leave more than one program waiting per part.
namespace
{
struct Rig
{
    Rig()
    {
        proc.link().stopTick();
        proc.prepareToPlay (48000.0, 64);
        midi.ensureSize (16384);
        audio.clear();
        juce::Random random (11);
        first = mm2::randomize (mm2::initialProgram(), 1.0f, random);
        second = mm2::randomize (mm2::initialProgram(), 1.0f, random);
        proc.loadProgram (0, first, true);
        locks.setLocked ("filter", true);
        locks.setLocked ("fx", true);
        locks.setLocked ("env", true);
    }

    /** One audio block; returns the parameter changes and the SysEx messages it carried. */
    std::pair<int, int> block()
    {
        midi.clear();
        proc.processBlock (audio, midi);
        std::vector<juce::MidiMessage> messages;
        for (const auto m : midi)
            messages.push_back (m.getMessage());
        return countOf (messages);
    }

    /** Parameter changes (NRPN numbers past the eight of the name, which goes beside the scan's budget) and
        SysEx messages. */
    static std::pair<int, int> countOf (const std::vector<juce::MidiMessage>& messages)
    {
        int changes = 0, dumps = 0, numberHigh = 0;
        for (const auto& msg : messages)
        {
            dumps += msg.isSysEx() ? 1 : 0;
            if (! msg.isController())
                continue;
            if (msg.getControllerNumber() == 99)
                numberHigh = msg.getControllerValue();
            if (msg.getControllerNumber() == 98 && numberHigh * 128 + msg.getControllerValue() > 8)
                ++changes;
        }
        return { changes, dumps };
    }

    KorvidProcessor proc { VirtualDevices::empty() };
    juce::AudioBuffer<float> audio { 2, 64 };
    juce::MidiBuffer midi;
    mm2::Program first, second;
    mm2::SectionLocks locks;
};

void BM_RandWithLocksIntoPart (benchmark::State& state)
{
    Rig rig;
    mm2::RandomHistory history;
    juce::Random random (12);
    for (auto _ : state)
    {
        const ProgramHistory::Gesture step (rig.proc.history(), 0, "Rand 50%");
        rig.proc.loadProgram (0, history.randomize (rig.proc.program (0), 0.5f, rig.locks, random), false);
    }
}
BENCHMARK (BM_RandWithLocksIntoPart);

void BM_AgainIntoPart (benchmark::State& state)
{
    Rig rig;
    mm2::RandomHistory history;
    juce::Random random (13);
    rig.proc.loadProgram (0, history.randomize (rig.proc.program (0), 0.37f, rig.locks, random), false);
    for (auto _ : state)
    {
        const ProgramHistory::Gesture step (rig.proc.history(), 0, "Rand again");
        rig.proc.loadProgram (0, history.again (rig.proc.program (0), rig.locks, random), false);
    }
}
BENCHMARK (BM_AgainIntoPart);

/** One step of a drag: the blend put into the part as edits, within the drag's open undo step. */
void BM_BlendDragStep (benchmark::State& state)
{
    Rig rig;
    rig.proc.setFirmware ((int) state.range (0));
    BlendDrag drag (rig.proc);
    drag.begin (0, rig.second);
    int step = 0;
    for (auto _ : state)
        drag.moveTo ((float) (step++ % 101) / 100.0f);
    drag.end();
}
BENCHMARK (BM_BlendDragStep)->Arg (3)->Arg (2);

/** A 100-step drag from one end to the other with one audio block after each step, as a host runs them
    while the mouse moves; the counters are the most changes and dumps any block carried. */
void BM_BlendDrag100Steps (benchmark::State& state)
{
    Rig rig;
    int mostChanges = 0, mostDumps = 0, totalDumps = 0;
    for (auto _ : state)
    {
        BlendDrag drag (rig.proc);
        drag.begin (0, rig.second);
        for (int step = 1; step <= 100; ++step)
        {
            drag.moveTo ((float) step / 100.0f);
            const auto [changes, dumps] = rig.block();
            mostChanges = std::max (mostChanges, changes);
            mostDumps = std::max (mostDumps, dumps);
            totalDumps += dumps;
        }
        drag.end();
        state.PauseTiming();
        for (int b = 0; b < 40; ++b)
            rig.block();
        rig.proc.history().undo (0);
        for (int b = 0; b < 40; ++b)
            rig.block();
        state.ResumeTiming();
    }
    state.counters["most changes/block"] = mostChanges;
    state.counters["most dumps/block"] = mostDumps;
    state.counters["dumps"] = totalDumps;
}
BENCHMARK (BM_BlendDrag100Steps)->Unit (benchmark::kMicrosecond);

/** The same drag on the USB port: a step that changes many rows goes as one dump, sent at once. */
void BM_BlendDrag100StepsUsb (benchmark::State& state)
{
    auto devices = VirtualDevices::withSynth();
    KorvidProcessor proc (devices);
    proc.link().stopTick();
    juce::Random random (14);
    const auto second = mm2::randomize (mm2::initialProgram(), 1.0f, random);
    int mostDumpsPerStep = 0, mostChangesPerScan = 0;
    for (auto _ : state)
    {
        BlendDrag drag (proc);
        drag.begin (0, second);
        for (int step = 1; step <= 100; ++step)
        {
            drag.moveTo ((float) step / 100.0f);
            proc.link().hiResTimerCallback();
            const auto [changes, dumps] = Rig::countOf (devices->lastOutput->takeSent());
            mostDumpsPerStep = std::max (mostDumpsPerStep, dumps);
            mostChangesPerScan = std::max (mostChangesPerScan, changes);
        }
        drag.end();
        state.PauseTiming();
        proc.history().undo (0);
        for (int t = 0; t < 20; ++t)
            proc.link().hiResTimerCallback();
        devices->lastOutput->takeSent();
        state.ResumeTiming();
    }
    state.counters["most dumps/step"] = mostDumpsPerStep;
    state.counters["most changes/scan"] = mostChangesPerScan;
}
BENCHMARK (BM_BlendDrag100StepsUsb)->Unit (benchmark::kMicrosecond);
} // namespace
