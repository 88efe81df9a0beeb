#include "support/ProcessorFixture.h"
#include "support/SimulatedSynth.h"

namespace juce
{
// JUCE's own message pump step (the test binary may not run modal loops).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
/** Runs the message loop until the condition holds; the milliseconds it took, or -1 past the limit. */
int pumpUntil (const std::function<bool()>& condition, int limitMs)
{
    const auto start = juce::Time::getMillisecondCounter();
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() - start >= (juce::uint32) limitMs)
            return -1;
        while (juce::dispatchNextMessageOnSystemQueue (true))
        {}
        juce::Thread::sleep (5);
    }
    return (int) (juce::Time::getMillisecondCounter() - start);
}

std::vector<int> carried (mm2::Program p)
{
    p.values.pop_back();
    return p.values;
}
} // namespace

/** A processor on a USB synthesizer whose cable gets pulled and plugged back. */
class PortsComeAndGo : public ProcessorFixture
{
protected:
    PortsComeAndGo() : ProcessorFixture (VirtualDevices::withSynth())
    {
        const auto sink = [this] (const juce::MidiMessage& m) {
            if (m.isSysEx())
                sysex.emplace_back (m.getRawData(), m.getRawData() + m.getRawDataSize());
            synth.receive (m);
        };
        devices->outputSink = sink; // the ports opened again when the device returns
        devices->lastOutput->sink = sink;
    }
    // The processor goes first: its tick must not send to a synthesizer already gone.
    ~PortsComeAndGo() override { proc.reset(); }

    SimulatedSynth synth;
    std::vector<std::vector<uint8_t>> sysex;
};

TEST_F (PortsComeAndGo, AnUnpluggedDeviceIsNoticedEditsWaitAndGoOutOnceWhenItReturns)
{
    ASSERT_EQ (proc->route(), 1);
    ASSERT_TRUE (proc->link().tickRunning());
    synth.setProgram (0, proc->program (0));
    synth.setProgram (1, proc->program (1));

    devices->unplug();
    const auto noticed = pumpUntil ([this] { return proc->link().disconnected(); }, 2000);
    ASSERT_GE (noticed, 0) << "noticed within 2 s";
    EXPECT_EQ (proc->status(), "MicroMonsta 2 disconnected");
    EXPECT_FALSE (proc->hasUsbOutput());
    EXPECT_FALSE (proc->link().tickRunning()) << "no port: the 3 ms tick rests";
    EXPECT_EQ (proc->route(), 1) << "the chosen route stays";

    // Edits made meanwhile: one row twice, rows of both parts, in an order the scan does not follow.
    const int rows[] = { 40, 3, 40, 17, 2 };
    for (size_t k = 0; k < std::size (rows); ++k)
    {
        // The next value up, wrapping: row 40 ends two steps from where it was.
        const auto& d = mm2::params()[(size_t) rows[k]];
        const auto range = mm2::highOf (d) - mm2::lowOf (d) + 1;
        ASSERT_GE (range, 3);
        const auto part = rows[k] == 40 ? 0 : (int) k % 2;
        const auto now = proc->getValue (part, rows[k]);
        proc->setValue (part, rows[k], mm2::lowOf (d) + (now - mm2::lowOf (d) + 1) % range);
    }
    runBlock(); // the host's audio keeps running: nothing goes out there either on the USB route
    pumpUntil ([] { return false; }, 300);
    EXPECT_EQ (synth.nrpnCount(), 0);

    devices->plugIn();
    const auto back = pumpUntil ([this] { return proc->status() == "Reconnected"; }, 2000);
    ASSERT_GE (back, 0) << "reopened within 2 s";
    EXPECT_TRUE (proc->hasUsbOutput());
    EXPECT_TRUE (proc->link().tickRunning());
    EXPECT_FALSE (proc->link().disconnected());
    ASSERT_GE (pumpUntil ([this] { return synth.nrpnCount() >= 4; }, 1000), 0);
    pumpUntil ([] { return false; }, 50);

    EXPECT_EQ (synth.nrpnCount(), 4) << "four rows changed, each sent once";
    for (int p = 0; p < 2; ++p)
        EXPECT_EQ (carried (synth.program (p)), carried (proc->program (p))) << p;
    EXPECT_TRUE (sysex.empty()) << "the parts are not pushed again unless asked for";
}

TEST_F (PortsComeAndGo, BothPartsGoOutOnReturnWhenTheUserChoseSo)
{
    EXPECT_FALSE (proc->pushOnReconnect()) << "off by default";
    proc->setPushOnReconnect (true);
    devices->unplug();
    proc->link().checkDevices();
    ASSERT_TRUE (proc->link().disconnected());
    devices->plugIn();
    proc->link().checkDevices();
    EXPECT_EQ (proc->status(), "Reconnected");
    ASSERT_EQ (sysex.size(), 2u);
    EXPECT_EQ (sysex[0][6], 1);
    EXPECT_EQ (sysex[1][6], 2);

    // The choice is kept with the project.
    juce::MemoryBlock state;
    proc->getStateInformation (state);
    KorvidProcessor other (VirtualDevices::empty());
    other.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_TRUE (other.pushOnReconnect());
}

TEST_F (PortsComeAndGo, ABankSendWaitsWhileTheDeviceIsGoneAndResumesWithoutRepeats)
{
    std::vector<std::vector<uint8_t>> bank;
    for (int k = 0; k < 4; ++k)
    {
        auto p = mm2::scratchProgram();
        p.name = "Bank" + juce::String (k);
        const auto d = p.toSysEx (3);
        bank.emplace_back (d.begin(), d.end());
    }
    proc->link().sendBank (bank);
    ASSERT_EQ (sysex.size(), 1u);

    devices->unplug();
    proc->link().checkDevices();
    for (int t = 0; t < 6; ++t)
        proc->link().timerCallback();
    EXPECT_EQ (sysex.size(), 1u);
    EXPECT_EQ (proc->status(), "MicroMonsta 2 disconnected");

    devices->plugIn();
    proc->link().checkDevices();
    for (int t = 0; t < 6; ++t)
        proc->link().timerCallback();
    EXPECT_EQ (sysex, bank) << "every dump once, in order";
    EXPECT_EQ (synth.stored(), bank);
    EXPECT_EQ (proc->status(), "Bank sent: 4 programs");
}

TEST_F (PortsComeAndGo, ADumpOfABankIsNeverSentIntoADeviceThatHasJustGone)
{
    std::vector<std::vector<uint8_t>> bank;
    for (int k = 0; k < 3; ++k)
    {
        auto p = mm2::scratchProgram();
        p.name = "Gone" + juce::String (k);
        const auto d = p.toSysEx (3);
        bank.emplace_back (d.begin(), d.end());
    }
    // Whichever tick of the once-a-second poll the device leaves on, the next dump does not go out into it.
    for (int phase = 0; phase < SynthLink::pollEveryTicks; ++phase)
    {
        sysex.clear();
        for (int t = 0; t < phase; ++t)
            proc->link().timerCallback();
        proc->link().sendBank (bank);
        ASSERT_EQ (sysex.size(), 1u);
        devices->unplug();
        proc->link().timerCallback();
        EXPECT_EQ (sysex.size(), 1u) << "phase " << phase;
        EXPECT_EQ (proc->status(), "MicroMonsta 2 disconnected");
        devices->plugIn();
        for (int t = 0; t < 4; ++t)
            proc->link().timerCallback();
        EXPECT_EQ (sysex, bank) << "phase " << phase;
    }
}

TEST_F (PortsComeAndGo, TheDeviceListIsReadOncePerSecondOnUsbAndNeverOnTheHostRoute)
{
    const auto before = devices->outputListings.load();
    for (int t = 0; t < 10; ++t) // five seconds of the 500 ms timer
        proc->link().timerCallback();
    EXPECT_EQ (devices->outputListings.load() - before, 10 / SynthLink::pollEveryTicks);

    proc->setRoute (0);
    devices->unplug();
    const auto hostBefore = devices->outputListings.load();
    for (int t = 0; t < 10; ++t)
        proc->link().timerCallback();
    EXPECT_EQ (devices->outputListings.load(), hostBefore);
    EXPECT_FALSE (proc->link().disconnected());
    EXPECT_NE (proc->status(), "MicroMonsta 2 disconnected");
}
