#pragma once

#include "ProcessorFixture.h"
#include "SimulatedSynth.h"

/** A program with every row but the last (fcv) drawn from a seed, named "Seed<seed>". */
inline mm2::Program seededProgram (int seed)
{
    auto p = mm2::scratchProgram();
    juce::Random random (seed);
    for (int i = 0; i < mm2::numParams - 1; ++i)
    {
        const auto& d = mm2::params()[(size_t) i];
        p.values[(size_t) i] = mm2::lowOf (d) + random.nextInt (mm2::highOf (d) - mm2::lowOf (d) + 1);
    }
    p.name = "Seed" + juce::String (seed);
    return p;
}

/** The values a dump of either firmware carries alike (fcv travels only in firmware-2 dumps). */
inline std::vector<int> valuesBothDumpsCarry (mm2::Program p)
{
    p.values.pop_back();
    return p.values;
}

/** A processor linked over virtual USB ports to a simulated synthesizer. Its 3 ms tick is stopped: ticks
    and deliveries are driven by hand, so that every byte on the port is accounted for. */
class UsbSynthRig : public ProcessorFixture
{
protected:
    UsbSynthRig() : ProcessorFixture (VirtualDevices::withSynth())
    {
        proc->link().stopTick();
        devices->lastOutput->sink = [this] (const juce::MidiMessage& m) { synth.receive (m); };
        synth.reply = [this] (const juce::MidiMessage& m) { devices->lastInput->inject (m); };
    }

    /** Hands what came in on the USB input to the processor, as the message thread would. */
    void deliver() { proc->link().handleAsyncUpdate(); }

    SimulatedSynth synth;
};
