/*
 * Drives the rotary control directly with made-up mouse, wheel and drop events and checks the
 * values, tooltips, pixels and modulation routes that result. The fixture's processor holds the
 * values and the knob reaches them through the rows object, so a test writes a value, sends an
 * event and reads the same row back. The pure arithmetic is tested apart, on catalogue rows and on
 * one built by hand. Tests that need the header status or messages build a whole editor and put
 * their own knobs on its page.
 */
#include "GuiHelpers.h"

#include "ui/Knob.h"
#include "ui/KnobMath.h"
#include "ui/Palette.h"
#include "editor/PluginEditor.h"
#include "editor/ProcessorRows.h"
#include "support/ProcessorRoutes.h"
#include "plugin/PluginProcessor.h"
#include "support/VirtualMidi.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
const auto shiftLeft = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier);
const auto ctrlLeft = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);
const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);

// Gives each test its own processor, so values, parts, firmware and routes do not carry over to
// the next case. The helpers go straight to the processor, which lets a test see what a gesture
// stored rather than what the knob shows.
class KnobFixture : public ::testing::Test
{
protected:
    KorvidProcessor proc { VirtualDevices::empty() };
    ProcessorRows rows { proc };

    // Reads the part the processor shows at the moment, so the result follows setPart; a test
    // about two parts has to name the part itself.
    int value (const char* key) const { return proc.getValue (proc.part(), mm2::indexOf (key)); }
    void set (const char* key, int v) { proc.setValue (proc.part(), mm2::indexOf (key), v); }

    /** Presses at (50, 50), then drags through the given offsets from there. */
    void drag (ui::Knob& knob, std::initializer_list<juce::Point<float>> offsets, juce::ModifierKeys mods = left)
    {
        // Each offset counts from the press point, not from the previous offset: { 0, -1 }, { 0,
        // -2 } is two moves of one pixel. The release comes back at (50, 50), so the expected
        // values also show that letting go does not move the knob again.
        knob.mouseDown (gui::mouseAt (knob, 50, 50, mods));
        for (auto o : offsets)
            knob.mouseDrag (gui::mouseAt (knob, 50 + o.x, 50 + o.y, mods));
        knob.mouseUp (gui::mouseAt (knob, 50, 50, mods));
    }
};

/** A numeric row whose maximum lies below its minimum; the catalogue has none, the arithmetic must. */
mm2::Def invertedRow()
{
    return { "inv", 0, 0, false, "Inv", "Inverted", 100, 0, 0, 50, nullptr };
}
} // namespace

TEST_F (KnobFixture, DragAddsBothAxesAndCapsTheSpan)
{
    ui::Knob knob (rows, "res");
    knob.setSize (80, 106);

    // A row of 127 steps moves 127 * 0.007 = 0.889 steps a pixel. 143 pixels up give 127.1, just
    // enough to cross the whole range; the second drag starts at the top and must not go past it.
    set ("res", 0);
    drag (knob, { { 0, -143 } });
    EXPECT_EQ (value ("res"), 127);
    drag (knob, { { 0, -60 } });
    EXPECT_EQ (value ("res"), 127) << "stays at the top";

    set ("res", 0);
    // Shift divides the same 127.1 by ten: 12.7, stored as 13.
    drag (knob, { { 0, -143 } }, shiftLeft);
    EXPECT_EQ (value ("res"), 13) << "Shift is ten times finer";

    set ("res", 50);
    // Right and up both raise the value, so 10 and 10 pixels act as 20: 17.8 steps, rounded to 18,
    // give 68. Left works against up, which makes the next drag add up to nothing.
    drag (knob, { { 10, -10 } });
    EXPECT_EQ (value ("res"), 50 + juce::roundToInt (127 * 20 * 0.007));
    set ("res", 50);
    drag (knob, { { -10, -10 } });
    EXPECT_EQ (value ("res"), 50) << "up-left by equal amounts cancels";
    // Starts from the 50 the cancelled drag left behind: 10 pixels of left and down take off 8.9,
    // rounded to 9, giving 41.
    drag (knob, { { -5, 5 } });
    EXPECT_EQ (value ("res"), 50 - juce::roundToInt (127 * 10 * 0.007));
}

TEST_F (KnobFixture, WideRowsMoveUnderOneStepPerPixelAndCarryFractions)
{
    ui::Knob knob (rows, "bpm");
    knob.setSize (80, 106);
    // The ten moves add up to 8.89, so 80 becomes 89. Rounding each move by itself would give 90,
    // and cutting the fractions off would leave 80.
    set ("bpm", 80);
    // Ten one-pixel moves: 0.889 steps each, the fractions carried from event to event.
    drag (knob,
          { { 0, -1 },
            { 0, -2 },
            { 0, -3 },
            { 0, -4 },
            { 0, -5 },
            { 0, -6 },
            { 0, -7 },
            { 0, -8 },
            { 0, -9 },
            { 0, -10 } });
    EXPECT_EQ (value ("bpm"), 89);
}

TEST_F (KnobFixture, ResetGestures)
{
    ui::Knob knob (rows, "vde"); // default 24
    knob.setSize (80, 106);
    // Both gestures reset on the press itself. The value is set to 100 again before the drag, so a
    // drag that still moved the knob would show.
    for (auto mods : { ctrlLeft, right })
    {
        set ("vde", 100);
        knob.mouseDown (gui::mouseAt (knob, 50, 50, mods));
        EXPECT_EQ (value ("vde"), 24);
        set ("vde", 100);
        knob.mouseDrag (gui::mouseAt (knob, 50, 0, mods));
        EXPECT_EQ (value ("vde"), 100) << "no drag while resetting";
        knob.mouseUp (gui::mouseAt (knob, 50, 0, mods));
    }
    set ("vde", 100);
    knob.mouseDoubleClick (gui::mouseAt (knob, 50, 50, left, 2));
    EXPECT_EQ (value ("vde"), 24);
}

TEST_F (KnobFixture, WheelStepsOncePerEvent)
{
    ui::Knob knob (rows, "res");
    set ("res", 10);
    // Only the sign of the wheel movement counts: 0.8, 0.01 and -5 each move one step. The two
    // axes are added first, and 0.3 with -0.3 makes 0, which falls on the downward side.
    knob.mouseWheelMove (gui::mouseAt (knob, 1, 1), gui::wheel (0.0f, 0.8f));
    EXPECT_EQ (value ("res"), 11);
    knob.mouseWheelMove (gui::mouseAt (knob, 1, 1), gui::wheel (0.0f, 0.01f));
    EXPECT_EQ (value ("res"), 12);
    knob.mouseWheelMove (gui::mouseAt (knob, 1, 1), gui::wheel (0.3f, -0.3f));
    EXPECT_EQ (value ("res"), 11) << "a sum of exactly 0 steps down";
    knob.mouseWheelMove (gui::mouseAt (knob, 1, 1), gui::wheel (0.0f, -5.0f));
    EXPECT_EQ (value ("res"), 10);
    set ("res", 127);
    knob.mouseWheelMove (gui::mouseAt (knob, 1, 1), gui::wheel (0.0f, 1.0f));
    EXPECT_EQ (value ("res"), 127);
}

TEST (KnobArithmetic, InvertedRowsRunTheOtherWay)
{
    // A span of -100 turns the signs round: 10 pixels up give -100 * 10 * 0.007 = -7, and a wheel
    // step up gives -1. A wheel sum of 0 still counts as down, which on this row means +1.
    const auto inv = invertedRow();
    EXPECT_TRUE (ui::isInverted (inv));
    EXPECT_LT (ui::dragDelta (inv, 0, -10, false), 0.0);
    EXPECT_NEAR (ui::dragDelta (inv, 0, -10, false), -100 * 10 * 0.007, 1e-9);
    EXPECT_EQ (ui::wheelStep (inv, 0, 1), -1);
    EXPECT_EQ (ui::wheelStep (inv, 0, 0), 1);
    EXPECT_FLOAT_EQ (ui::dialPosition (inv, 100), 0.0f);
    EXPECT_FLOAT_EQ (ui::dialPosition (inv, 0), 1.0f);
    const auto arc = ui::valueArc (inv, 50);
    EXPECT_FLOAT_EQ (arc.from, ui::dialStart) << "inverted rows grow from the start";
}

TEST (KnobArithmetic, SignedRowsGrowFromTheirZero)
{
    // The row's zero is the stored 64, at the top of the dial, and angles are radians measured
    // from there. 88 and 40 lie 24 steps to either side and reach 2.4434612, which is 140 degrees.
    // Below zero the arc still runs from the smaller angle to the larger, so the zero is its end
    // and not its start.
    const auto& mix = *mm2::find ("mix");
    const auto atDefault = ui::valueArc (mix, 64);
    EXPECT_NEAR (atDefault.from, 0.0f, 1e-5);
    EXPECT_NEAR (atDefault.to, 0.0f, 1e-5);
    const auto top = ui::valueArc (mix, 88);
    EXPECT_NEAR (top.from, 0.0f, 1e-5);
    EXPECT_NEAR (top.to, 2.4434612f, 1e-5);
    const auto bottom = ui::valueArc (mix, 40);
    EXPECT_NEAR (bottom.from, -2.4434612f, 1e-5);
    EXPECT_NEAR (bottom.to, 0.0f, 1e-5);
    const auto list = ui::valueArc (*mm2::find ("o1a"), 15);
    EXPECT_NEAR (list.from, ui::dialStart, 1e-5);
    EXPECT_NEAR (list.to, -ui::dialStart, 1e-5);
}

TEST (KnobArithmetic, ValueTexts)
{
    // Stored values and shown texts differ: mix 64 reads 0, bpm 80 reads 120 and ale 15 reads 16.
    // A list row answers an index past either end with an empty text, here 16 and -1.
    const std::tuple<const char*, int, const char*> cases[] = {
        { "drv", 0, "Off" },      { "drv", 5, "5" },   { "mix", 64, "0" },   { "mix", 88, "24" },
        { "mix", 40, "-24" },     { "bdo", 62, "-2" }, { "bpm", 80, "120" }, { "ale", 15, "16" },
        { "o1a", 6, "Sawtooth" }, { "o1a", 16, "" },   { "o1a", -1, "" },
    };
    for (const auto& [key, v, text] : cases)
        EXPECT_EQ (ui::valueText (*mm2::find (key), v), text) << key << " " << v;
}

TEST_F (KnobFixture, RefreshUpdatesTheTooltipOnlyOnChange)
{
    ui::Knob knob (rows, "cut");
    set ("cut", 64);
    knob.refresh();
    EXPECT_EQ (knob.getTooltip(), "Filter frequency: 64");
    knob.setTooltip ("stale");
    knob.refresh();
    EXPECT_EQ (knob.getTooltip(), "stale") << "nothing changed, nothing rebuilt";
    set ("cut", 65);
    knob.refresh();
    EXPECT_EQ (knob.getTooltip(), "Filter frequency: 65");

    ui::Knob drive (rows, "drv");
    set ("drv", 0);
    drive.refresh();
    EXPECT_EQ (drive.getTooltip(), "Voice drive: Off");

    ui::Knob missing (rows, "zzz");
    EXPECT_EQ (missing.index, 0) << "an unknown key binds row 0";
}

TEST_F (KnobFixture, RefreshFollowsTheShownPart)
{
    ui::Knob knob (rows, "cut");
    proc.setValue (0, mm2::indexOf ("cut"), 10);
    proc.setValue (1, mm2::indexOf ("cut"), 20);
    knob.refresh();
    EXPECT_EQ (knob.getTooltip(), "Filter frequency: 10");
    proc.setPart (1);
    knob.refresh();
    EXPECT_EQ (knob.getTooltip(), "Filter frequency: 20");
    drag (knob, { { 0, -10 } });
    EXPECT_GT (proc.getValue (1, mm2::indexOf ("cut")), 20);
    EXPECT_EQ (proc.getValue (0, mm2::indexOf ("cut")), 10);
}

TEST_F (KnobFixture, ArcsOfTheMixKnob)
{
    ui::Knob knob (rows, "mix");
    knob.setSize (80, 106);
    const auto centre = knob.dialCentre();
    const auto d = knob.dialDiameter();
    const auto t = juce::jmax (0.11f * d / 2.0f, 2.5f);
    const auto radius = d / 2.0f - t / 2.0f;
    // Angles run clockwise from the top, hence sine for x and minus cosine for y. Taking off 0.5
    // turns a point into the index of the pixel that has its centre there.
    const auto at = [&] (juce::Image& img, float degrees) {
        const auto a = juce::degreesToRadians (degrees);
        return img.getPixelAt (juce::roundToInt (centre.x + radius * std::sin (a) - 0.5f),
                               juce::roundToInt (centre.y - radius * std::cos (a) - 0.5f));
    };

    // 88 lights the right side from 0 to 140 degrees, so 70 is its middle and -70 must be bare
    // track; 40 mirrors this. At 64 the arc has no length and both sides stay track.
    set ("mix", 88);
    auto img = gui::render (knob);
    EXPECT_TRUE (gui::near (at (img, 70), ui::Palette::led, 12));
    EXPECT_TRUE (gui::near (at (img, -70), ui::Palette::track, 12));
    EXPECT_TRUE (
        gui::near (img.getPixelAt (juce::roundToInt (centre.x), juce::roundToInt (centre.y)), juce::Colours::black));

    set ("mix", 40);
    img = gui::render (knob);
    EXPECT_TRUE (gui::near (at (img, -70), ui::Palette::led, 12));
    EXPECT_TRUE (gui::near (at (img, 70), ui::Palette::track, 12));

    set ("mix", 64);
    img = gui::render (knob);
    EXPECT_TRUE (gui::near (at (img, 20), ui::Palette::track, 12));
    EXPECT_TRUE (gui::near (at (img, -20), ui::Palette::track, 12));

    // Hovering brightens the value arc.
    set ("mix", 88);
    knob.mouseEnter (gui::mouseAt (knob, 5, 5));
    img = gui::render (knob);
    EXPECT_TRUE (gui::near (at (img, 70), ui::Palette::led.brighter (0.25f), 12));
    knob.mouseExit (gui::mouseAt (knob, 5, 5));
}

TEST_F (KnobFixture, DroppedModulatorAddsARoute)
{
    KorvidEditor editor (proc);
    juce::StringArray messages;
    editor.showMessage = [&] (const juce::String& title, const juce::String& text) {
        messages.add (title + "|" + text);
    };
    // The knobs are declared after the editor, so they are destroyed first and leave its page
    // while the page still exists.
    ui::Knob cutoff (editor.rows, "cut");
    editor.editPage.addChildComponent (cutoff);
    const juce::DragAndDropTarget::SourceDetails env1 (mmod::dragPrefix + "12", nullptr, {});

    EXPECT_TRUE (cutoff.isInterestedInDragSource (env1));
    EXPECT_FALSE (cutoff.isInterestedInDragSource ({ "clip:osc", nullptr, {} }));
    ui::Knob tempo (editor.rows, "bpm");
    editor.editPage.addChildComponent (tempo);
    // A knob with no matrix destination takes the drop only to say why nothing happens.
    EXPECT_TRUE (tempo.isInterestedInDragSource (env1));
    tempo.itemDragEnter (env1);
    EXPECT_FALSE (tempo.isDropHovered()) << "no highlight where the drop cannot land";
    tempo.itemDropped (env1);
    EXPECT_TRUE (mmod::routes (proc, 0).empty());
    EXPECT_EQ (proc.status(),
               juce::String (mm2::find ("bpm")->name)
                   + " cannot be modulated: the modulation matrix has no such destination");
    EXPECT_TRUE (editor.statusLabel.getText().endsWith (proc.status())) << "shown in the header";

    cutoff.itemDragEnter (env1);
    EXPECT_TRUE (cutoff.isDropHovered());
    cutoff.itemDropped (env1);
    EXPECT_FALSE (cutoff.isDropHovered());
    auto routes = mmod::routes (proc, 0);
    ASSERT_EQ (routes.size(), 1u);
    EXPECT_EQ (mmod::sourceName (routes[0].source), "Env1");
    EXPECT_EQ (mmod::destName (routes[0].dest), "Cutoff");
    EXPECT_EQ (routes[0].amount, 50);

    cutoff.itemDropped (env1);
    EXPECT_EQ (mmod::routes (proc, 0).size(), 1u) << "the same pair is not added twice";

    // Fills the matrix through destination 2. The loop counts routes and not sources, so it goes
    // on to 12 even if one of the assignments adds nothing.
    for (int source = 1; mmod::routes (proc, 0).size() < 12; ++source)
        mmod::assign (proc, 0, source, 2);
    EXPECT_TRUE (messages.isEmpty());
    cutoff.itemDropped ({ mmod::dragPrefix + "14", nullptr, {} });
    EXPECT_EQ (messages.joinIntoString ("/"),
               "Modulation|The modulation matrix is full (12 routes): remove one first.");
}

TEST_F (KnobFixture, FirmwareTwoRefusesWhatItLacksAndSaysWhy)
{
    proc.setFirmware (2);
    KorvidEditor editor (proc);
    int messages = 0;
    editor.showMessage = [&] (const juce::String&, const juce::String&) { ++messages; };
    ui::Knob delay (editor.rows, "xdt");
    ui::Knob cutoff (editor.rows, "cut");
    editor.editPage.addChildComponent (delay);
    editor.editPage.addChildComponent (cutoff);

    delay.itemDropped ({ "mod:12", nullptr, {} }); // "Delay Time" is not a firmware-2 destination
    EXPECT_EQ (proc.status(), "Firmware 2 cannot modulate " + mmod::destName (mmod::destForKey ("xdt")));
    cutoff.itemDropped ({ "mod:36", nullptr, {} }); // nor "Arp Seq" a source
    EXPECT_EQ (proc.status(), "Firmware 2 cannot modulate with " + mmod::sourceName (36));
    EXPECT_TRUE (mmod::routes (proc, 0).empty());
    EXPECT_EQ (messages, 0) << "said in the status, no box to close";

    // An allowed pair still goes through on firmware 2, so the refusals above concern their own
    // destination and source and not drops in general.
    cutoff.itemDropped ({ "mod:12", nullptr, {} });
    EXPECT_EQ (mmod::routes (proc, 0).size(), 1u);
}

TEST_F (KnobFixture, ADropWithNoWindowToTellStillRoutesAndAFullMatrixIsQuiet)
{
    // The knob routes through the rows it is bound to, whether or not an editor shows it.
    ui::Knob cutoff (rows, "cut");
    cutoff.itemDropped ({ "mod:12", nullptr, {} });
    ASSERT_EQ (mmod::routes (proc, 0).size(), 1u);
    for (int source = 1; mmod::routes (proc, 0).size() < 12; ++source)
        mmod::assign (proc, 0, source, 2);
    cutoff.itemDropped ({ "mod:14", nullptr, {} });
    EXPECT_EQ (mmod::routes (proc, 0).size(), 12u);
}

TEST_F (KnobFixture, DropHoverRing)
{
    ui::Knob knob (rows, "cut");
    knob.setSize (80, 106);
    const auto c = knob.dialCentre();
    // Two pixels outside the dial, straight above its centre, where the hover ring must show.
    const auto r = knob.dialDiameter() / 2.0f + 2.0f;
    const auto x = juce::roundToInt (c.x - 0.5f), y = juce::roundToInt (c.y - r - 0.5f);
    EXPECT_TRUE (gui::near (gui::render (knob).getPixelAt (x, y), juce::Colours::black, 40));
    knob.itemDragEnter ({ "mod:12", nullptr, {} });
    EXPECT_GT (gui::render (knob).getPixelAt (x, y).getBrightness(), 0.6f);
    knob.itemDragExit ({ "mod:12", nullptr, {} });
    EXPECT_FALSE (knob.isDropHovered());
}
