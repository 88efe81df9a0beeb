#include "support/ProcessorFixture.h"
#include "support/SimulatedSynth.h"
#include "synth/Firmware2.h"
#include "synth/Randomizer.h"
#include "synth/WireFormat.h"

#include <deque>

namespace
{
/** What a part shows: its program and whether that is the compared reference. */
struct Shown
{
    mm2::Program program;
    bool comparing = false;

    bool operator== (const Shown& o) const
    {
        return program.values == o.program.values && program.name == o.program.name && comparing == o.comparing;
    }
};

/** The expected history of one part, kept as whole snapshots (the processor keeps changed rows). */
struct PartModel
{
    std::deque<Shown> states;
    size_t cursor = 0;
    mm2::Program reference, stash;

    const Shown& now() const { return states[cursor]; }

    /** `edit`: anything but a Compare toggle. */
    void step (const Shown& next, bool edit = true)
    {
        if (next == now())
            return;
        // An edit of the compared reference takes the place of the Compare step that showed it: one undo
        // goes back to the version it was compared with.
        if (edit && now().comparing && ! next.comparing && cursor > 0 && ! states[cursor - 1].comparing)
        {
            --cursor;
            if (next == now())
                return; // nothing left to record: the Compare step stays there to redo
        }
        states.resize (cursor + 1);
        states.push_back (next);
        // 256 steps stay; the state before the oldest of them is where undo stops.
        if (states.size() > 257)
            states.pop_front();
        cursor = states.size() - 1;
    }
};

class UndoRandom : public ProcessorFixture,
                   public ::testing::WithParamInterface<int>
{
protected:
    int fw() const { return GetParam(); }

    int stored (int row, int value) const
    {
        const auto& d = mm2::params()[(size_t) row];
        return mm2::clampTo (d, fw() == 2 ? mm2::snapForV2 (row, value) : value);
    }

    void drain (SimulatedSynth& synth)
    {
        for (int b = 0; b < 20; ++b)
            synth.receive (runBlock());
    }

    void expectSynthHolds (SimulatedSynth& synth, int op)
    {
        for (int p = 0; p < 2; ++p)
        {
            auto expected = fw() == 2 ? heldByFirmware2 (proc->program (p)) : proc->program (p);
            auto got = synth.program (p);
            if (fw() == 3)
            {
                // The firmware-2 filter character has no firmware-3 NRPN: it never travels.
                expected.values.pop_back();
                got.values.pop_back();
            }
            ASSERT_EQ (got.values, expected.values) << "part " << p << " after op " << op;
            ASSERT_EQ (got.name, expected.name.trimEnd()) << "part " << p << " after op " << op;
        }
    }
};
} // namespace

TEST_P (UndoRandom, ProcessorModelAndSynthesizerAgreeAfterEveryStep)
{
    proc->setFirmware (fw());
    juce::uint32 now = 0;
    proc->history().clock = [&now] { return now; };
    SimulatedSynth synth (0, fw());
    synth.setProgram (0, proc->program (0));
    synth.setProgram (1, proc->program (1));

    std::array<PartModel, 2> model;
    for (int p = 0; p < 2; ++p)
    {
        model[(size_t) p].states.push_back ({ proc->program (p), false });
        model[(size_t) p].reference = proc->program (p);
    }

    juce::Random random (fw() * 7919 + 17);
    const auto randomRow = [&random] { return random.nextInt (mm2::numParams); };
    const auto randomValue = [&random] (int row) {
        const auto& d = mm2::params()[(size_t) row];
        return mm2::lowOf (d) + random.nextInt (mm2::highOf (d) - mm2::lowOf (d) + 1);
    };

    for (int op = 0; op < 3000; ++op)
    {
        now += 1000; // never within a join window: every action is its own step
        const auto p = random.nextInt (2);
        auto& m = model[(size_t) p];
        auto next = m.now();
        const auto kind = random.nextInt (100);

        if (kind < 30) // one choice or click
        {
            const auto row = randomRow();
            const auto value = randomValue (row);
            if (stored (row, value) != next.program.values[(size_t) row])
                next = { next.program, false };
            next.program.values[(size_t) row] = stored (row, value);
            proc->setValue (p, row, value);
            m.step (next);
        }
        else if (kind < 40) // a drag over a few rows, some of them back to where they were
        {
            bool touched = false;
            proc->history().begin (p);
            for (int k = random.nextInt (6); k >= 0; --k)
            {
                const auto row = randomRow();
                const auto value = random.nextBool() ? next.program.values[(size_t) row] : randomValue (row);
                touched = touched || stored (row, value) != next.program.values[(size_t) row];
                next.program.values[(size_t) row] = stored (row, value);
                proc->setValue (p, row, value);
            }
            proc->history().end (p);
            if (touched)
                next.comparing = false;
            m.step (next);
        }
        else if (kind < 45) // a typed name
        {
            const auto name = random.nextBool() ? next.program.name : "N" + juce::String (random.nextInt (999));
            if (name != next.program.name)
                next.comparing = false;
            next.program.name = name;
            proc->setPartName (p, name);
            m.step (next);
        }
        else if (kind < 55) // a whole program: loaded, fetched, received, or a random variation of this one
        {
            const auto isLoad = random.nextBool();
            auto incoming = mm2::randomize (next.program, isLoad ? 1.0f : 0.5f, random);
            incoming.name = "L" + juce::String (op);
            {
                const ProgramHistory::Gesture g (proc->history(), p, isLoad ? "Load" : "Rand",
                                                 isLoad ? ProgramHistory::Kind::load : ProgramHistory::Kind::edit);
                proc->loadProgram (p, incoming, false);
            }
            // A chosen program keeps only what the synthesizer's firmware can hold, as an edit does.
            auto held = incoming;
            for (int i = 0; i < mm2::numParams; ++i)
                held.values[(size_t) i] = stored (i, incoming.values[(size_t) i]);
            next = { proc->program (p), false };
            ASSERT_EQ (next.program.values, held.values);
            if (isLoad)
                m.reference = next.program;
            m.step (next);
        }
        else if (kind < 62) // Compare
        {
            if (! next.comparing)
            {
                m.stash = next.program;
                next = { m.reference, true };
            }
            else
            {
                next = { m.stash, false };
            }
            proc->history().toggleCompare (p);
            m.step (next, false);
        }
        else if (kind < 65) // Send
        {
            proc->sendProgram (p);
            m.reference = next.program;
        }
        else if (kind < 85)
        {
            EXPECT_EQ (proc->history().undo (p), m.cursor > 0) << op;
            if (m.cursor > 0)
                --m.cursor;
        }
        else
        {
            EXPECT_EQ (proc->history().redo (p), m.cursor + 1 < m.states.size()) << op;
            if (m.cursor + 1 < m.states.size())
                ++m.cursor;
        }

        for (int q = 0; q < 2; ++q)
        {
            const auto& expected = model[(size_t) q].now();
            ASSERT_EQ (proc->program (q).values, expected.program.values) << "part " << q << " after op " << op;
            ASSERT_EQ (proc->getPartName (q), expected.program.name) << "part " << q << " after op " << op;
            ASSERT_EQ (proc->history().comparing (q), expected.comparing) << "part " << q << " after op " << op;
            const auto& ref = model[(size_t) q].reference;
            ASSERT_EQ (proc->history().edited (q),
                       ref.values != expected.program.values || ref.name != expected.program.name)
                << "part " << q << " after op " << op;
        }

        if (op % 5 == 0)
            synth.receive (runBlock());
        if (op % 100 == 99)
        {
            drain (synth);
            expectSynthHolds (synth, op);
        }
    }
    drain (synth);
    expectSynthHolds (synth, -1);
}

INSTANTIATE_TEST_SUITE_P (Firmware3, UndoRandom, ::testing::Values (3),
                          [] (const auto& test) { return "Firmware" + std::to_string (test.param); });
INSTANTIATE_TEST_SUITE_P (Firmware2, UndoRandom, ::testing::Values (2),
                          [] (const auto& test) { return "Firmware" + std::to_string (test.param); });
