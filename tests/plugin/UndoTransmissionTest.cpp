/*
 * Checks that undo and redo reach the synthesizer over the USB output and leave it holding the
 * processor's program. Messages sent to the virtual output go through its sink into the simulated
 * synthesizer, and synthCatchesUp compares the two sides until they match. One test stops the
 * timer and ticks by hand so that it can count messages; the other leaves the timer running
 * against random edits, undo, redo and Compare.
 */
#include "support/ProcessorFixture.h"
#include "support/SimulatedSynth.h"
#include "synth/Randomizer.h"

#include <algorithm>

namespace
{
/** A processor on the synthesizer's USB port with its 3 ms timer really running. */
class UndoOverUsb : public ProcessorFixture
{
protected:
    UndoOverUsb() : ProcessorFixture (VirtualDevices::withSynth())
    {
        // Both sides start equal, so any later difference comes from an edit that has not arrived
        // yet.
        synth.setProgram (0, proc->program (0));
        synth.setProgram (1, proc->program (1));
        devices->lastOutput->sink = [this] (const juce::MidiMessage& m) { synth.receive (m); };
    }

    /** Waits until the timer thread has brought the synthesizer's part to the processor's program. */
    bool synthCatchesUp (int p)
    {
        // Gives up after 500 tries: about a second of sleeping with the real timer, or 500 ticks
        // by hand.
        for (int i = 0; i < 500; ++i)
        {
            auto want = proc->program (p), got = synth.program (p);
            want.values.pop_back(); // no firmware-3 NRPN carries the firmware-2 filter character
            got.values.pop_back();
            if (got.values == want.values && got.name == want.name)
                return true;
            // With the timer stopped nothing else sends, so the loop has to tick itself; sleeping
            // would only run out the tries.
            if (byHand)
                proc->link().hiResTimerCallback();
            else
                juce::Thread::sleep (2);
        }
        return false;
    }

    static int dumps (const std::vector<juce::MidiMessage>& sent)
    {
        return (int) std::count_if (sent.begin(), sent.end(), [] (const auto& m) { return m.isSysEx(); });
    }
    // Controller 98 is the low byte of an NRPN number, so a change counts once however many
    // controller messages it takes.
    static int nrpns (const std::vector<juce::MidiMessage>& sent)
    {
        return (int) std::count_if (sent.begin(), sent.end(),
                                    [] (const auto& m) { return m.getControllerNumber() == 98; });
    }

    SimulatedSynth synth;
    bool byHand = false;
};
} // namespace

TEST_F (UndoOverUsb, ManyRowsGoAsOneDumpAFewAsNrpn)
{
    // Ticks by hand, so that every message on the port is counted.
    proc->link().stopTick();
    byHand = true;
    juce::Random random (99);
    auto other = mm2::randomize (proc->program (0), 1.0f, random);
    other.name = "Other";
    proc->loadProgram (0, other, false);
    ASSERT_TRUE (synthCatchesUp (0));
    // Discards the messages of the load, so that the counts below cover the undo alone.
    devices->lastOutput->takeSent();

    ASSERT_TRUE (proc->history().undo (0));
    ASSERT_TRUE (synthCatchesUp (0));
    auto sent = devices->lastOutput->takeSent();
    EXPECT_EQ (dumps (sent), 1);
    EXPECT_EQ (nrpns (sent), 0);

    ASSERT_TRUE (proc->history().redo (0));
    ASSERT_TRUE (synthCatchesUp (0));
    EXPECT_EQ (synth.program (0).name, "Other");

    // A single changed row: undoing it must cost one NRPN and no dump.
    proc->setValue (0, index ("cut"), 7);
    ASSERT_TRUE (synthCatchesUp (0));
    devices->lastOutput->takeSent();
    ASSERT_TRUE (proc->history().undo (0));
    ASSERT_TRUE (synthCatchesUp (0));
    sent = devices->lastOutput->takeSent();
    EXPECT_EQ (dumps (sent), 0);
    EXPECT_EQ (nrpns (sent), 1);
}

TEST_F (UndoOverUsb, UndoingAndRedoingWhileTheTimerSendsEndsInAgreement)
{
    juce::Random random (5);
    for (int i = 0; i < 300; ++i)
    {
        const auto p = random.nextInt (2);
        // Leaves out the last row, the one synthCatchesUp drops from its comparison because no
        // firmware-3 message carries it.
        const auto row = random.nextInt (mm2::numParams - 1);
        const auto& d = mm2::params()[(size_t) row];
        switch (random.nextInt (4))
        {
            case 0:
                proc->history().undo (p);
                break;
            case 1:
                proc->history().redo (p);
                break;
            // Two of the four draws land here, so about half the steps are edits and a quarter
            // each undo and redo.
            default:
                proc->setValue (p, row, mm2::lowOf (d) + random.nextInt (mm2::highOf (d) - mm2::lowOf (d) + 1));
        }
        if (i % 50 == 0)
            proc->history().toggleCompare (p);
    }
    // The loop never waits for the synthesizer, so a tick can fall between or during changes; only
    // the end state has to agree.
    EXPECT_TRUE (synthCatchesUp (0));
    EXPECT_TRUE (synthCatchesUp (1));
}
