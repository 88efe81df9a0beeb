/*
 * Checks, on the loaded plug-in, that a parameter set by the host comes out as NRPN controller
 * messages in the next block's MIDI, while the track's events and audio pass through. The fixture
 * first puts each fresh instance on the host route, so tests start with nothing waiting to be
 * sent. They then set raw values, run a block and compare its output as plain byte lists.
 */
#include "HostFormats.h"
#include "plugin/PluginProcessor.h"
#include "synth/Catalogue.h"

#include <vector>

namespace
{
using Bytes = std::vector<int>;

// Positions are appended, not replaced, so pass an empty vector for each block.
std::vector<Bytes> messagesOf (const juce::MidiBuffer& midi, std::vector<int>* positions = nullptr)
{
    std::vector<Bytes> result;
    for (const auto event : midi)
    {
        const auto* data = event.data;
        result.emplace_back (data, data + event.numBytes);
        if (positions != nullptr)
            positions->push_back (event.samplePosition);
    }
    return result;
}

class PluginNrpn : public host::PerFormat
{
protected:
    void SetUp() override
    {
        host::PerFormat::SetUp();
        // A failed assertion in the base SetUp only leaves that function; going on would
        // dereference a null instance.
        if (HasFatalFailure())
            return;
        host::useHostRoute (GetParam(), plugin());
    }

    void setRaw (char part, const char* key, int raw)
    {
        const auto index = mm2::indexOf (key);
        host::hostParameter (plugin(), part, index)->setValueNotifyingHost (host::normalisedOf (index, raw));
    }
};

TEST_P (PluginNrpn, IdleBlockSendsNothing)
{
    EXPECT_TRUE (host::processOneBlock (plugin()).isEmpty());
}

TEST_P (PluginNrpn, ParameterChangeLeavesAsNrpnAtTheBlockStart)
{
    struct Case
    {
        char part;
        const char* key;
        int raw;
        std::vector<Bytes> expected;
    };
    // Cutoff 200 is 1 * 128 + 72, so controller 6 carries 1 and controller 38 carries 0x48.
    // Resonance 5 is expected in controller 6 alone. Part A uses channel 1 (0xB0), part B channel
    // 2 (0xB1).
    const Case cases[] = {
        { 'A', "cut", 200, { { 0xB0, 99, 0x00 }, { 0xB0, 98, 0x2B }, { 0xB0, 6, 0x01 }, { 0xB0, 38, 0x48 } } },
        { 'B', "res", 5, { { 0xB1, 99, 0x00 }, { 0xB1, 98, 0x2C }, { 0xB1, 6, 0x05 } } },
    };
    for (const auto& c : cases)
    {
        setRaw (c.part, c.key, c.raw);
        std::vector<int> positions;
        EXPECT_EQ (messagesOf (host::processOneBlock (plugin()), &positions), c.expected) << c.part << "_" << c.key;
        EXPECT_EQ (positions, std::vector<int> (c.expected.size(), 0));
        // An empty second block also means the next case starts with nothing left over.
        EXPECT_TRUE (host::processOneBlock (plugin()).isEmpty()) << "sent twice: " << c.part << "_" << c.key;
    }
}

TEST_P (PluginNrpn, TracksOwnEventsPassThroughAfterTheNrpn)
{
    setRaw ('A', "res", 7);
    juce::MidiBuffer track;
    track.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 17);
    std::vector<int> positions;
    const auto out = messagesOf (host::processOneBlock (plugin(), track), &positions);
    const std::vector<Bytes> expected { { 0xB0, 99, 0x00 }, { 0xB0, 98, 0x2C }, { 0xB0, 6, 7 }, { 0x90, 60, 100 } };
    EXPECT_EQ (out, expected);
    EXPECT_EQ (positions, (std::vector<int> { 0, 0, 0, 17 }));
}

TEST_P (PluginNrpn, AudioPassesThroughUntouched)
{
    juce::AudioBuffer<float> audio (2, 256);
    // The channel number shifts the phase, so swapped channels would fail too.
    for (int ch = 0; ch < 2; ++ch)
        for (int s = 0; s < audio.getNumSamples(); ++s)
            audio.setSample (ch, s, std::sin ((float) s * 0.05f + (float) ch) * 0.5f);
    // Processing happens in place, so the comparison needs its own copy.
    const juce::AudioBuffer<float> original (audio);
    juce::MidiBuffer midi;
    plugin().processBlock (audio, midi);
    for (int ch = 0; ch < 2; ++ch)
        for (int s = 0; s < audio.getNumSamples(); ++s)
            ASSERT_EQ (audio.getSample (ch, s), original.getSample (ch, s)) << "channel " << ch << " sample " << s;
}

KORVID_FOR_EACH_FORMAT (PluginNrpn);
} // namespace
