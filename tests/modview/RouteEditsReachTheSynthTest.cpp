/*
 * Makes route edits through the add menus, the rings and the list, and checks that each one
 * arrives at a simulated synthesizer. An edit changes the processor, running audio blocks produces
 * the MIDI, the simulated synthesizer receives it, and its matrix is then compared with the
 * processor's. The steps build on one another, so their order matters.
 */
#include "editor/GuiHelpers.h"

#include "ui/Knob.h"
#include "editor/PluginEditor.h"
#include "modview/RingOverlay.h"
#include "modview/RoutesView.h"
#include "support/ProcessorRoutes.h"
#include "support/ProcessorFixture.h"

namespace
{
/** The editor over a processor whose host-route MIDI goes to a simulated synthesizer. */
class RouteEditsReachTheSynth : public ProcessorFixture
{
protected:
    // Both sides start from the same programs, so a later difference comes from an edit that was
    // not carried over.
    RouteEditsReachTheSynth()
    {
        synth.setProgram (0, proc->program (0));
        synth.setProgram (1, proc->program (1));
        editor = std::make_unique<KorvidEditor> (*proc);
        editor->usableDisplayHeight = [] { return 0; };
    }
    // The editor refers to the processor of the base fixture and has to go before it.
    ~RouteEditsReachTheSynth() override { editor.reset(); }

    void deliver()
    {
        for (int b = 0; b < 8; ++b)
            synth.receive (runBlock());
    }

    /** Every matrix row of the synthesizer's part A equals the processor's. */
    void expectSameMatrix (const char* step)
    {
        // The output of eight blocks is passed on before comparing, so an edit need not go out in
        // the first one.
        deliver();
        const auto onSynth = synth.program (0);
        for (int k = 0; k < mmod::numSlots; ++k)
        {
            // Unused slots are compared too, which also catches a change sent to the wrong slot.
            const auto& rows = mmod::slotParams()[(size_t) k];
            for (const auto row : { rows.source, rows.dest, rows.amount })
                EXPECT_EQ (onSynth.values[(size_t) row], proc->getValue (0, row))
                    << step << ": " << mm2::params()[(size_t) row].key;
        }
    }

    juce::Point<float> ringPoint (const char* key)
    {
        // The point is at 12 o'clock, 4 pixels outside the dial, where the knob's first ring runs.
        for (const auto& [k, dest] : editor->knobTargets)
            if (juce::String (mm2::params()[(size_t) k->index].key) == key)
                return editor->rings->getLocalPoint (k, k->dialCentre())
                    .getPointOnCircumference (k->dialDiameter() / 2.0f + 4.0f, 0.0f);
        return {};
    }

    SimulatedSynth synth;
    std::unique_ptr<KorvidEditor> editor;
};
} // namespace

TEST_F (RouteEditsReachTheSynth, AddChangeInvertAndRemove)
{
    auto& view = *editor->routesView;
    auto& rings = *editor->rings;
    std::vector<int> answers { 12, 13 }; // Env1 -> Cutoff
    editor->dialogs.showMenu = [&answers] (const juce::PopupMenu&, juce::Component&,
                                           std::function<void (int)> handler) {
        // The answer is taken off the list before the handler runs, because the handler for the
        // source opens the destination menu, which must find 13 at the front.
        const auto a = answers.front();
        answers.erase (answers.begin());
        handler (a);
    };
    view.showAddMenu();
    ASSERT_EQ (mmod::routes (*proc, 0).size(), 1u);
    expectSameMatrix ("added from the menus");

    // A ring drag 25 pixels up.
    const auto at = ringPoint ("cut");
    rings.mouseDown (gui::mouseAt (rings, at.x, at.y));
    const auto now = juce::Time::getCurrentTime();
    rings.mouseDrag (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { at.x, at.y - 25.0f },
                                       juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure,
                                       0.0f, 0.0f, 0.0f, 0.0f, &rings, &rings, now, at, now, 1, false));
    rings.mouseUp (gui::mouseAt (rings, at.x, at.y - 25.0f));
    // The new route started at 50, and 25 pixels up add 25.
    EXPECT_EQ (mmod::routes (*proc, 0)[0].amount, 75);
    expectSameMatrix ("ring drag");

    rings.showMenu = [] (const juce::PopupMenu&, std::function<void (int)> handler) { handler (1); };
    rings.mouseDown (gui::mouseAt (rings, at.x, at.y, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (mmod::routes (*proc, 0)[0].amount, -75);
    expectSameMatrix ("inverted on the ring");

    view.refresh();
    // The row is looked up after the refresh, so the bar starts from the -75 set on the ring. One
    // wheel step up adds 1, giving -74.
    auto& bar = view.rows[0]->amountBar;
    bar.mouseWheelMove (gui::mouseAt (bar, 5.0f, 5.0f, {}), gui::wheel (0.0f, 1.0f));
    EXPECT_EQ (mmod::routes (*proc, 0)[0].amount, -74);
    expectSameMatrix ("amount bar");

    mmod::assign (*proc, 0, 18, 14); // a second route, from a knob drop
    view.refresh();
    view.rows[0]->removeButton.onClick();
    // The click only schedules the removal, so the message loop has to run before the routes are
    // counted.
    gui::pump (30);
    ASSERT_EQ (mmod::routes (*proc, 0).size(), 1u);
    expectSameMatrix ("removed from the list");

    rings.showMenu = [] (const juce::PopupMenu&, std::function<void (int)> handler) { handler (3); };
    // Only the route to Resonance is left, so its ring is the one to press.
    const auto res = ringPoint ("res");
    rings.mouseDown (gui::mouseAt (rings, res.x, res.y, juce::ModifierKeys::rightButtonModifier));
    EXPECT_TRUE (mmod::routes (*proc, 0).empty());
    expectSameMatrix ("removed on the ring");
}
