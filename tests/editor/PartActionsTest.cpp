/*
 * Presses the editor's part menu and its blend slider and checks that the processor's two parts,
 * their undo histories and a simulated synthesizer's copies agree afterwards. The fixture replaces
 * the menu with a recorder, so a test clicks the button and then answers through the kept handler.
 * What a test changes reaches the synthesizer when audio blocks are run and their MIDI is handed
 * to it, so both sides are compared after draining. Tests begin with two different programs and no
 * steps to undo.
 */
#include "editor/BlendControl.h"
#include "editor/PluginEditor.h"
#include "support/ProcessorFixture.h"
#include "synth/WireFormat.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
/** An editor over a processor on the host route, its MIDI fed to a simulated synthesizer. */
class PartActions : public ProcessorFixture
{
protected:
    std::unique_ptr<KorvidEditor> editor;
    SimulatedSynth synth;
    juce::StringArray items;
    // Callback of the menu shown last. It is empty until the button has been clicked, which is
    // what choose() asserts on.
    std::function<void (int)> handler;

    void SetUp() override
    {
        editor = std::make_unique<KorvidEditor> (*proc);
        editor->usableDisplayHeight = [] { return 0; };
        // Nothing is displayed and the call returns at once; the choice is made later by calling
        // the kept handler. Items are stored as "id:text", so a test pins the number and the
        // wording together.
        editor->dialogs.showMenu = [this] (const juce::PopupMenu& menu, juce::Component&, std::function<void (int)> h) {
            items.clear();
            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
                items.add (juce::String (it.getItem().itemID) + ":" + it.getItem().text);
            handler = std::move (h);
        };
        // Two different programs, both already on the synthesizer.
        auto a = mm2::initialProgram();
        a.name = "Bass";
        // The programs differ in cut, 90 against 200, and in name, so a copy in the wrong
        // direction or a half-done swap shows in the comparisons.
        a.values[(size_t) index ("cut")] = 90;
        a.values[(size_t) index ("o1s")] = 3;
        auto b = mm2::initialProgram();
        b.name = "Lead";
        b.values[(size_t) index ("cut")] = 200;
        b.values[(size_t) index ("e2d")] = 77;
        {
            // Where the parts start from, not steps to take back.
            const ProgramHistory::Untracked starting (proc->history());
            // Loaded while the guard above is alive. It ends with this block, so steps count again
            // from a test's first action.
            proc->loadProgram (0, a, true);
            proc->loadProgram (1, b, true);
        }
        // The synthesizer gets the same programs directly, so a later match depends on what the
        // tested action sent.
        synth.setProgram (0, a);
        synth.setProgram (1, b);
    }
    void TearDown() override { editor.reset(); }

    void choose (int item)
    {
        // The click fills handler through the showMenu stub. A failing ASSERT leaves this helper
        // but not the calling test.
        editor->partsButton.onClick();
        ASSERT_NE (handler, nullptr);
        handler (item);
    }

    void drain()
    {
        // One block carries a limited number of changes, as the blend test checks, so a whole
        // program is spread over several blocks.
        for (int block = 0; block < 40; ++block)
            synth.receive (runBlock());
    }

    BlendControl* blendControl() const { return editor->blendControl; }

    // Call it after drain(): edits still waiting to be sent would show up as differences.
    void expectSynthHoldsTheParts()
    {
        for (int p = 0; p < 2; ++p)
        {
            EXPECT_EQ (synth.program (p).values, proc->program (p).values) << "part " << p;
            EXPECT_EQ (synth.program (p).name, proc->getPartName (p)) << "part " << p;
        }
    }
};
} // namespace

TEST_F (PartActions, MenuOffersCopyBothWaysAndSwap)
{
    editor->partsButton.onClick();
    EXPECT_EQ (items, juce::StringArray ({ "1:Copy A to B", "2:Copy B to A", "3:Swap A and B" }));
    EXPECT_FALSE (editor->partsButton.getTooltip().isEmpty());
    // JUCE reports a dismissed menu as 0, which must not add a step to either part.
    handler (0);
    EXPECT_EQ (proc->history().steps (0).size(), 0);
    EXPECT_EQ (proc->history().steps (1).size(), 0);
}

TEST_F (PartActions, CopyChangesOnlyTheTargetPartAsOneStepThatItsUndoTakesBack)
{
    struct Case
    {
        int item, from, to;
    };
    // Both cases run on the same fixture, so the first has to be taken back completely before the
    // second starts.
    for (const auto c : { Case { KorvidEditor::copyAToB, 0, 1 }, Case { KorvidEditor::copyBToA, 1, 0 } })
    {
        const mm2::Program before[] = { proc->program (0), proc->program (1) };
        const int stepsBefore[] = { proc->history().steps (0).size(), proc->history().steps (1).size() };
        choose (c.item);
        drain();
        EXPECT_EQ (proc->program (c.to).values, before[c.from].values);
        EXPECT_EQ (proc->getPartName (c.to), before[c.from].name);
        EXPECT_EQ (proc->program (c.from).values, before[c.from].values);
        EXPECT_EQ (proc->history().steps (c.to).size(), stepsBefore[c.to] + 1);
        EXPECT_EQ (proc->history().steps (c.from).size(), stepsBefore[c.from]) << "the source part takes no step";
        expectSynthHoldsTheParts();

        EXPECT_TRUE (proc->history().undo (c.to));
        drain();
        EXPECT_EQ (proc->program (c.to).values, before[c.to].values);
        // The name returns together with the values, so a single step covers both.
        EXPECT_EQ (proc->getPartName (c.to), before[c.to].name);
        expectSynthHoldsTheParts();
        proc->history().undo (c.to); // leaves nothing for the next case
    }
}

TEST_F (PartActions, SwapExchangesThePartsOnBothChannelsWithAnUndoInEach)
{
    const mm2::Program before[] = { proc->program (0), proc->program (1) };
    choose (KorvidEditor::swapParts);
    drain();
    EXPECT_EQ (proc->program (0).values, before[1].values);
    EXPECT_EQ (proc->program (1).values, before[0].values);
    EXPECT_EQ (proc->getPartName (0), "Lead");
    EXPECT_EQ (proc->getPartName (1), "Bass");
    expectSynthHoldsTheParts();
    // These are the literal numbers from SetUp. Comparing the two sides with each other alone
    // would also pass if both were wrong in the same way.
    EXPECT_EQ (synth.program (0).values[(size_t) index ("cut")], 200);
    EXPECT_EQ (synth.program (1).values[(size_t) index ("cut")], 90);

    // Undo in A takes back only A's side of the swap.
    EXPECT_TRUE (proc->history().undo (0));
    drain();
    EXPECT_EQ (proc->program (0).values, before[0].values);
    // For the moment both parts hold the values of "Bass": A has its own back and B still has what
    // the swap gave it.
    EXPECT_EQ (proc->program (1).values, before[0].values);
    expectSynthHoldsTheParts();
    EXPECT_TRUE (proc->history().undo (1));
    drain();
    EXPECT_EQ (proc->program (1).values, before[1].values);
    EXPECT_EQ (proc->getPartName (1), "Lead");
    expectSynthHoldsTheParts();
}

TEST_F (PartActions, BlendDragMovesBetweenThePartAndItsSourceAsOneStepThatReachesTheSynthesizer)
{
    auto* blend = blendControl();
    ASSERT_NE (blend, nullptr);
    ASSERT_TRUE (blend->isShowing() || blend->getParentComponent() != nullptr);
    EXPECT_EQ (blend->source(), BlendControl::Source::original);
    // One click moves on from the original to the other part, so the slider now blends part 0
    // towards part 1.
    blend->sourceButton.onClick();
    EXPECT_EQ (blend->source(), BlendControl::Source::otherPart);

    const auto from = proc->program (0);
    const auto to = proc->program (1);
    const auto cut = (size_t) index ("cut");
    // The handlers are called in the order of a real gesture: start, value changes, end. The end
    // is what records the step.
    blend->slider.onDragStart();
    // 100 steps of one drag, the scan running between them as a host's blocks do.
    int mostNrpnPerBlock = 0;
    for (int step = 1; step <= 100; ++step)
    {
        blend->slider.setValue (step, juce::sendNotificationSync);
        const auto now = proc->program (0);
        // cut goes from 90 to 200 here, so a value outside that range would mean the blend
        // overshoots.
        EXPECT_GE (now.values[cut], from.values[cut]);
        EXPECT_LE (now.values[cut], to.values[cut]);
        const auto out = runBlock();
        synth.receive (out);
        int controllers = 0;
        for (const auto m : out)
            controllers += m.getMessage().isController() ? 1 : 0;
        mostNrpnPerBlock = std::max (mostNrpnPerBlock, controllers);
    }
    EXPECT_EQ (proc->program (0).values, to.values) << "at 100 % the part is the other program";
    // An NRPN change takes up to four controller messages, two for the parameter number and two
    // for the value, hence the factor.
    EXPECT_LE (mostNrpnPerBlock, 4 * KorvidProcessor::maxChangesPerScan);
    // Coming back from 100 restores the start exactly because the blend works from the values held
    // at the drag start, not from the current ones.
    blend->slider.setValue (0, juce::sendNotificationSync);
    EXPECT_EQ (proc->program (0).values, from.values) << "at 0 the part is where the drag began";
    blend->slider.setValue (40, juce::sendNotificationSync);
    EXPECT_EQ (proc->history().steps (0).size(), 0) << "no step before the release";
    blend->slider.onDragEnd();
    EXPECT_EQ (proc->history().steps (0).size(), 1);
    EXPECT_EQ (proc->history().steps (0).nextUndo()->title, "Blend");
    EXPECT_EQ (blend->slider.getValue(), 0.0) << "the next drag starts from what this one left";
    drain();
    expectSynthHoldsTheParts();
    EXPECT_EQ (proc->program (1).values, to.values) << "the source is not touched";

    EXPECT_TRUE (proc->history().undo (0));
    drain();
    EXPECT_EQ (proc->program (0).values, from.values);
    expectSynthHoldsTheParts();
}

TEST_F (PartActions, BlendTowardsTheOriginalUnderFirmware2HoldsOnlyFirmware2Values)
{
    proc->setFirmware (2);
    synth.setFirmware (2);
    auto* blend = blendControl();
    ASSERT_NE (blend, nullptr);
    // This is the target of the blend. The original is the source chosen at the outset, so no
    // click on the source button is needed.
    const auto original = proc->history().reference (0);
    // Moves the first 40 parameters to their highest value, so the blend has a distance to cover.
    for (int i = 0; i < 40; ++i)
        proc->setValue (0, i, mm2::highOf (mm2::params()[(size_t) i]));
    blend->slider.onDragStart();
    blend->slider.setValue (37, juce::sendNotificationSync);
    const auto mid = proc->program (0);
    // A value counts as one of firmware 2's when snapping leaves it unchanged. 37 % is a point
    // between the ends, where unsnapped numbers would show.
    for (int i = 0; i < mm2::numParams; ++i)
        EXPECT_EQ (mm2::snapForV2 (i, mid.values[(size_t) i]), mid.values[(size_t) i]) << mm2::params()[(size_t) i].key;
    blend->slider.setValue (100, juce::sendNotificationSync);
    blend->slider.onDragEnd();
    // The end of the blend is the snapped original, so an original value that firmware 2 does not
    // have is expected at its nearest allowed form.
    for (int i = 0; i < mm2::numParams; ++i)
        EXPECT_EQ (proc->getValue (0, i), mm2::snapForV2 (i, original.values[(size_t) i]))
            << mm2::params()[(size_t) i].key;
}
