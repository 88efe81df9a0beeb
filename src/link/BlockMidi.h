#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstdint>
#include <cstring>

/** One block's edits for the host's MIDI buffer, gathered as 3-byte messages and put in with one insertion,
    where addEvent at sample 0 would put them one by one: after the events already at sample 0, in order.
    MidiBuffer::addEvent looks for its place from the buffer's start every time, so a block of 24 changes
    (up to 144 messages) cost time growing with the square of their number; this is one pass. It writes
    JUCE 7's buffer layout (sample position, size, bytes), which tests/link/BlockMidiTest compares with
    addEvent's. No allocation while the host's buffer has room, as with addEvent. */
class BlockMidi final
{
public:
    static constexpr int maxMessages = 160;

    /** Adds one message; a full gathering first goes into `midi`, so nothing is dropped or reordered. */
    void add (juce::MidiBuffer& midi, uint8_t status, uint8_t controller, uint8_t value) noexcept
    {
        if (count == maxMessages)
            insertInto (midi);
        auto* d = bytes.data() + (size_t) count * entrySize;
        const juce::int32 time = 0;
        const juce::uint16 size = 3;
        std::memcpy (d, &time, sizeof (time));
        std::memcpy (d + sizeof (time), &size, sizeof (size));
        d[headerSize] = status;
        d[headerSize + 1] = controller;
        d[headerSize + 2] = value;
        ++count;
    }

    /** Puts what was gathered into `midi` after its events at sample 0, and starts over. */
    void insertInto (juce::MidiBuffer& midi) noexcept
    {
        if (count == 0)
            return;
        int offset = 0;
        for (const auto meta : midi)
        {
            if (meta.samplePosition > 0)
                break;
            offset += headerSize + meta.numBytes;
        }
        midi.data.insertArray (offset, bytes.data(), count * entrySize);
        count = 0;
    }

private:
    static constexpr int headerSize = (int) (sizeof (juce::int32) + sizeof (juce::uint16));
    static constexpr int entrySize = headerSize + 3;

    std::array<uint8_t, (size_t) (maxMessages* entrySize)> bytes;
    int count = 0;
};
