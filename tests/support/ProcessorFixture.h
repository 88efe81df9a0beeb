#pragma once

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

    std::shared_ptr<VirtualDevices> devices;
    std::unique_ptr<KorvidProcessor> proc;
};
