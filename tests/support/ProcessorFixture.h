#pragma once

#include "SimulatedSynth.h"
#include "VirtualMidi.h"
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

/** A processor on virtual MIDI devices (none by default), with helpers to run audio blocks. */
class ProcessorFixture : public ::testing::Test
{
protected:
    explicit ProcessorFixture (std::shared_ptr<VirtualDevices> d = VirtualDevices::empty())
        : devices (std::move (d)), proc (std::make_unique<KorvidProcessor> (devices))
    {
        proc->setRateAndBufferSizeDetails (48000.0, 512);
        proc->prepareToPlay (48000.0, 512);
    }

    /** Runs one block and returns the MIDI that left the plug-in. */
    juce::MidiBuffer runBlock (const juce::MidiBuffer& in = {}, int samples = 64)
    {
        juce::AudioBuffer<float> audio (2, samples);
        audio.clear();
        juce::MidiBuffer midi (in);
        proc->processBlock (audio, midi);
        return midi;
    }

    /** The raw bytes of every message in a buffer, in order. */
    static std::vector<std::vector<uint8_t>> messages (const juce::MidiBuffer& midi)
    {
        std::vector<std::vector<uint8_t>> out;
        for (const auto meta : midi)
            out.emplace_back (meta.data, meta.data + meta.numBytes);
        return out;
    }

    static int index (const char* key) { return mm2::indexOf (key); }

    /** 600 seeded random edits of the first `rows` rows of both parts, with a few renames, sent over the
        host route to a synthesizer that starts where the plug-in starts; then everything left is drained. */
    void editRandomly (SimulatedSynth& synth, int rows)
    {
        synth.setProgram (0, proc->program (0));
        synth.setProgram (1, proc->program (1));
        juce::Random random (1234);
        for (int edit = 0; edit < 600; ++edit)
        {
            const auto p = random.nextInt (2);
            const auto i = random.nextInt (rows);
            const auto& d = mm2::params()[(size_t) i];
            proc->setValue (p, i, mm2::lowOf (d) + random.nextInt (mm2::highOf (d) - mm2::lowOf (d) + 1));
            if (edit % 97 == 0)
                proc->setPartName (p, "P" + juce::String (edit));
            if (edit % 10 == 0)
                synth.receive (runBlock());
        }
        for (int b = 0; b < 20; ++b)
            synth.receive (runBlock());
    }

    std::shared_ptr<VirtualDevices> devices;
    std::unique_ptr<KorvidProcessor> proc;
};
