/*
 * Compares BlockMidi, which gathers short messages and inserts them at sample 0 in one go, with a
 * plain MidiBuffer filled through addEvent. Both buffers begin with the same events and get the
 * same messages, and must then match byte for byte.
 */
#include "link/BlockMidi.h"

#include <gtest/gtest.h>

namespace
{
// The raw storage includes JUCE's time stamp and length for each event, so a difference in layout
// shows up as well as one in the messages.
std::vector<uint8_t> raw (const juce::MidiBuffer& midi)
{
    return { midi.data.begin(), midi.data.end() };
}
} // namespace

// The one insertion must leave the buffer exactly as addEvent at sample 0 would, whatever the host's
// buffer held already: this also notices a JUCE whose buffer layout differs from the one written here.
TEST (BlockMidi, GivesTheBufferAddEventWouldGive)
{
    const uint8_t noteOn[] = { 0x90, 60, 100 };
    const uint8_t sysex[] = { 0xF0, 0x00, 0x21, 0x22, 0x4D, 0x02, 0x41, 0xF7 };
    const uint8_t noteOff[] = { 0x80, 60, 0 };
    const struct
    {
        const char* what;
        std::vector<std::pair<std::vector<uint8_t>, int>> before;
        int messages;
    } cases[] = {
        { "an empty buffer, one message", {}, 1 },
        { "an empty buffer, a full block of edits", {}, 144 },
        { "more than one gathering holds", {}, BlockMidi::maxMessages * 2 + 7 },
        { "events at 0 and later",
          { { { noteOn, noteOn + 3 }, 0 }, { { sysex, sysex + 8 }, 0 }, { { noteOff, noteOff + 3 }, 17 } },
          40 },
        { "only later events", { { { noteOff, noteOff + 3 }, 1 }, { { noteOn, noteOn + 3 }, 63 } }, 5 },
    };
    for (const auto& c : cases)
    {
        // Events already at sample 0 must stay ahead of the new messages and later events must
        // follow them, since addEvent places an event after those with the same time.
        juce::MidiBuffer expected, actual;
        for (const auto& [bytes, time] : c.before)
        {
            expected.addEvent (bytes.data(), (int) bytes.size(), time);
            actual.addEvent (bytes.data(), (int) bytes.size(), time);
        }
        BlockMidi gathered;
        for (int m = 0; m < c.messages; ++m)
        {
            // Varies all three bytes, so a swapped or lost message is noticed: m = 20 gives 0xB4,
            // 20 and 140 % 128 = 12.
            const uint8_t cc[] = { (uint8_t) (0xB0 | (m % 16)), (uint8_t) (m % 128), (uint8_t) ((m * 7) % 128) };
            expected.addEvent (cc, 3, 0);
            gathered.add (actual, cc[0], cc[1], cc[2]);
        }
        // Needed after the loop to bring in what is still gathered. add takes the buffer too,
        // since the largest case exceeds what one gathering can hold.
        gathered.insertInto (actual);
        EXPECT_EQ (raw (actual), raw (expected)) << c.what;
        EXPECT_EQ (actual.getNumEvents(), expected.getNumEvents()) << c.what;
    }
}
