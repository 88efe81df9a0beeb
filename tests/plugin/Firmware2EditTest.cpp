#include "plugin/PluginProcessor.h"
#include "support/SimulatedSynth.h"
#include "support/VirtualMidi.h"
#include "synth/Catalogue.h"
#include "synth/Firmware2.h"

#include <gtest/gtest.h>

namespace
{
/** Runs host-route scans until the processor has nothing left to send; returns the NRPN messages' count. */
int flushTo (KorvidProcessor& proc, SimulatedSynth& synth)
{
    juce::AudioBuffer<float> buffer (2, 64);
    int messages = 0;
    for (int block = 0; block < 100; ++block)
    {
        juce::MidiBuffer midi;
        proc.processBlock (buffer, midi);
        if (midi.isEmpty())
            break;
        messages += midi.getNumEvents();
        synth.receive (midi);
    }
    return messages;
}

int fw3Index (const char* key)
{
    return mm2::indexOf (key);
}
} // namespace

TEST (Firmware2Edits, SnapEditsToValuesFirmware2Holds)
{
    KorvidProcessor proc (VirtualDevices::empty());
    proc.firmware = 2;
    const struct { const char* key; int edit; int stored; } cases[] = {
        { "m1s", 38, 0 }, { "m1s", 44, 44 }, { "m2d", 30, 0 }, { "m2d", 35, 35 }, { "knf", 47, 0 },
        { "en1", 59, 59 }, { "o1c", 88, 76 }, { "o2c", 30, 40 }, { "fch", 1, 1 }, { "fcv", 2, 2 },
        { "c3", 17, 17 }, { "cut", 300, 255 },
    };
    for (const auto& c : cases)
    {
        proc.setValue (1, fw3Index (c.key), c.edit);
        EXPECT_EQ (proc.getValue (1, fw3Index (c.key)), c.stored) << c.key << " " << c.edit;
    }

    proc.firmware = 3;
    proc.setValue (0, fw3Index ("m1s"), 38);
    proc.setValue (0, fw3Index ("o1c"), 88);
    EXPECT_EQ (proc.getValue (0, fw3Index ("m1s")), 38);
    EXPECT_EQ (proc.getValue (0, fw3Index ("o1c")), 88);
}

TEST (Firmware2Edits, SynthesizerEndsWithTheFirmware2ProjectionOfBothParts)
{
    KorvidProcessor proc (VirtualDevices::empty());
    proc.firmware = 2;
    SimulatedSynth synth (0, 2);
    for (int p = 0; p < 2; ++p)
        synth.setProgram (p, proc.program (p)); // both sides start in step, as after a program load
    const auto before = std::array<mm2::Program, 2> { synth.program (0), synth.program (1) };

    juce::Random random (2024);
    int expectedNrpns = 0;
    for (int p = 0; p < 2; ++p)
        for (int i = 0; i < mm2::numParams; ++i)
        {
            const auto& d = mm2::params()[(size_t) i];
            const auto old = proc.getValue (p, i);
            proc.setValue (p, i, mm2::lowOf (d) + random.nextInt (mm2::highOf (d) - mm2::lowOf (d) + 1));
            if (proc.getValue (p, i) != old && mm2::v2DefFor (i) != nullptr)
                ++expectedNrpns;
        }

    flushTo (proc, synth);
    EXPECT_EQ (synth.nrpnCount(), expectedNrpns);

    for (int p = 0; p < 2; ++p)
    {
        const auto held = synth.program (p);
        for (int i = 0; i < mm2::numParams; ++i)
        {
            const auto& d = mm2::params()[(size_t) i];
            const auto value = proc.getValue (p, i);
            if (mm2::v2DefFor (i) != nullptr)
                EXPECT_EQ (held.values[(size_t) i], mm2::clampTo (d, mm2::v2Projection (i, value))) << d.key;
            else
                EXPECT_EQ (held.values[(size_t) i], before[(size_t) p].values[(size_t) i]) << d.key;
        }
    }

    // Rows firmware 2 lacks were marked as sent: nothing is left over for later scans.
    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midi;
    proc.processBlock (buffer, midi);
    EXPECT_TRUE (midi.isEmpty());
}

TEST (Firmware2Edits, SendsFirmware2NumbersAndWidths)
{
    KorvidProcessor proc (VirtualDevices::empty());
    proc.firmware = 2;
    proc.setValue (0, fw3Index ("l1s"), 150);  // firmware 3: NRPN 65; firmware 2: NRPN 62, two bytes
    proc.setValue (0, fw3Index ("fcv"), 2);    // firmware 2 calls it fch, NRPN 126
    proc.setValue (0, fw3Index ("fch"), 1);    // not sent at all
    proc.setValue (0, fw3Index ("s05"), 3);    // not sent at all

    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midi;
    proc.processBlock (buffer, midi);
    std::vector<int> controllers;
    for (const auto meta : midi)
    {
        const auto m = meta.getMessage();
        controllers.push_back (m.getControllerNumber());
        controllers.push_back (m.getControllerValue());
    }
    EXPECT_EQ (controllers, (std::vector<int> { 99, 0, 98, 62, 6, 1, 38, 22, 99, 0, 98, 126, 6, 2 }));
}
