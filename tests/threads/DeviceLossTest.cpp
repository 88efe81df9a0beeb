/*
 * Runs a processor against virtual devices and a simulated synthesizer through two rounds of
 * unplugging and plugging in. Automation keeps editing throughout, so edits made while the port is
 * closed must be caught up after it reopens. At the end both sides must hold the same values.
 */
#include "LinkThreads.h"
#include "support/SimulatedSynth.h"

#include <gtest/gtest.h>

// The USB device unplugged and plugged back while automation, the audio thread and the 3 ms tick run:
// the message thread notices, closes and reopens the ports; whatever was edited meanwhile arrives.
TEST (DeviceLoss, UnpluggedAndBackWhileEverythingRunsLosesNoEdit)
{
    auto devices = VirtualDevices::withSynth();
    SimulatedSynth synth;
    std::atomic<int> sentWhileGone { 0 };
    // Atomic because the test thread sets it while the sink may be running on another.
    std::atomic<bool> gone { false };
    devices->outputSink = [&] (const juce::MidiMessage& m) {
        if (gone.load())
            ++sentWhileGone;
        synth.receive (m);
    };
    auto proc = std::make_unique<KorvidProcessor> (devices);
    ASSERT_EQ (proc->route(), 1);
    proc->setForward (true);
    // Both sides start equal, so rows that automation never touches also match at the end.
    synth.setProgram (0, proc->program (0));
    synth.setProgram (1, proc->program (1));

    std::atomic<bool> quit { false };
    std::thread automation ([&] {
        juce::Random random (11);
        while (! quit.load())
        {
            // nextInt (numParams - 1) stops short of the last row, the one removed again before
            // the final comparison.
            proc->parameter (random.nextInt (2), random.nextInt (mm2::numParams - 1))
                .setValueNotifyingHost (random.nextFloat());
            std::this_thread::sleep_for (std::chrono::microseconds (300));
        }
    });
    threads::AudioThread audio (*proc);
    audio.feed = [] (juce::MidiBuffer& midi, int block) {
        // Velocity runs from 1 to 100 and never reaches 0, which MIDI reads as a note-off.
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, (uint8_t) (1 + block % 100)), 0);
    };
    audio.start();

    for (int round = 0; round < 2; ++round)
    {
        threads::pump (200);
        devices->unplug();
        const auto start = juce::Time::getMillisecondCounter();
        // Pumping instead of sleeping lets the message thread do the work being waited for.
        while (! proc->link().disconnected() && juce::Time::getMillisecondCounter() - start < 2000)
            threads::pump (10);
        ASSERT_TRUE (proc->link().disconnected()) << "noticed within 2 s";
        // Raised only once the loss is noticed, so messages sent between unplugging and that
        // moment are not counted.
        gone = true;
        EXPECT_FALSE (proc->link().tickRunning());
        threads::pump (300);
        // Cleared before plugging in, or the edits sent on reopening would count as sent while
        // gone.
        gone = false;
        devices->plugIn();
        const auto back = juce::Time::getMillisecondCounter();
        while (proc->link().disconnected() && juce::Time::getMillisecondCounter() - back < 2000)
            threads::pump (10);
        ASSERT_FALSE (proc->link().disconnected()) << "reopened within 2 s";
        EXPECT_TRUE (proc->link().tickRunning());
    }
    // Edits must end first; the last pump then gives the remaining ones time to reach the
    // synthesizer.
    quit = true;
    automation.join();
    audio.stop();
    threads::pump (100);

    EXPECT_EQ (sentWhileGone.load(), 0);
    for (int p = 0; p < 2; ++p)
    {
        auto expected = proc->program (p).values, got = synth.program (p).values;
        expected.pop_back();
        got.pop_back();
        EXPECT_EQ (got, expected) << p;
    }
    proc.reset();
}
