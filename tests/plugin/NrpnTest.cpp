/*
 * Checks what the processor transmits as NRPN, byte for byte, through the host's MIDI buffer and
 * through a USB port. A test edits values or names on the processor, runs a block or a timer tick,
 * and inspects the messages that come out. What goes out is the difference between the current
 * values and those last sent, so repeated edits merge and a block with nothing new is empty. A
 * change carries a single controller 98 message, which makes that controller the unit for
 * counting. A block or a tick takes at most 24 changes and leaves the rest for the next.
 */
#include "support/AllocationCounter.h"
#include "support/ProcessorFixture.h"
#include "support/SimulatedSynth.h"
#include "synth/Nrpn.h"

using Bytes = std::vector<std::vector<uint8_t>>;

TEST (NrpnMessage, NarrowAndWideForms)
{
    Bytes sent;
    const auto sender = [&sent] (uint8_t s, uint8_t c, uint8_t v) { sent.push_back ({ s, c, v }); };
    // The wide form splits the value into 7-bit halves: 200 = 1 * 128 + 72, so controller 6
    // carries 1 and controller 38 carries 72 (0x48). Number 43 fits in the low half, so controller
    // 99 carries 0.
    mm2::nrpn (1, 43, 200, true, sender);
    // The narrow form leaves controller 38 out. Channels count from 1 here, so 16 gives status
    // 0xBF, and 16383 is the largest 14-bit number, 127 in both halves.
    mm2::nrpn (16, 16383, 5, false, sender);
    EXPECT_EQ (sent,
               (Bytes { { 0xB0, 99, 0 },
                        { 0xB0, 98, 0x2B },
                        { 0xB0, 6, 1 },
                        { 0xB0, 38, 0x48 },
                        { 0xBF, 99, 0x7F },
                        { 0xBF, 98, 0x7F },
                        { 0xBF, 6, 5 } }));
}

using Transmission = ProcessorFixture;

TEST_F (Transmission, SendsOneChangeWithTheExactBytes)
{
    proc->setValue (0, index ("cut"), 200);
    EXPECT_EQ (messages (runBlock()),
               (Bytes { { 0xB0, 99, 0 }, { 0xB0, 98, 0x2B }, { 0xB0, 6, 1 }, { 0xB0, 38, 0x48 } }));
    proc->setValue (0, index ("res"), 5);
    EXPECT_EQ (messages (runBlock()), (Bytes { { 0xB0, 99, 0 }, { 0xB0, 98, 0x2C }, { 0xB0, 6, 5 } }));
    // Both edits now count as sent, so another block has no difference to transmit.
    EXPECT_TRUE (runBlock().isEmpty());
}

TEST_F (Transmission, PartsUseTheBaseChannelAndTheNextCappedAt16)
{
    const struct
    {
        int base, part, status;
    } cases[] = { { 0, 1, 0xB1 }, { 15, 0, 0xBF }, { 15, 1, 0xBF }, { 9, 1, 0xBA } };
    // The base channel counts from 0 and part B takes the one after it: base 9 gives channel index
    // 10, status 0xBA. From base 15 there is no next channel, so both parts share 0xBF.
    for (const auto& c : cases)
    {
        proc->setChannel (c.base);
        // Stepping from the current value guarantees a difference each time, even for part B,
        // which comes up in three of the cases. The three messages are then this one narrow row,
        // so changing the channel sends nothing by itself.
        proc->setValue (c.part, index ("res"), proc->getValue (c.part, index ("res")) + 1);
        const auto out = messages (runBlock());
        ASSERT_EQ (out.size(), 3u);
        for (const auto& m : out)
            EXPECT_EQ (m[0], c.status) << c.base << "/" << c.part;
    }
}

TEST_F (Transmission, NameGoesOutPaddedAndCutToEightCharacters)
{
    proc->setPartName (0, "Bass");
    auto out = messages (runBlock());
    ASSERT_EQ (out.size(), 24u);
    const int expected[] = { 66, 97, 115, 115, 32, 32, 32, 32 };
    // Character k takes three messages: the middle one holds its NRPN number, 1 to 8, and the last
    // its character code. "Bass" fills four places and the other four go out as spaces (32), which
    // overwrite whatever longer name was there.
    for (int k = 0; k < 8; ++k)
    {
        EXPECT_EQ (out[(size_t) k * 3 + 1][2], k + 1);
        EXPECT_EQ (out[(size_t) k * 3 + 2][2], expected[k]);
    }

    proc->setPartName (1, juce::String::fromUTF8 ("Longer than eight \xc3\xa9"));
    out = messages (runBlock());
    ASSERT_EQ (out.size(), 24u);
    EXPECT_EQ (out[0][0], 0xB1);
    EXPECT_EQ (out[2][2], 'L');
    EXPECT_EQ (out[23][2], 't'); // only "Longer t" goes out
}

TEST_F (Transmission, AtMost24ChangesPerBlockWithNamesOutsideTheBudget)
{
    proc->setPartName (1, "Named");
    // Each row jumps to the end of its range where it is not already, so all 30 edits are real
    // changes, spread over both parts.
    for (int i = 0; i < 30; ++i)
    {
        const auto& d = mm2::params()[(size_t) i];
        proc->setValue (i % 2, i, proc->getValue (i % 2, i) == mm2::lowOf (d) ? mm2::highOf (d) : mm2::lowOf (d));
    }
    int changes = 0, names = 0;
    // Numbers 1 to 8 belong to the name characters, which precede the rows. Once eight have been
    // counted, a later match counts as a row change.
    for (const auto& m : messages (runBlock()))
        if (m[1] == 98)
            (m[2] >= 1 && m[2] <= 8 && names < 8 ? names : changes)++;
    EXPECT_EQ (changes, 24);
    EXPECT_EQ (names, 8);
    changes = 0;
    for (const auto& m : messages (runBlock()))
        changes += m[1] == 98 ? 1 : 0;
    // The 6 rows over the limit (30 - 24) follow in the next block, and the name is not repeated.
    EXPECT_EQ (changes, 6);
}

TEST_F (Transmission, CoalescesAndVisitsPartABeforeB)
{
    proc->setValue (1, index ("cat"), 1);
    proc->setValue (0, index ("c7"), 3);
    proc->setValue (0, index ("res"), 1);
    proc->setValue (0, index ("res"), 2);
    proc->setValue (0, index ("res"), 3);
    proc->setValue (0, index ("ffm"), 9);
    proc->setValue (0, index ("ffm"), 0); // changed and changed back: nothing to send
    // Three rows of three messages remain, so change n starts at index 3n: its number is at 3n + 1
    // and its value at 3n + 2. Number 187 needs both halves, and its low one is 187 - 128 = 59.
    const auto out = messages (runBlock());
    ASSERT_EQ (out.size(), 9u);
    EXPECT_EQ (out[1][2], 44); // res first (catalogue order)
    EXPECT_EQ (out[2][2], 3); // with its latest value
    EXPECT_EQ (out[4][2], 187 & 0x7F); // then c7
    EXPECT_EQ (out[6][0], 0xB1); // then part B's cat
}

TEST_F (Transmission, Firmware2OnlyRowIsNeverSentUnderFirmware3)
{
    proc->setValue (0, index ("fcv"), 2);
    EXPECT_TRUE (runBlock().isEmpty());
    // The edit is kept in the parameter even though it is not transmitted.
    EXPECT_EQ (proc->getValue (0, index ("fcv")), 2);
}

TEST_F (Transmission, HostEventsPassThroughWithNrpnAddedAtTheStart)
{
    juce::MidiBuffer in;
    in.addEvent (juce::MidiMessage::noteOn (1, 60, (uint8_t) 100), 10);
    in.addEvent (juce::MidiMessage::noteOff (1, 60), 40);
    proc->setValue (0, index ("res"), 7);
    const auto out = runBlock (in);
    std::vector<int> positions;
    for (const auto meta : out)
        positions.push_back (meta.samplePosition);
    // The three messages of the narrow `res` change sit at sample 0, ahead of the host's notes,
    // which keep their own positions.
    EXPECT_EQ (positions, (std::vector<int> { 0, 0, 0, 10, 40 }));
    EXPECT_EQ (messages (out)[3], (std::vector<uint8_t> { 0x90, 60, 100 }));
}

TEST_F (Transmission, UsbRouteIsIdleInHostModeAndHostRouteIsIdleInUsbMode)
{
    proc->setValue (0, index ("res"), 9);
    proc->setRoute (1); // USB route selected but no port: nothing goes anywhere and nothing is lost
    // Calling the timer callback directly stands for one tick of the USB route. Neither it nor the
    // block may mark the change as sent, or switching back to the host would find nothing left to
    // send.
    proc->link().hiResTimerCallback();
    EXPECT_TRUE (runBlock().isEmpty());
    proc->setRoute (0);
    EXPECT_EQ (messages (runBlock()).size(), 3u);
}

TEST_F (Transmission, AnIdleBusyOrFlushingBlockNeitherAllocatesNorFrees)
{
    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer midi;
    midi.ensureSize (8192); // hosts hand over a buffer that keeps its storage between blocks
    proc->setPartName (0, "Warm");
    for (int i = 0; i < 24; ++i)
        proc->setValue (0, i + 8, mm2::highOf (mm2::params()[(size_t) i + 8]));
    // This block runs uncounted with a name and a full budget of 24 changes, so storage that grows
    // on first use stays out of the measurements below.
    proc->processBlock (audio, midi);
    midi.clear();

    // The counter covers only the processBlock call. Reading the messages back allocates, so that
    // happens after the counts are taken.
    const auto blockCosts = [&] {
        const AllocationCounter counter;
        proc->processBlock (audio, midi);
        return std::make_pair (counter.count(), counter.frees());
    };

    EXPECT_EQ (blockCosts(), std::make_pair (0L, 0L)) << "idle";
    EXPECT_TRUE (midi.isEmpty());

    proc->setPartName (1, "Busy");
    for (int i = 0; i < 30; ++i)
        proc->setValue (1, i + 40, mm2::lowOf (mm2::params()[(size_t) i + 40]) + 1);
    EXPECT_EQ (blockCosts(), std::make_pair (0L, 0L)) << "busy";
    int numbers = 0;
    for (const auto& m : messages (midi))
        numbers += m[1] == 98 ? 1 : 0;
    EXPECT_EQ (numbers, 24 + 8); // the budget, plus the name outside it

    // Two whole dumps queued for the host: handing them over must not destroy them on this thread.
    midi.clear();
    proc->sendProgram (0);
    proc->sendProgram (1);
    EXPECT_EQ (blockCosts(), std::make_pair (0L, 0L)) << "flush";
    int dumps = 0;
    // Whole dumps are recognised by their 216 bytes, so short messages in the same block do not
    // disturb the count.
    for (const auto& m : messages (midi))
        dumps += m.size() == 216 ? 1 : 0;
    EXPECT_EQ (dumps, 2);
}

// Starts the processor with a synthesizer among its devices, so the port is open and the USB route
// selected before a test begins.
class UsbTransmission : public ProcessorFixture
{
protected:
    UsbTransmission() : ProcessorFixture (VirtualDevices::withSynth()) {}
};

TEST_F (UsbTransmission, OpensTheSynthesizerPortAndSendsEvery3Ms)
{
    EXPECT_EQ (proc->route(), 1);
    ASSERT_NE (devices->lastOutput, nullptr);
    SimulatedSynth synth;
    devices->lastOutput->sink = [&synth] (const juce::MidiMessage& m) { synth.receive (m); };

    proc->setValue (1, index ("cut"), 17);
    proc->setPartName (1, "Usb");
    // The tick runs on its own timer thread, so the test polls for the name, giving up after about
    // a second (500 waits of 2 ms).
    for (int i = 0; i < 500 && synth.program (1).name != "Usb"; ++i)
        juce::Thread::sleep (2);
    EXPECT_EQ (synth.program (1).name, "Usb");
    EXPECT_EQ (synth.program (1).get ("cut"), 17);
    EXPECT_TRUE (runBlock().isEmpty()); // nothing on the host route meanwhile
}

TEST_F (UsbTransmission, OneTickSendsAtMost24Changes)
{
    // With the real timer stopped, the two manual callbacks are the only ticks. A background tick
    // could otherwise take some of the 30 changes before they are counted.
    proc->link().stopTick();
    for (int i = 0; i < 30; ++i)
        proc->setValue (0, i,
                        mm2::highOf (mm2::params()[(size_t) i]) == proc->getValue (0, i)
                            ? mm2::lowOf (mm2::params()[(size_t) i])
                            : mm2::highOf (mm2::params()[(size_t) i]));
    // Empties the record of sent messages so that the count starts with the tick below.
    devices->lastOutput->takeSent();
    proc->link().hiResTimerCallback();
    auto count = [] (const std::vector<juce::MidiMessage>& ms) {
        return std::count_if (ms.begin(), ms.end(), [] (const auto& m) { return m.getControllerNumber() == 98; });
    };
    EXPECT_EQ (count (devices->lastOutput->takeSent()), 24);
    proc->link().hiResTimerCallback();
    EXPECT_EQ (count (devices->lastOutput->takeSent()), 6);
}

TEST_F (Transmission, SimulatedSynthEndsWithTheProcessorsPrograms)
{
    // Synthesizer and processor must agree on the base channel, counted from 0 in setChannel.
    SimulatedSynth synth (4);
    proc->setChannel (4);
    editRandomly (synth, mm2::numParams - 1); // fcv never travels under firmware 3

    for (int p = 0; p < 2; ++p)
    {
        auto expected = proc->program (p);
        auto got = synth.program (p);
        // The last row is `fcv`, which is not transmitted, so it is dropped from both sides before
        // comparing.
        expected.values.pop_back();
        got.values.pop_back();
        EXPECT_EQ (got.values, expected.values) << p;
        EXPECT_EQ (got.name, expected.name) << p;
    }
}
