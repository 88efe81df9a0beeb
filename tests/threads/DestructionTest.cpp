#include "LinkThreads.h"

#include <gtest/gtest.h>

// An instance closed by the host in the middle of everything: dumps queued on both intakes, a bank half
// sent, an update posted but not yet run, and the synthesizer still sending.
TEST (Destruction, WithWorkInFlightEndsCleanly)
{
    auto devices = VirtualDevices::withSynth();
    const auto dump = threads::seededProgram (3).toSysEx (3);
    threads::UsbCable cable (*devices);
    std::atomic<bool> quit { false };
    std::thread synthSends ([&] {
        while (! quit.load())
        {
            cable.send (juce::MidiMessage (dump.data(), 216));
            std::this_thread::sleep_for (std::chrono::microseconds (300));
        }
    });

    for (int round = 0; round < 30; ++round)
    {
        auto proc = std::make_unique<KorvidProcessor> (devices);
        proc->link().awaitFetch (0);
        {
            threads::AudioThread audio (*proc);
            audio.feed = [&dump] (juce::MidiBuffer& midi, int block) {
                if (block < 3)
                    midi.addEvent (dump.data(), 216, 0);
            };
            audio.start();

            std::vector<std::vector<uint8_t>> bank (5, std::vector<uint8_t> (dump.begin(), dump.end()));
            proc->sendBank (std::move (bank));
            proc->setValue (round % 2, round, 1); // an edit on its way through the tick
            std::this_thread::sleep_for (std::chrono::milliseconds (3 + round % 5));
            // The host stops the audio thread before it lets an instance go.
        }
        proc.reset();
    }
    quit = true;
    synthSends.join();
    cable.flush();
    threads::pump (50); // updates posted by the dead instances must find nothing to call

    EXPECT_GT (cable.deliveredDumps.load(), 30); // the instances really were receiving
    EXPECT_FALSE (devices->deliver (juce::MidiMessage (dump.data(), 216))); // and no port outlived them
}
