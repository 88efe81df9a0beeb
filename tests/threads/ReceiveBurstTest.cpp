#include "LinkThreads.h"
#include "store/Library.h"

#include <gtest/gtest.h>

namespace
{
/** The receiving bank of a processor with the librarian shown, emptied first and emptied again after. */
class ReceiveBurst : public ::testing::Test
{
protected:
    ReceiveBurst()
    {
        library.banks[bank].name = "Burst";
        library.banks[bank].programs.clear();
        library.receiveBank = bank;
        proc.setLibrarianShown (true);
    }

    ~ReceiveBurst() override
    {
        library.receiveBank = -1;
        library.banks[bank].programs.clear();
        library.saveBanks();
    }

    static constexpr int bank = 2;
    std::shared_ptr<VirtualDevices> devices = VirtualDevices::withSynth();
    KorvidProcessor proc { devices };
    Library& library = proc.library();
};
} // namespace

// A synthesizer sending a bank is faster than a busy message thread: every dump must still arrive.
TEST_F (ReceiveBurst, FiveHundredDumpsWhileTheMessageThreadIsHeldAreAllStored)
{
    threads::UsbCable cable (*devices);
    const auto writesBefore = library.settingsStore().writes();
    for (int i = 0; i < 500; ++i)
    {
        auto p = mm2::scratchProgram();
        p.name = "B" + juce::String (i).paddedLeft ('0', 3);
        cable.send (juce::MidiMessage (p.toSysEx (3).data(), 216));
    }
    std::this_thread::sleep_for (std::chrono::seconds (2)); // the message thread is held meanwhile
    cable.flush();
    threads::pump (300);

    const auto& stored = library.banks[bank].programs;
    EXPECT_EQ (cable.deliveredDumps.load(), 500);
    EXPECT_EQ (stored.size(), 500u) << proc.lostDumps() << " lost, status: " << proc.status();
    EXPECT_EQ (proc.lostDumps(), 0);
    EXPECT_EQ (proc.status(), "Program received into Burst");
    // All 500 waited for the one update that followed the held thread: stored with one save, not 500.
    EXPECT_EQ (library.settingsStore().writes() - writesBefore, 1);
    for (size_t i = 0; i < stored.size(); ++i)
        ASSERT_EQ (stored[i].name(), "B" + juce::String ((int) i).paddedLeft ('0', 3)); // arrival order

    // What the settings file now holds, read back as the next session would.
    Library reread (Library::settingsFile());
    EXPECT_EQ (reread.banks[bank].programs.size(), 500u);
}

// The audio thread's intake has a fixed size: what it cannot hold is lost, and the user is told.
TEST_F (ReceiveBurst, DumpsLostOnTheAudioThreadAreReportedNotHidden)
{
    juce::AudioBuffer<float> audio (2, 64);
    const auto dump = mm2::scratchProgram().toSysEx (3);
    juce::MidiBuffer midi;
    for (int i = 0; i < DumpFifo::maxDumps + 8; ++i)
        midi.addEvent (dump.data(), 216, i);
    proc.processBlock (audio, midi);
    threads::pump (100);

    EXPECT_EQ (library.banks[bank].programs.size(), (size_t) DumpFifo::maxDumps);
    EXPECT_EQ (proc.status(), "8 programs lost: receiving too fast");
}
