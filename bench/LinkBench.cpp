#include "BenchEdits.h"
#include "plugin/PluginProcessor.h"

#include <benchmark/benchmark.h>

// The 3 ms tick has a budget of 30 us (1 % of its period); the audio thread's dump intake one of 5 us
// per dump.
namespace
{
/** A synthesizer port that takes every message and keeps none, as a driver's send does. */
class SinkPort final : public MidiOutputPort
{
public:
    juce::String getName() const override { return "MicroMonsta 2"; }
    void sendMessageNow (const juce::MidiMessage&) override { ++sent; }
    long sent = 0;
};

class SinkDevices final : public MidiDevices
{
public:
    juce::Array<juce::MidiDeviceInfo> inputs() override { return {}; }
    juce::Array<juce::MidiDeviceInfo> outputs() override
    {
        juce::Array<juce::MidiDeviceInfo> list;
        list.add (juce::MidiDeviceInfo ("MicroMonsta 2", "mm2"));
        return list;
    }
    std::unique_ptr<MidiOutputPort> openOutput (const juce::String&) override { return std::make_unique<SinkPort>(); }
    std::unique_ptr<MidiInputPort> openInput (const juce::String&, juce::MidiInputCallback&) override
    {
        return nullptr;
    }
};

struct UsbRig
{
    UsbRig() { proc.link().stopTick(); } // ticks are driven by the benchmark

    void change (int count) { bench::flipRows (proc, next, count); }

    KorvidProcessor proc { std::make_shared<SinkDevices>() };
    int next = 0;
};

void BM_UsbTickIdle (benchmark::State& state)
{
    UsbRig rig;
    rig.proc.link().hiResTimerCallback();
    for (auto _ : state)
        rig.proc.link().hiResTimerCallback();
}
BENCHMARK (BM_UsbTickIdle);

void BM_UsbTick24Changes (benchmark::State& state)
{
    UsbRig rig;
    for (auto _ : state)
    {
        state.PauseTiming();
        rig.change (24);
        state.ResumeTiming();
        rig.proc.link().hiResTimerCallback();
    }
}
BENCHMARK (BM_UsbTick24Changes);

void BM_HostDumpIntake (benchmark::State& state)
{
    constexpr int dumpsPerBlock = 16;
    KorvidProcessor proc (MidiDevices::none());
    proc.link().stopTick();
    proc.prepareToPlay (48000.0, 64);
    juce::AudioBuffer<float> audio (2, 64);
    juce::MidiBuffer in, midi;
    const auto dump = mm2::scratchProgram().toSysEx (3);
    for (int i = 0; i < dumpsPerBlock; ++i)
        in.addEvent (dump.data(), (int) dump.size(), i);
    midi.ensureSize (16384);
    for (auto _ : state)
    {
        state.PauseTiming();
        midi = in;
        proc.link().handleAsyncUpdate(); // room for the next block's dumps
        state.ResumeTiming();
        proc.processBlock (audio, midi);
    }
    state.counters["per_dump"] = benchmark::Counter ((double) state.iterations() * dumpsPerBlock,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK (BM_HostDumpIntake)->Unit (benchmark::kMicrosecond);
} // namespace
