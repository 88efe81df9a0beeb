#include "LinkThreads.h"

#include <gtest/gtest.h>

// Reopening a project must not touch the synthesizer when push on load is off, whichever route is
// active and whatever the 3 ms tick and the audio thread are doing meanwhile.
TEST (SilentLoads, NothingLeavesWhileTheTickAndTheAudioThreadRun)
{
    auto devices = VirtualDevices::withSynth();
    std::atomic<int> overUsb { 0 }, overHost { 0 };
    devices->outputSink = [&overUsb] (const juce::MidiMessage& m) { overUsb += threads::fromKorvid (m) ? 1 : 0; };

    // States alternate between the USB route (the tick scans) and the host route (the audio thread does).
    std::vector<juce::MemoryBlock> states;
    for (int s = 0; s < 4; ++s)
        states.push_back (threads::savedState (100 + 10 * s, false, s % 2));
    std::vector<mm2::Program> programs;
    for (int s = 0; s < 3; ++s)
        programs.push_back (threads::seededProgram (500 + s));

    KorvidProcessor proc (devices);
    threads::AudioThread audio (proc);
    audio.out = [&overHost] (const juce::MidiBuffer&, int added) { overHost += added; };
    audio.start();

    int leakyRestores = 0, leakyLoads = 0;
    const auto leaked = [&] { return overUsb.load() + overHost.load(); };
    for (int n = 0; n < 100; ++n)
    {
        const auto before = leaked();
        const auto& state = states[(size_t) n % states.size()];
        proc.setStateInformation (state.getData(), (int) state.getSize());
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
        leakyRestores += leaked() != before ? 1 : 0;
    }
    const auto fromRestores = leaked();

    for (int n = 0; n < 300; ++n)
    {
        const auto before = leaked();
        proc.mode = n % 2;
        proc.loadProgram (n % 2, programs[(size_t) n % programs.size()], true);
        leakyLoads += leaked() != before ? 1 : 0;
    }
    std::this_thread::sleep_for (std::chrono::milliseconds (20));
    audio.stop();

    EXPECT_EQ (fromRestores, 0) << leakyRestores << " of 100 silent restores sent something";
    EXPECT_EQ (leaked() - fromRestores, 0) << leakyLoads << " of 300 silent loads sent something";
    EXPECT_GT (audio.blocks(), 100); // the audio thread really ran alongside
}
