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

// The device list is read once a second on the message thread while the USB route is chosen (every second
// tick of the 500 ms timer), so the cost of one read is its cost per second. Budget: 0.05 % of a core,
// 500 us a second.
void BM_DevicePollSystemList (benchmark::State& state)
{
    // JUCE's own listing of the machine's MIDI outputs, as the plug-in does it.
    auto devices = MidiDevices::system();
    for (auto _ : state)
        benchmark::DoNotOptimize (devices->outputs());
}
BENCHMARK (BM_DevicePollSystemList)->Unit (benchmark::kMicrosecond);

void BM_DevicePollCheck (benchmark::State& state)
{
    // The whole check on the USB route: list, look for the open output, nothing gone.
    UsbRig rig;
    for (auto _ : state)
        rig.proc.link().checkDevices();
}
BENCHMARK (BM_DevicePollCheck)->Unit (benchmark::kMicrosecond);

/** Lists like a real driver would and counts how often it is asked. */
class CountingDevices final : public MidiDevices
{
public:
    juce::Array<juce::MidiDeviceInfo> inputs() override { return {}; }
    juce::Array<juce::MidiDeviceInfo> outputs() override
    {
        ++listings;
        return {};
    }
    std::unique_ptr<MidiOutputPort> openOutput (const juce::String&) override { return nullptr; }
    std::unique_ptr<MidiInputPort> openInput (const juce::String&, juce::MidiInputCallback&) override
    {
        return nullptr;
    }
    long listings = 0;
};

void BM_BankTimerOnHostRoute (benchmark::State& state)
{
    // The 500 ms timer at rest on the host's route: it never reads the device list.
    auto devices = std::make_shared<CountingDevices>();
    KorvidProcessor proc (devices);
    proc.setRoute (0);
    const auto before = devices->listings;
    for (auto _ : state)
        proc.link().timerCallback();
    state.counters["listings"] = (double) (devices->listings - before);
}
BENCHMARK (BM_BankTimerOnHostRoute)->Unit (benchmark::kMicrosecond);
} // namespace
