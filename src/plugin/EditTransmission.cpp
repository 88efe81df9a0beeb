#include "PluginProcessor.h"

#include "../synth/Nrpn.h"
#include "../synth/WireFormat.h"
#include "HostParameters.h"

void KorvidProcessor::setValue (int p, int index, int value)
{
    if (p < 0 || p >= numParts || index < 0 || index >= mm2::numParams)
        return;
    auto& param = parameter (p, index);
    const auto& d = mm2::params()[(size_t) index];
    const auto before = getValue (p, index);
    param.beginChangeGesture();
    if (firmware.load() == 2)
        value = mm2::snapForV2 (index, value);
    setRawValue (param, mm2::clampTo (d, value));
    param.endChangeGesture();
    history.rowEdited (p, index, before, getValue (p, index));
}

bool KorvidProcessor::copyName (int p, juce::String& name, bool mayWait) const
{
    // The audio thread never waits: a busy names lock leaves the name for the next block.
    const juce::GenericScopedTryLock<juce::CriticalSection> tryLock (namesLock);
    if (! tryLock.isLocked())
    {
        if (! mayWait)
            return false;
        const juce::ScopedLock sl (namesLock);
        name = names[(size_t) p];
        return true;
    }
    name = names[(size_t) p];
    return true;
}

template <typename Sender>
void KorvidProcessor::scan (Sender&& send, bool onAudioThread)
{
    const auto fw = firmware.load();
    const auto base = channel.load();
    int budget = maxChangesPerScan;

    for (int p = 0; p < numParts; ++p)
    {
        // A part whose program is being loaded is left for the next scan.
        const PartLoadGuard::Scan guard (loads, p);
        if (! guard.allowed())
            continue;

        const auto midiChannel = juce::jmin (15, base + p) + 1;

        if (nameDirty[(size_t) p].exchange (false))
        {
            juce::String name;
            if (copyName (p, name, ! onAudioThread))
                for (int k = 0; k < 8; ++k)
                {
                    const auto c = k < name.length() ? (int) name[k] : (int) ' ';
                    mm2::nrpn (midiChannel, k + 1, c & 0x7F, false, send);
                }
            else
                nameDirty[(size_t) p] = true;
        }

        auto& sent = lastSent[(size_t) p];
        const auto& read = readers[(size_t) p];
        for (int i = 0; i < mm2::numParams; ++i)
        {
            const auto v = read[(size_t) i].get();
            auto last = sent[(size_t) i].load();
            if (v == last)
                continue;
            // Claimed, not just stored: while the route switches, the tick and the audio thread may both
            // be scanning, and each difference must go out by one of them only.
            if (! sent[(size_t) i].compare_exchange_strong (last, v))
                continue;

            const auto wire = mm2::wireFor (fw, i, v);
            if (wire.number < 0)
                continue;
            mm2::nrpn (midiChannel, wire.number, wire.value, wire.wide, send);
            if (--budget == 0)
                return;
        }
    }
}

void KorvidProcessor::hiResTimerCallback()
{
    if (hostDumpWaiting.exchange (false))
        triggerAsyncUpdate();
    if (mode.load() != 1)
        return;
    const juce::ScopedLock sl (outputLock);
    if (output == nullptr)
        return;
    auto* out = output.get();
    scan ([out] (uint8_t s, uint8_t c, uint8_t v) { out->sendMessageNow (juce::MidiMessage (s, c, v)); }, false);
}

void KorvidProcessor::forwardNote (const juce::MidiMessage& message)
{
    auto copy = message;
    copy.setChannel (juce::jmin (15, channel.load() + part.load()) + 1);
    const juce::ScopedTryLock sl (outputLock);
    if (sl.isLocked() && output != nullptr)
        output->sendMessageNow (copy);
}

// Audio only passes through, so both sample precisions share one body.
template <typename Sample>
void KorvidProcessor::process (juce::AudioBuffer<Sample>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    for (auto ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels(); ++ch)
        buffer.clear (ch, 0, buffer.getNumSamples());

    const auto route = mode.load();
    const auto forwarding = route == 1 && forward.load();
    for (const auto meta : midi)
    {
        if (meta.numBytes <= 0)
            continue;
        if (meta.data[0] == 0xF0)
            takeHostDump (meta.data, meta.numBytes);
        else if (forwarding && meta.data[0] < 0xF0)
            forwardNote (meta.getMessage());
    }

    // Queued SysEx goes before this block's NRPN: a dump was built before the edits the scan now finds,
    // and must not overwrite them on the synthesizer.
    hostQueue.handOver ([&midi] (const juce::MidiMessage& m) { midi.addEvent (m, 0); });

    if (route != 1)
        scan ([&midi] (uint8_t s, uint8_t c, uint8_t v) {
            const uint8_t bytes[] = { s, c, v };
            midi.addEvent (bytes, 3, 0);
        }, true);
}

void KorvidProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    process (buffer, midi);
}

void KorvidProcessor::processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi)
{
    process (buffer, midi);
}
