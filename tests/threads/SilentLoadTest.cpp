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
        proc.setRoute (n % 2);
        proc.loadProgram (n % 2, programs[(size_t) n % programs.size()], true);
        leakyLoads += leaked() != before ? 1 : 0;
    }
    std::this_thread::sleep_for (std::chrono::milliseconds (20));
    audio.stop();

    EXPECT_EQ (fromRestores, 0) << leakyRestores << " of 100 silent restores sent something";
    EXPECT_EQ (leaked() - fromRestores, 0) << leakyLoads << " of 300 silent loads sent something";
    EXPECT_GT (audio.blocks(), 100); // the audio thread really ran alongside
}

// Edits that a closed port held back belong to the programs a restore replaces: the restore opens the
// port again (the tick starts) before it loads the parts, and must not let those edits out meanwhile.
TEST (SilentLoads, EditsHeldBackByAClosedPortStayBehindWhenARestoreReopensIt)
{
    auto devices = VirtualDevices::withSynth();
    std::atomic<int> sent { 0 };
    devices->outputSink = [&sent] (const juce::MidiMessage& m) { sent += threads::fromKorvid (m) ? 1 : 0; };
    const auto state = threads::savedState (300, false, 1); // automatic ports, USB route

    KorvidProcessor proc (devices);
    int leakyRestores = 0;
    for (int n = 0; n < 20; ++n)
    {
        proc.setOutPort ("none");
        proc.openPorts();
        for (int i = 0; i < 60; ++i)
        {
            const auto& d = mm2::params()[(size_t) i];
            proc.setValue (i % 2, i, mm2::lowOf (d) + (n + i) % (mm2::highOf (d) - mm2::lowOf (d) + 1));
        }
        proc.setPartName (1, "Held" + juce::String (n));

        const auto before = sent.load();
        proc.setStateInformation (state.getData(), (int) state.getSize());
        ASSERT_TRUE (proc.hasUsbOutput());
        std::this_thread::sleep_for (std::chrono::milliseconds (12)); // four ticks at least
        leakyRestores += sent.load() != before ? 1 : 0;
    }
    EXPECT_EQ (leakyRestores, 0) << "of 20 restores";
}
