#include "editor/GuiHelpers.h"
#include "support/ProcessorFixture.h"

#include <thread>

// The 3 ms USB tick runs only while there is a USB output to feed; nothing else waits on it.
namespace
{
bool ticking (KorvidProcessor& p)
{
    return p.link().tickRunning();
}

/** Pumps the message loop (timers really run) until `done` holds or a second has passed. */
template <typename Condition>
bool within (Condition done)
{
    for (int i = 0; i < 100 && ! done(); ++i)
        gui::pump (10);
    return done();
}

class UsbTick : public ProcessorFixture
{
protected:
    UsbTick() : ProcessorFixture (VirtualDevices::withSynth()) {}
};
} // namespace

TEST_F (UsbTick, RunsExactlyWhileAUsbOutputIsOpen)
{
    EXPECT_TRUE (ticking (*proc)) << "opened at start";

    struct Step
    {
        const char* outPort;
        bool ticks;
    };
    const Step steps[] = { { "none", false }, { "", true }, { "out-mm2", true }, { "none", false } };
    for (const auto& s : steps)
    {
        proc->setOutPort (s.outPort);
        proc->openPorts();
        EXPECT_EQ (proc->hasUsbOutput(), s.ticks) << s.outPort;
        EXPECT_EQ (ticking (*proc), s.ticks) << s.outPort;
    }

    devices->outputPorts[0].opens = false;
    proc->setOutPort ("");
    proc->openPorts();
    EXPECT_FALSE (ticking (*proc)) << "a port that would not open";

    KorvidProcessor alone (VirtualDevices::empty());
    EXPECT_FALSE (ticking (alone)) << "no synthesizer port, nothing to tick for";
}

TEST_F (UsbTick, EditsReachThePortFromTheRunningTick)
{
    ASSERT_EQ (proc->route(), 1);
    proc->setOutPort ("none");
    proc->openPorts();
    proc->setValue (0, index ("res"), 9); // waits: no port
    proc->setOutPort ("");
    proc->openPorts();

    auto* port = devices->lastOutput;
    std::vector<juce::MidiMessage> sent;
    EXPECT_TRUE (within ([&] {
        for (auto& m : port->takeSent())
            sent.push_back (m);
        return sent.size() >= 3;
    }));
    ASSERT_EQ (sent.size(), 3u);
    EXPECT_EQ (sent[2].getControllerValue(), 9);
}

TEST (UsbTickOff, DumpsFromTheTrackStillArriveWithoutIt)
{
    KorvidProcessor proc (VirtualDevices::empty());
    ASSERT_FALSE (ticking (proc));
    proc.prepareToPlay (48000.0, 64);
    proc.link().awaitFetch (1);

    auto sent = mm2::scratchProgram();
    sent.name = "Track";
    sent.values[(size_t) mm2::indexOf ("cut")] = 77;
    const auto dump = sent.toSysEx (-1);

    // The audio thread takes the dump; the message loop, really running, must pick it up.
    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, 64);
        buffer.clear();
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage (dump.data(), (int) dump.size()), 0);
        proc.processBlock (buffer, midi);
    });
    audio.join();

    EXPECT_TRUE (within ([&] { return proc.getPartName (1) == "Track"; }));
    EXPECT_EQ (proc.getValue (1, mm2::indexOf ("cut")), 77);
}
