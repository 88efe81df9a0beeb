/*
 * Moves part 0 step by step from one seeded random program towards another and feeds what the
 * processor sends to a simulated synthesizer, whose program is then compared with the processor's.
 * One fixture collects the output from audio blocks, the other from a virtual USB port whose timer
 * callback is called by hand. Both copy the processor's programs into the synthesizer before the
 * drag, so later differences come from the drag. A drag runs begin, moveTo as often as wanted,
 * then end, and a drain must follow before the two sides are compared.
 */
#include "plugin/BlendDrag.h"
#include "support/ProcessorFixture.h"
#include "support/SimulatedSynth.h"
#include "synth/WireFormat.h"
#include "synth/Randomizer.h"

#include <algorithm>

// A Blend drag through the processor: its steps reach the synthesizer as edits do, within the scan's budget,
// and the drag is one undo step.
namespace
{
/** Parameter changes (NRPN numbers past the eight of the name; the name goes beside the scan's budget) or
    SysEx messages among `messages`. */
int count (const std::vector<juce::MidiMessage>& messages, bool sysEx)
{
    // The number of an NRPN comes in two halves, controller 99 first, then 98: 99 = 1 and 98 = 2
    // give 1 * 128 + 2 = 130. Counting at 98 counts a change once, whether its value takes one or
    // two more messages. The high half is kept between messages, so the order 99 before 98
    // matters.
    int n = 0, numberHigh = 0;
    for (const auto& msg : messages)
    {
        if (sysEx)
        {
            n += msg.isSysEx() ? 1 : 0;
            continue;
        }
        if (! msg.isController())
            continue;
        if (msg.getControllerNumber() == 99)
            numberHigh = msg.getControllerValue();
        if (msg.getControllerNumber() == 98 && numberHigh * 128 + msg.getControllerValue() > 8)
            ++n;
    }
    return n;
}

int count (const juce::MidiBuffer& midi, bool sysEx)
{
    std::vector<juce::MidiMessage> messages;
    for (const auto m : midi)
        messages.push_back (m.getMessage());
    return count (messages, sysEx);
}

// The seed fixes the result, so a failure can be repeated; the tests use different seeds for the
// two ends of a drag so that there is a way to go.
mm2::Program randomProgram (int seed, const char* name)
{
    juce::Random random (seed);
    auto p = mm2::randomize (mm2::initialProgram(), 1.0f, random);
    p.name = name;
    return p;
}

class BlendOnHostRoute : public ProcessorFixture
{
protected:
    BlendOnHostRoute()
    {
        // It must be a named object: a temporary would be destroyed at the semicolon, before
        // loadProgram runs, and the load could then count as a step in the tests that expect none
        // before the release.
        const ProgramHistory::Untracked starting (proc->history());
        proc->loadProgram (0, randomProgram (1, "First"), true);
        synth.setProgram (0, proc->program (0));
        synth.setProgram (1, proc->program (1));
    }

    // Changes beyond one scan's budget wait for later blocks, so a single block after a large step
    // is not enough to bring the synthesizer level.
    void drain()
    {
        for (int b = 0; b < 40; ++b)
            synth.receive (runBlock());
    }

    SimulatedSynth synth;
};
} // namespace

TEST_F (BlendOnHostRoute, AHundredStepDragKeepsTheScanBudgetAndEndsAsOneStepThatUndoTakesBack)
{
    // A copy, taken before the drag begins, so it still holds the first program when the part has
    // moved on.
    const auto from = proc->program (0);
    const auto to = randomProgram (2, "Second");
    BlendDrag drag (*proc);
    drag.begin (0, to);
    int mostPerBlock = 0, dumps = 0;
    for (int step = 1; step <= 100; ++step)
    {
        drag.moveTo ((float) step / 100.0f);
        const auto now = proc->program (0);
        // Rows with a `values` table are left out; the others must stay between the two ends. The
        // target may be the lower one: from 200 to 50 the bounds are 50 and 200, hence min and
        // max.
        for (int i = 0; i < mm2::numParams; ++i)
            if (mm2::params()[(size_t) i].values == nullptr)
            {
                const auto lo = std::min (from.values[(size_t) i], to.values[(size_t) i]);
                const auto hi = std::max (from.values[(size_t) i], to.values[(size_t) i]);
                EXPECT_TRUE (now.values[(size_t) i] >= lo && now.values[(size_t) i] <= hi)
                    << mm2::params()[(size_t) i].key << " at step " << step;
            }
        const auto out = runBlock();
        synth.receive (out);
        mostPerBlock = std::max (mostPerBlock, count (out, false));
        dumps += count (out, true);
        EXPECT_EQ (proc->history().steps (0).size(), 0) << "no step before the release";
    }
    EXPECT_EQ (proc->program (0).values, to.values) << "at the end of the way the part is the second program";
    EXPECT_EQ (proc->getPartName (0), "Second");
    EXPECT_LE (mostPerBlock, KorvidProcessor::maxChangesPerScan);
    // Without this lower bound the budget check above would also pass if nothing had been sent at
    // all.
    EXPECT_GT (mostPerBlock, 0);
    EXPECT_EQ (dumps, 0) << "the host route carries edits as NRPN only";

    // Going back after a hundred steps must give the exact first program, which fails if rounding
    // from one step carries over into the next.
    drag.moveTo (0.0f);
    EXPECT_EQ (proc->program (0).values, from.values) << "back at the start the part is the first program";
    // Released between the ends, so the undo below has a real change to take back and the
    // synthesizer must follow a mixed program.
    drag.moveTo (0.6f);
    drag.end();
    ASSERT_EQ (proc->history().steps (0).size(), 1);
    EXPECT_EQ (proc->history().steps (0).nextUndo()->title, "Blend");
    drain();
    EXPECT_EQ (synth.program (0).values, proc->program (0).values);
    EXPECT_EQ (synth.program (0).name, proc->getPartName (0));

    ASSERT_TRUE (proc->history().undo (0));
    EXPECT_EQ (proc->program (0).values, from.values);
    EXPECT_EQ (proc->getPartName (0), "First");
    // The undo changes the processor at once, but on this route the synthesizer learns of it
    // through the blocks that follow.
    drain();
    EXPECT_EQ (synth.program (0).values, from.values);
    EXPECT_EQ (synth.program (0).name, "First");
    EXPECT_EQ (proc->program (1).values, synth.program (1).values) << "the other part is not touched";
}

TEST_F (BlendOnHostRoute, UnderFirmware2EveryStepHoldsOnlyFirmware2ValuesAndTheSynthesizerTakesThem)
{
    proc->setFirmware (2);
    synth.setFirmware (2);
    // Copied again after the firmware change, so both sides start from what the processor holds
    // under firmware 2.
    synth.setProgram (0, proc->program (0));
    const auto to = randomProgram (3, "Second");
    BlendDrag drag (*proc);
    drag.begin (0, to);
    for (const auto t : { 0.13f, 0.5f, 0.77f, 1.0f })
    {
        drag.moveTo (t);
        const auto now = proc->program (0);
        // A value passes when snapping leaves it alone. The target is randomized without regard to
        // firmware 2, so the drag itself has to keep foreign values out at each position.
        for (int i = 0; i < mm2::numParams; ++i)
            EXPECT_EQ (mm2::snapForV2 (i, now.values[(size_t) i]), now.values[(size_t) i])
                << mm2::params()[(size_t) i].key << " at " << t;
        synth.receive (runBlock());
    }
    drag.end();
    drain();
    // Compared with the projection, since a row that firmware 2 lacks is not sent and the
    // synthesizer cannot follow it.
    EXPECT_EQ (synth.program (0).values, heldByFirmware2 (proc->program (0)).values);
}

namespace
{
/** On the synthesizer's USB port, the 3 ms tick run by hand so that every message is counted. */
class BlendOverUsb : public ProcessorFixture
{
protected:
    BlendOverUsb() : ProcessorFixture (VirtualDevices::withSynth())
    {
        // Stopped first: a tick from the timer thread could send messages between the calls made
        // by hand and upset the counts per step.
        proc->link().stopTick();
        const ProgramHistory::Untracked starting (proc->history());
        proc->loadProgram (0, randomProgram (4, "First"), true);
        synth.setProgram (0, proc->program (0));
        synth.setProgram (1, proc->program (1));
        // Set after the loads, so the synthesizer gets its starting programs by copy and hears
        // only what is sent from here on.
        devices->lastOutput->sink = [this] (const juce::MidiMessage& m) { synth.receive (m); };
    }

    SimulatedSynth synth;
};
} // namespace

TEST_F (BlendOverUsb, AStepThatChangesManyRowsGoesAsOneDumpAndTheRestAsNrpn)
{
    ASSERT_TRUE (proc->hasUsbOutput());
    const auto from = proc->program (0);
    const auto to = randomProgram (5, "Second");
    BlendDrag drag (*proc);
    drag.begin (0, to);
    int stepsWithDump = 0, mostDumpsPerStep = 0;
    for (int step = 1; step <= 100; ++step)
    {
        drag.moveTo ((float) step / 100.0f);
        proc->link().hiResTimerCallback(); // one scan between two steps of the mouse
        const auto sent = devices->lastOutput->takeSent();
        const auto dumps = count (sent, true);
        const auto nrpns = count (sent, false);
        mostDumpsPerStep = std::max (mostDumpsPerStep, dumps);
        stepsWithDump += dumps > 0 ? 1 : 0;
        EXPECT_LE (nrpns, KorvidProcessor::maxChangesPerScan) << "step " << step;
    }
    EXPECT_EQ (mostDumpsPerStep, 1) << "never more than one program at a time for the part";
    // Together with the next line this shows that both forms occur: some steps send a dump, and at
    // least one of the hundred sends none.
    EXPECT_GT (stepsWithDump, 0);
    EXPECT_LT (stepsWithDump, 100) << "steps that move a few rows go as NRPN";
    drag.end();
    for (int i = 0; i < 50; ++i)
        proc->link().hiResTimerCallback();
    auto want = proc->program (0), got = synth.program (0);
    want.values.pop_back(); // no firmware-3 NRPN carries the firmware-2 filter character
    got.values.pop_back();
    EXPECT_EQ (got.values, want.values);
    EXPECT_EQ (synth.program (0).name, "Second");
    EXPECT_EQ (proc->history().reference (0).values, from.values) << "a Blend is an edit, not a send";

    // Throws away what the drain sent, so the count below covers the undo alone.
    devices->lastOutput->takeSent();
    ASSERT_TRUE (proc->history().undo (0));
    // No timer callback runs between the undo and this line, so the one dump must come from the
    // undo itself.
    const auto sent = devices->lastOutput->takeSent();
    EXPECT_EQ (std::count_if (sent.begin(), sent.end(), [] (const auto& m) { return m.isSysEx(); }), 1);
    got = synth.program (0);
    got.values.pop_back();
    auto first = from;
    first.values.pop_back();
    EXPECT_EQ (got.values, first.values);
}
