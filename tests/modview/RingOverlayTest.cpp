/*
 * Tests the rings that show modulation routes around the knobs: where they lie, which points take
 * the mouse, how drags and menus edit a route, and what is painted. Routes are written to the
 * processor, the overlay derives its rings from those values, and an edit made on a ring is read
 * back from the processor. Many tests call the overlay's mouse handlers directly, which needs no
 * window. The ones about repaints, press routing and screen contents open a real window and are
 * skipped without a display.
 */
#include "ModViewFixture.h"

#include "ui/Palette.h"
#include "modview/RingLook.h"

namespace
{
const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
const auto shiftLeft = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier);

class Rings : public ModViewFixture
{
protected:
    /** Press on a ring at a point, drag vertically by dy, release. */
    void dragRing (juce::Point<float> at, float dy, juce::ModifierKeys mods = left)
    {
        // The handlers are called directly in the order down, drag, up, so hitTest has no say in
        // whether the press arrives.
        auto& o = rings();
        o.mouseDown (gui::mouseAt (o, at.x, at.y, mods));
        const auto now = juce::Time::getCurrentTime();
        // The event holds the press point as well as the current one, so its offset from the press
        // is exactly (0, dy).
        const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), { at.x, at.y + dy }, mods,
                                  juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &o, &o, now, at, now,
                                  1, false);
        o.mouseDrag (e);
        o.mouseUp (e);
    }

    /** The menu a right-click on a ring opens, answered with `choice`. */
    juce::StringArray rightClick (juce::Point<float> at, int choice)
    {
        juce::StringArray items;
        rings().showMenu = [&items, choice] (const juce::PopupMenu& menu, std::function<void (int)> handler) {
            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            {
                const auto& item = it.getItem();
                // A header becomes "[text]", a separator "-", and an entry its id and text, such
                // as "1 Invert", so one string can check order, ids and wording.
                items.add (item.isSectionHeader ? "[" + item.text + "]"
                                                : (item.isSeparator ? juce::String ("-")
                                                                    : juce::String (item.itemID) + " " + item.text));
            }
            // The answer comes while mouseDown is still running, so the edit is done when
            // rightClick returns. A choice of 0 stands for a dismissed menu.
            handler (choice);
        };
        rings().mouseDown (gui::mouseAt (rings(), at.x, at.y, juce::ModifierKeys::rightButtonModifier));
        return items;
    }
};
} // namespace

TEST_F (Rings, OneRingPerRouteOutsideTheDialInSlotOrder)
{
    put (0, 12, 13, 50); // Env1 -> Cutoff
    put (1, 18, 14, -20); // LFO1 -> Resonance
    put (3, 3, 13, 10); // Velocity -> Cutoff
    put (4, 12, 3, 30); // Env1 -> Tune 2: oscillator page 2 is hidden
    put (5, 12, 44, 30); // Env1 -> Arp Gate: the advanced sections are hidden
    put (6, 12, 1, 30); // Env1 -> Pitch: no knob

    const auto all = rings().rings();
    const auto [cut, cutRadius] = dial ("cut");
    const auto [res, resRadius] = dial ("res");
    struct Expected
    {
        int slot, source, amount;
        juce::Point<float> centre;
        float radius;
    };
    // Rings are grouped by knob and follow slot order within a knob, so slot 3 comes before slot
    // 1. The first ring lies 4 pixels outside the dial and the next one 4.5 further out, at 8.5.
    const Expected expected[] = {
        { 0, 12, 50, cut, cutRadius + 4.0f },
        { 3, 3, 10, cut, cutRadius + 8.5f },
        { 1, 18, -20, res, resRadius + 4.0f },
    };
    ASSERT_EQ (all.size(), std::size (expected));
    for (size_t i = 0; i < all.size(); ++i)
    {
        EXPECT_EQ (all[i].slot, expected[i].slot) << i;
        EXPECT_EQ (all[i].source, expected[i].source) << i;
        EXPECT_EQ (all[i].amount, expected[i].amount) << i;
        EXPECT_LT (all[i].centre.getDistanceFrom (expected[i].centre), 0.01f) << i;
        EXPECT_FLOAT_EQ (all[i].radius, expected[i].radius) << i;
        // These are -140 and +140 degrees, measured clockwise from 12 o'clock, which leaves a gap
        // at the bottom.
        EXPECT_FLOAT_EQ (all[i].startAngle, -2.4434612f);
        EXPECT_FLOAT_EQ (all[i].endAngle, 2.4434612f);
    }

    editor->showAdvanced (true, 0);
    // No messages are pumped here, so the tick is made by hand. Only slot 5 gains a ring; slots 4
    // and 6 still have no visible knob.
    editor->tick();
    EXPECT_EQ (rings().rings().size(), 4u) << "Arp Gate shows once its section does";
}

TEST_F (Rings, FirmwareTwoSkipsDestinationsItLacks)
{
    put (0, 12, mmod::destForKey ("xdt"), 40); // Delay Time
    put (1, 12, 13, 40);
    EXPECT_EQ (rings().rings().size(), 2u);
    proc.setFirmware (2);
    editor->tick();
    const auto all = rings().rings();
    ASSERT_EQ (all.size(), 1u);
    // The ring that is left still names slot 1, though it is now first in the list: a ring's slot
    // is independent of its index.
    EXPECT_EQ (all[0].slot, 1);
}

TEST_F (Rings, OnlyRingsTakeTheMouse)
{
    put (0, 12, 13, 50);
    const auto [c, r] = dial ("cut");
    const auto ring = r + 4.0f;
    // hitTest takes whole pixels, which lie up to 0.71 from the exact point: the cases keep clear of the edge.
    const std::pair<float, bool> cases[] = {
        { ring, true },         { ring + 3.2f, true },  { ring - 3.2f, true },
        { ring + 4.8f, false }, { ring - 4.8f, false }, { 0.0f, false },
    };
    // The angle of 3.0 radians is about 172 degrees, beyond the arc's end at 140, so the unpainted
    // gap at the bottom takes the mouse too.
    for (const auto& [distance, hit] : cases)
        for (const auto angle : { 0.0f, 1.5f, 3.0f })
        {
            const auto p = c.getPointOnCircumference (distance, angle).roundToInt();
            EXPECT_EQ (rings().hitTest (p.x, p.y), hit) << distance << " at " << angle;
        }
    // Just inside the 4-pixel edge: a point placed exactly on it lands either side by float rounding.
    EXPECT_NE (rings().ringAt (rings().rings(), c.getPointOnCircumference (ring + 3.99f, 1.0f)), nullptr);
    EXPECT_EQ (rings().ringAt (rings().rings(), c.getPointOnCircumference (ring + 4.05f, 1.0f)), nullptr);
    const auto [resCentre, resRadius] = dial ("res");
    EXPECT_FALSE (rings().hitTest ((int) resCentre.x, (int) (resCentre.y - resRadius - 4.0f))) << "no route, no ring";

    rings().dragActive = true;
    EXPECT_TRUE (rings().hitTest (5, 5)) << "a ring drag keeps the mouse everywhere";
    rings().dragActive = false;
}

TEST_F (Rings, DragChangesTheAmountFromThePress)
{
    struct Case
    {
        float dy;
        bool shift;
        int expected;
    };
    // Up is negative and adds one per pixel from the amount at the press: 50 + 30 = 80. With Shift
    // four pixels make one step, so 28 pixels give 57 and 2 pixels change nothing. Results stop at
    // 99 and -99, as for 50 + 60 and 50 - 150.
    const Case cases[] = {
        { -30.0f, false, 80 }, { -60.0f, false, 99 }, { -28.0f, true, 57 }, { 150.0f, false, -99 },
        { 10.0f, false, 40 },  { -2.0f, true, 50 },   { 0.0f, false, 50 },
    };
    for (const auto& c : cases)
    {
        // Assigning the same source and destination again has to give back the same slot. A second
        // route would put its ring 4.5 pixels further out, and the press below would then change
        // the first one.
        const auto slot = route (12, "cut", 50);
        dragRing (around ("cut", dial ("cut").second + 4.0f), c.dy, c.shift ? shiftLeft : left);
        EXPECT_EQ (amountOf (slot), c.expected) << c.dy << (c.shift ? " with Shift" : "");
        EXPECT_FALSE (rings().dragActive);
    }
    // The distance is taken as 30, not 30.4, before it is added to 50.
    EXPECT_EQ (mmod::draggedAmount (50, -30.4f, false), 80) << "whole pixels";
}

TEST_F (Rings, DoubleClickZeroesAndTheMenuInvertsZeroesAndRemoves)
{
    const auto slot = route (12, "cut", 50);
    const auto& rows = mmod::slotParams()[(size_t) slot];
    const auto at = around ("cut", dial ("cut").second + 4.0f, 0.5f);

    rings().mouseDoubleClick (gui::mouseAt (rings(), at.x, at.y, left, 2));
    EXPECT_EQ (amountOf (slot), 0);
    // This point is away from the ring, so the handler finds no route to set to zero and has to
    // cope with that.
    rings().mouseDoubleClick (gui::mouseAt (rings(), 3.0f, 3.0f, left, 2));

    mmod::setAmount (proc, 0, slot, 37);
    const auto items = rightClick (at, 1);
    EXPECT_EQ (items.joinIntoString ("|"),
               juce::String (juce::CharPointer_UTF8 ("[Env1 \xe2\x86\x92 Cutoff]|1 Invert|2 Set to 0|-|3 Remove")));
    EXPECT_EQ (amountOf (slot), -37);
    EXPECT_FALSE (rings().dragActive) << "a menu press starts no drag";

    rightClick (at, 0);
    EXPECT_EQ (amountOf (slot), -37) << "dismissed";
    rightClick (at, 2);
    EXPECT_EQ (amountOf (slot), 0);
    // The range is symmetric, so inverting the lowest amount gives 99 and needs no clamping.
    mmod::setAmount (proc, 0, slot, -99);
    rightClick (at, 1);
    EXPECT_EQ (amountOf (slot), 99);

    // Removing a route clears only its source row. The destination row and the amount row, which
    // holds 99 + 128 = 227 by now, must keep their values.
    const auto dest = value (0, rows.dest), amount = value (0, rows.amount);
    rightClick (at, 3);
    EXPECT_EQ (value (0, rows.source), 0);
    EXPECT_EQ (value (0, rows.dest), dest);
    EXPECT_EQ (value (0, rows.amount), amount);

    // Ctrl with the left button opens the same menu; an answer after the overlay is gone is ignored.
    route (12, "cut", 20);
    // The handler is kept instead of being called, so that it can outlive the overlay that made
    // it.
    std::function<void (int)> late;
    rings().showMenu = [&late] (const juce::PopupMenu&, std::function<void (int)> handler) { late = handler; };
    const juce::ModifierKeys ctrl (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);
    rings().mouseDown (gui::mouseAt (rings(), at.x, at.y, ctrl));
    ASSERT_NE (late, nullptr);
    editor.reset();
    // Answer 3 would remove the route if it were still acted on. The processor outlives the
    // editor, so the route can be counted afterwards.
    late (3);
    EXPECT_EQ (mmod::routes (proc, 0).size(), 1u);
}

TEST (RingLook, ArcAnglesAndLabels)
{
    const auto start = -2.4434612f, end = 2.4434612f, sweep = end - start;
    // Each row gives the angle of the knob's value, the amount, and the angle where the arc must
    // end. An amount of 99 spans the whole sweep of 280 degrees, so 10 from the middle ends at
    // about 28.3 degrees. An end beyond the dial is held at its limit: -99 from the middle stops
    // at -140, not -280.
    const std::tuple<float, int, float> arcs[] = {
        { start, 50, start + 50.0f * sweep / 99.0f }, // about +1.4 degrees
        { start, -50, start }, // nothing beyond the dial's start
        { start, 99, end },
        { 0.0f, -99, start },
        { 0.0f, 10, 10.0f * sweep / 99.0f },
    };
    for (const auto& [valueAngle, amount, expected] : arcs)
        EXPECT_NEAR (mmod::amountAngle (valueAngle, amount, start, end), expected, 1.0e-5f) << amount;
    EXPECT_NEAR (juce::radiansToDegrees (mmod::amountAngle (start, 50, start, end)), 1.41f, 0.01f);

    // A positive amount carries a plus sign, a negative one its minus, and zero has no sign.
    const std::tuple<int, int, const char*> labels[] = {
        { 12, 50, "Env1  +50" },
        { 18, -20, "LFO1  -20" },
        { 1, 0, "Note  0" },
        { 44, 99, "Offset  +99" },
    };
    for (const auto& [source, amount, text] : labels)
        EXPECT_EQ (mmod::ringLabel (source, amount), text);
}

TEST_F (Rings, PaintsTheAmountArcTheTrackAndTheHoverLabel)
{
    // Cutoff at its lowest value: the +50 arc runs from -140 degrees clockwise to about +1.4.
    proc.setValue (0, mm2::indexOf ("cut"), mm2::lowOf (mm2::params()[(size_t) mm2::indexOf ("cut")]));
    const auto slot = route (12, "cut", 50);
    const auto ringRadius = dial ("cut").second + 4.0f;
    const auto env = mmod::sourceColour (12);
    // The overlay is rendered afresh on each call, so a sample shows the highlight and hover state
    // of that moment. Unpainted places come out black, which is why the faded colours below are
    // mixed with black.
    const auto pixel = [&] (float angleDegrees) {
        const auto image = gui::render (rings());
        const auto p = around ("cut", ringRadius, juce::degreesToRadians (angleDegrees)).roundToInt();
        return image.getPixelAt (p.x, p.y);
    };

    EXPECT_TRUE (gui::near (pixel (-90.0f), env, 30)) << "on the amount arc";
    EXPECT_TRUE (gui::near (pixel (-10.0f), env, 30));
    // At 90 degrees the point is past the arc's end at 1.4 but before the dial's end at 140, so
    // only the faint track is there.
    const auto track = pixel (90.0f);
    EXPECT_TRUE (gui::near (track, juce::Colours::black.interpolatedWith (env, 0.15f), 25)) << "track at 15 %";
    EXPECT_TRUE (gui::near (pixel (180.0f), juce::Colours::black, 3)) << "the gap at the bottom stays clear";

    // Another source highlighted: this ring fades to 35 %.
    rings().highlightSource (18);
    EXPECT_TRUE (gui::near (pixel (-90.0f), juce::Colours::black.interpolatedWith (env, 0.35f), 25));
    rings().highlightSource (12);
    EXPECT_TRUE (gui::near (pixel (-90.0f), env, 30)) << "its own source stays whole";
    // A source of -1 takes the highlight away, so no ring is faded in the checks that follow.
    rings().highlightSource (-1);
    EXPECT_EQ (rings().highlightedSource(), -1);

    // Hovering the ring emphasises it and shows the label above it.
    const auto at = around ("cut", ringRadius, 0.3f);
    // The angle of 0.3 radians is about 17 degrees, which is on the track and not on the amount
    // arc: hovering works along the whole ring.
    rings().mouseMove (gui::mouseAt (rings(), at.x, at.y, {}));
    EXPECT_TRUE (rings().hoverActive);
    EXPECT_EQ (rings().hoverSlot, slot);
    const auto [c, r] = dial ("cut");
    const auto box = mmod::labelBox (c, ringRadius, "Env1  +50");
    const auto image = gui::render (rings());
    // Two pixels in from the left edge the text has not begun, so the sample shows the background
    // alone.
    EXPECT_TRUE (
        gui::near (image.getPixelAt ((int) box.getX() + 2, (int) box.getCentreY()), juce::Colour (0xFF111317), 6))
        << "label background";
    // The exact glyph shapes depend on the font, so the test only counts pixels near the source
    // colour along the middle line of the box.
    int textPixels = 0;
    for (int x = (int) box.getX(); x < (int) box.getRight(); ++x)
        if (gui::near (image.getPixelAt (x, (int) box.getCentreY()), env, 40))
            ++textPixels;
    EXPECT_GT (textPixels, 3) << "label text in the source colour";
    EXPECT_TRUE (gui::near (pixel (90.0f), juce::Colours::black.interpolatedWith (env, 0.35f), 25)) << "track at 35 %";

    rings().mouseExit (gui::mouseAt (rings(), 1.0f, 1.0f, {}));
    EXPECT_TRUE (gui::near (gui::render (rings()).getPixelAt ((int) box.getX() + 2, (int) box.getCentreY()),
                            juce::Colours::black, 3));
}

namespace
{
/** Lies over the whole page without taking the mouse and adds up the area of every repaint it is part of. */
struct RepaintProbe final : juce::Component
{
    // Mouse events pass to the components below, so the probe doesn't change how the page behaves.
    RepaintProbe() { setInterceptsMouseClicks (false, false); }
    void paint (juce::Graphics& g) override
    {
        // Two areas repainted in one cycle make one clip region; its bounds would count the space between.
        const auto bounds = g.getClipBounds();
        // The area is counted in cells of 4 by 4 pixels, and a cell counts in full once the clip
        // region touches it. An area 5 wide and 4 high therefore adds 32, not 20.
        constexpr int cell = 4;
        for (int y = bounds.getY(); y < bounds.getBottom(); y += cell)
            for (int x = bounds.getX(); x < bounds.getRight(); x += cell)
                if (g.clipRegionIntersects ({ x, y, cell, cell }))
                    painted += (juce::int64) cell * cell;
    }
    juce::int64 painted = 0;
};
} // namespace

TEST_F (Rings, AnOpenPageAtRestRepaintsNothingAndOneAmountOnlyItsRing)
{
    const char* keys[] = { "cut", "res", "drv", "o1c", "o1s", "mx1", "e1a", "e1d", "l1s", "xdt", "xrl", "psp" };
    int source = 12;
    for (const auto* key : keys)
        route (source++, key, 40);
    // Twelve different sources and destinations fill the matrix, so the limits below hold with
    // every slot in use.
    ASSERT_EQ (mmod::routes (proc, 0).size(), 12u);
    if (! showOnDesktop())
        GTEST_SKIP() << "needs a display";

    RepaintProbe probe;
    // The probe lies on top of the page and is added before the first exposure, so that the first
    // full paint is counted too.
    editor->editPage.addAndMakeVisible (probe);
    probe.setBounds (editor->editPage.getLocalBounds());
    // Pending repaints are forced out after the wait. Otherwise one could still be queued when the
    // count is read, and then fall into the next measurement.
    const auto settle = [this] (int ms) {
        gui::pump (ms);
        editor->getPeer()->performAnyPendingRepaintsNow();
    };
    const auto page = (juce::int64) editor->editPage.getWidth() * (editor->visibleHeight() - 52);
    ASSERT_TRUE (gui::settleFirstExposure (*editor));
    EXPECT_GE (probe.painted, page) << "the whole page was painted once";
    probe.painted = 0;
    settle (1000); // 25 ticks of the overlay and the editor, 10 of the routes view, with nothing changing
    EXPECT_EQ (probe.painted, 0);

    // The change goes straight to the processor, so no mouse handler asks for a repaint: the
    // overlay and the list have to notice the new amount themselves.
    mmod::setAmount (proc, 0, 0, -30); // as the host or the synthesizer would change it
    settle (200);
    EXPECT_GT (probe.painted, 0) << "the ring follows";
    // A repaint of the whole page would count its full area, so the limit of a twentieth shows
    // that the change stayed local.
    EXPECT_LT ((double) probe.painted, 0.05 * (double) page);
    ASSERT_EQ (view().rows.size(), 12u);
    EXPECT_EQ (view().rows[0]->route.slot, 0);
    EXPECT_EQ (view().rows[0]->amountBar.amount, -30) << "the list follows too, in place";

    probe.painted = 0;
    proc.setValue (0, mm2::indexOf ("res"), 90); // a knob's value moves its ring's arc
    settle (200);
    EXPECT_GT (probe.painted, 0);
    EXPECT_LT ((double) probe.painted, 0.05 * (double) page);
    // The probe is a local object and the page outlives it, so it is taken off the page first.
    editor->editPage.removeChildComponent (&probe);
}

TEST_F (Rings, PressesOffTheRingsReachTheKnobs)
{
    const auto slot = route (12, "cut", 50);
    if (! showOnDesktop())
        GTEST_SKIP() << "needs a display";
    const auto cutRow = mm2::indexOf ("cut"), resRow = mm2::indexOf ("res");
    const auto cutBefore = value (0, cutRow), resBefore = value (0, resRow);

    // Turn the resonance knob: it has no ring, so the press goes through the overlay to it.
    const auto [res, resRadius] = dial ("res");
    juce::ignoreUnused (resRadius);
    // The peer turns button states into events: a move without buttons, a press, a drag 20 pixels
    // up and a release. Leaving out the last call would keep the button held for the second half
    // of the test.
    mouse (res, {});
    mouse (res, left);
    mouse (res.translated (0.0f, -20.0f), left);
    mouse (res.translated (0.0f, -20.0f), {});
    EXPECT_GT (value (0, resRow), resBefore);

    // A press on the cutoff ring drags the route's amount, not the knob.
    const auto at = around ("cut", dial ("cut").second + 4.0f);
    mouse (at, {});
    gui::pump (20);
    EXPECT_TRUE (rings().hoverActive);
    mouse (at, left);
    // Ten pixels up without Shift add 10 to the amount of 50, hence the 60 below.
    mouse (at.translated (0.0f, -10.0f), left);
    EXPECT_TRUE (rings().dragActive);
    mouse (at.translated (0.0f, -10.0f), {});
    EXPECT_EQ (amountOf (slot), 60);
    EXPECT_EQ (value (0, cutRow), cutBefore);
    EXPECT_FALSE (rings().dragActive);
}

namespace
{
/** Pixels that differ by more than the rounding at the edge of a partial repaint (the window is scaled). */
int changedPixels (const std::vector<unsigned long>& now, const std::vector<unsigned long>& before)
{
    // A result of -1 fails both uses below, "more than 100" as well as "equal to 0", so captures
    // of different sizes can't pass as a match.
    if (now.size() != before.size())
        return -1;
    int changed = 0;
    // The three low bytes are compared one by one. A difference of 8 in a byte is tolerated and 9
    // counts; a pixel counts once, however many of its bytes differ.
    for (size_t i = 0; i < now.size(); ++i)
        for (int shift : { 0, 8, 16 })
            if (std::abs ((int) ((now[i] >> shift) & 0xFF) - (int) ((before[i] >> shift) & 0xFF)) > 8)
            {
                ++changed;
                break;
            }
    return changed;
}
} // namespace

TEST_F (Rings, DropCirclesLeaveTheScreenWhenAModulatorDragEnds)
{
    if (! showOnDesktop())
        GTEST_SKIP() << "needs a display";
    ASSERT_TRUE (gui::settleFirstExposure (*editor));

    // The drop circle of a knob well away from the drag's path, as the X server shows it.
    const auto [centre, radius] = dial ("e1a");
    // The circle can only be expected on a knob that is a modulation destination, so this is
    // checked before its pixels are.
    ASSERT_GE (mmod::destForKey ("e1a"), 0);
    const auto side = 2.0f * (radius + 6.0f); // the circle is drawn 2 pixels outside the dial
    const auto box = juce::Rectangle<float> (side, side).withCentre (centre);
    const auto onScreen = rings().localAreaToGlobal (box.getSmallestIntegerContainer());
    const auto pixels = [onScreen] {
        return xwindows::screenPixels (onScreen.getX(), onScreen.getY(), onScreen.getWidth(), onScreen.getHeight());
    };
    // The last short wait comes after the forced repaint, giving it time to reach the screen
    // before the pixels are read.
    const auto settle = [this] (int ms) {
        gui::pump (ms);
        editor->getPeer()->performAnyPendingRepaintsNow();
        gui::pump (20);
    };

    auto* peer = editor->getPeer();
    const auto send = [peer] (juce::Point<float> p, juce::ModifierKeys mods) {
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p, mods,
                                juce::MouseInputSource::defaultPressure, 0.0f, juce::Time::currentTimeMillis());
    };
    // A slot with source 0 is free, whatever its other rows hold, so clearing the sources empties
    // the matrix.
    const auto clearMatrix = [this] {
        for (int slot = 0; slot < 12; ++slot)
            proc.setValue (0, mmod::slotParams()[(size_t) slot].source, 0);
    };

    struct Case
    {
        const char* how;
        bool fillMatrix; // every slot taken: the knob refuses the drop
        const char* releaseOver; // a knob, or nullptr for the empty space above the Program section's buttons
    };
    const Case cases[] = {
        { "dropped on a knob", false, "cut" },
        { "refused by a full matrix", true, "cut" },
        { "released over nothing", false, nullptr },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.how);
        clearMatrix();
        // These routes go to destinations 20 to 31, and Cutoff is 13. The drop therefore matches
        // no existing route and needs a free slot.
        if (c.fillMatrix)
            for (int slot = 0; slot < 12; ++slot)
                put (slot, 1, 20 + slot, 10);
        settle (200);
        // The reference is taken after the routes are set, so any rings inside the captured area
        // belong to it and don't count as a change.
        const auto atRest = pixels();
        ASSERT_FALSE (atRest.empty()) << "no screen to read";

        auto& tag = *view().handles[1];
        const auto from = editor->getLocalPoint (&tag, tag.getLocalBounds().getCentre().toFloat());
        const auto to = c.releaseOver != nullptr
            ? editor->getLocalPoint (knob (c.releaseOver), knob (c.releaseOver)->dialCentre())
            : editor->getLocalPoint (&editor->editPage, juce::Point<float> (150.0f, 20.0f));
        send (from, {});
        send (from, left);
        // The pointer travels in ten steps with the message loop running in between, so the drag
        // can start and follow it.
        for (int i = 1; i <= 10; ++i)
        {
            send (from + (to - from) * ((float) i / 10.0f), left);
            gui::pump (10);
        }
        ASSERT_TRUE (editor->isDragAndDropActive());
        settle (100);
        EXPECT_GT (changedPixels (pixels(), atRest), 100) << "the drop circle shows during the drag";

        send (to, {});
        // The drag need not be over as soon as the button is up, so the test waits for its end,
        // for about a second at most.
        for (int i = 0; i < 50 && editor->isDragAndDropActive(); ++i)
            gui::pump (20);
        ASSERT_FALSE (editor->isDragAndDropActive());
        settle (200); // five ticks of the overlay after the drag's end
        EXPECT_EQ (changedPixels (pixels(), atRest), 0) << "the drop circle is gone";

        if (c.fillMatrix)
            EXPECT_EQ (messages.size(), 1) << "the full matrix is reported";
        else if (c.releaseOver != nullptr)
            EXPECT_EQ (mmod::routes (proc, 0).size(), 1u) << "the route was added";
        else
            EXPECT_TRUE (mmod::routes (proc, 0).empty());
        // Messages pile up in the fixture, so they are cleared for the count of 1 to mean the
        // current case alone.
        messages.clear();
    }
}
