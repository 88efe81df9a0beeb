/*
 * Drives the route list and its amount bars as a user would, through menus, tag drags, clicks and
 * the wheel, and checks both the values left in the processor and what is drawn. The matrix itself
 * lives in the processor; the view only mirrors it. A route made directly on the processor shows
 * after refresh() or after the view's own poll, and a firmware change after editor->tick(). Tests
 * that need real window events skip without a display, while the others call the components'
 * handlers directly.
 */
#include "ModViewFixture.h"

#include "ui/Palette.h"
#include "synth/Firmware2.h"

namespace
{
const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

// Builds a drag event located at x + dx whose press position stays at x. So dx is the whole
// distance since the press, not the step since the last event.
juce::MouseEvent dragBy (juce::Component& c, float x, float y, float dx, juce::ModifierKeys mods)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { x + dx, y }, mods,
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, { x, y },
                             now, 1, false);
}

// Adds two tools to the editor fixture: scripted answers for the add menus, and a pixel count that
// tells whether something is drawn. The recorded menus, headers and names pile up over a whole
// test, since answerMenus replaces only the answers.
class Routes : public ModViewFixture
{
protected:
    /** Menus the view shows, as "[header]" then the item ids; each answered with the next of `answers`. */
    std::vector<std::vector<int>> menus;
    // One flat list over all menus in the order shown, so names[0] is the first item of the first
    // menu.
    juce::StringArray headers, names;
    std::vector<int> answers;

    void answerMenus (std::vector<int> choices)
    {
        answers = std::move (choices);
        // The handler runs before showMenu returns, so the source menu, the destination menu and
        // the resulting write are all finished when showAddMenu() comes back. No message pumping
        // is needed.
        editor->dialogs.showMenu = [this] (const juce::PopupMenu& menu, juce::Component& target,
                                           std::function<void (int)> handler) {
            EXPECT_EQ (&target, &view().addButton) << "menus hang from + ADD";
            std::vector<int> ids;
            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            {
                const auto& item = it.getItem();
                if (item.isSectionHeader)
                    headers.add (item.text);
                else
                {
                    ids.push_back (item.itemID);
                    names.add (item.text);
                }
            }
            // Recorded before the handler runs, because answering the source menu opens the
            // destination menu from inside that call. Recording afterwards would put the two in
            // reverse order.
            menus.push_back (ids);
            // 0 is what a PopupMenu reports when it is dismissed, so running out of answers acts
            // as closing the menu.
            const auto answer = answers.empty() ? 0 : answers.front();
            // The answer has to be taken off before the handler is called, or the nested
            // destination menu would be given the source's answer again.
            if (! answers.empty())
                answers.erase (answers.begin());
            handler (answer);
        };
    }

    /** Pixels of a colour inside an area of the view. */
    int pixelsNear (juce::Rectangle<int> area, juce::Colour colour)
    {
        // The whole view goes into one image, so the area is in the view's coordinates. Its right
        // and bottom edges are not counted.
        const auto image = gui::render (view());
        int n = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (gui::near (image.getPixelAt (x, y), colour, 20))
                    ++n;
        return n;
    }
};
} // namespace

TEST_F (Routes, HeaderCountsRoutesAndTheHintShowsWhenEmpty)
{
    auto& v = view();
    EXPECT_EQ (v.getBounds(), juce::Rectangle<int> (12, 30, 306, 448)) << "inside the Modulation Matrix section";
    EXPECT_EQ (v.header(), "0 / 12 routes");
    // Right of the first row's arrow and left of its remove button: where only the hint draws in this colour.
    const auto hintArea = juce::Rectangle<int> (150, v.viewport.getY() + 12, 100, 70);
    EXPECT_GT (pixelsNear (hintArea, ui::Palette::textDim), 20) << "the hint is drawn";

    route (12, "cut", 50);
    v.refresh();
    EXPECT_EQ (v.header(), "1 / 12 routes");
    EXPECT_EQ (pixelsNear (hintArea, ui::Palette::textDim), 0) << "no hint with a route";

    proc.setFirmware (2);
    editor->tick();
    EXPECT_EQ (v.header(), "1 / 10 routes");
}

TEST_F (Routes, AddMenusOfferWhatTheFirmwareHasAndAddTheRoute)
{
    answerMenus ({ 3, 13 }); // Velocity -> Cutoff
    view().showAddMenu();
    EXPECT_EQ (headers.joinIntoString ("|"), "Source|Destination");
    ASSERT_EQ (menus.size(), 2u);
    EXPECT_EQ (menus[0].size(), 44u) << "every source but Off";
    EXPECT_EQ (menus[1].size(), 44u) << "every destination but Off";
    EXPECT_EQ (menus[0].front(), 1);
    EXPECT_EQ (names[0], "Note");

    const auto& rows = mmod::slotParams()[0];
    EXPECT_EQ (value (0, rows.dest), 13);
    // Amounts are stored with 128 added: a new route starts at 50, kept as 178.
    EXPECT_EQ (value (0, rows.amount), 178);
    EXPECT_EQ (value (0, rows.source), 3);
    ASSERT_EQ (view().rows.size(), 1u);
    const auto& row = *view().rows[0];
    EXPECT_EQ (mmod::sourceName (row.route.source), "Velocity");
    EXPECT_EQ (mmod::destName (row.route.dest), "Cutoff");
    EXPECT_EQ (row.amountBar.amount, 50);
    EXPECT_EQ (row.getBounds(), juce::Rectangle<int> (0, 0, view().viewport.getMaximumVisibleWidth(), 46));
    // The button runs from width - 34 to width - 10. The bar starts at 14 and ends at width - 40,
    // which leaves a gap of 6 between them.
    EXPECT_EQ (row.removeButton.getBounds(), juce::Rectangle<int> (row.getWidth() - 34, 24, 24, 19));
    EXPECT_EQ (row.amountBar.getBounds(), juce::Rectangle<int> (14, 24, row.getWidth() - 54, 19));

    // The same pair again: nothing changes, nothing is said; a dismissed menu does nothing.
    answerMenus ({ 3, 13 });
    view().showAddMenu();
    // 5 picks a source and 0 then closes the destination menu. A source alone must not write
    // anything, so the count below stays at 1.
    answerMenus ({ 5, 0 });
    view().showAddMenu();
    answerMenus ({ 0 });
    view().showAddMenu();
    EXPECT_EQ (mmod::routes (proc, 0).size(), 1u);
    EXPECT_TRUE (messages.isEmpty());

    // Slot 0 already holds 3 to 13, so sources 1 to 11 sent to destination 2 are eleven new pairs
    // and bring the matrix to 12. The loop ends on the route count, so it relies on each assign
    // adding one.
    for (int source = 1; mmod::routes (proc, 0).size() < 12; ++source)
        mmod::assign (proc, 0, source, 2);
    // This must be a pair not yet in the matrix: an existing one would be accepted silently and
    // the message never shown.
    answerMenus ({ 14, 13 });
    view().showAddMenu();
    EXPECT_EQ (messages.joinIntoString ("/"),
               "Modulation|The modulation matrix is full (12 routes): remove one first.");
    EXPECT_EQ (view().rows.size(), 12u);
}

TEST_F (Routes, FirmwareTwoMenusAndTagsLeaveOutWhatItLacks)
{
    proc.setFirmware (2);
    editor->tick();
    // Picking a source brings up the destination menu, and 0 closes it. Both lists are recorded
    // without a route being added.
    answerMenus ({ 12, 0 });
    view().showAddMenu();
    ASSERT_EQ (menus.size(), 2u);
    const auto has = [] (const std::vector<int>& ids, int id) {
        return std::find (ids.begin(), ids.end(), id) != ids.end();
    };
    EXPECT_FALSE (has (menus[0], 36)) << "Arp Seq";
    EXPECT_FALSE (has (menus[1], 40)) << "Delay Time";
    // A mapping to 0 would mean the entry has no counterpart in firmware 2, so this checks the
    // whole menu and not just the two entries named above.
    for (auto id : menus[0])
        EXPECT_NE (mm2::v3ToV2 ("m1s", id), 0) << id;
    for (auto id : menus[1])
        EXPECT_NE (mm2::v3ToV2 ("m1d", id), 0) << id;

    // Tags close up: the hidden Arp tag takes no cell, Offset moves into the second row's fourth cell.
    auto& v = view();
    // Five cells to a row with integer division: a width of 306 gives 61. With nine tags the last
    // has index 8, so it sits in the second row at x = 3 * 61 = 183, 58 wide. With ten it has
    // index 9 and moves to x = 244.
    const auto cw = v.getWidth() / 5;
    std::vector<juce::String> visible;
    for (auto& h : v.handles)
        if (h->isVisible())
            visible.push_back (h->label);
    EXPECT_EQ (visible.size(), 9u);
    EXPECT_EQ (std::find (visible.begin(), visible.end(), "Arp"), visible.end());
    EXPECT_EQ (v.handles.back()->getBounds(), juce::Rectangle<int> (3 * cw, 32 + 25, cw - 3, 22));

    proc.setFirmware (3);
    editor->tick();
    EXPECT_TRUE (v.handles[8]->isVisible());
    EXPECT_EQ (v.handles.back()->getBounds(), juce::Rectangle<int> (4 * cw, 32 + 25, cw - 3, 22));
}

TEST_F (Routes, RemoveRunsLaterAndKeepsDestinationAndAmount)
{
    const auto slot = route (12, "cut", -20);
    view().refresh();
    const auto& rows = mmod::slotParams()[(size_t) slot];
    ASSERT_EQ (view().rows.size(), 1u);
    // The button is a member of the row that its click removes. Doing the work at once would
    // destroy the row while its button's callback is still running, so the removal is left to a
    // later message.
    view().rows[0]->removeButton.onClick();
    EXPECT_EQ (value (0, rows.source), 12) << "nothing happens inside the click";
    ASSERT_EQ (view().rows.size(), 1u);
    gui::pump (30);
    EXPECT_EQ (value (0, rows.source), 0);
    EXPECT_EQ (value (0, rows.dest), 13);
    // -20 + 128 = 108. Removing a route clears only the source; the other two values stay in the
    // slot.
    EXPECT_EQ (value (0, rows.amount), 108);
    EXPECT_TRUE (view().rows.empty());
    EXPECT_EQ (view().header(), "0 / 12 routes");

    route (12, "cut", 10);
    view().refresh();
    view().rows[0]->removeButton.onClick();
    // The view is destroyed while the removal is still waiting. The late call has to notice that
    // and leave the processor, which outlives the editor, alone.
    editor.reset();
    gui::pump (30);
    EXPECT_EQ (mmod::routes (proc, 0).size(), 1u) << "the view went first: nothing is removed";
}

TEST (AmountBar, DragWheelAndDoubleClick)
{
    struct Case
    {
        const char* gesture;
        int start;
        float dx;
        bool shift;
        int expected;
        // 0 means onChange must stay silent. Other values are not compared, since a drag sends two
        // moves and may report twice.
        int calls;
    };
    // A pixel is worth one unit, or a quarter with shift: 20 pixels from 50 give 70, or 55 with
    // shift. 1.4 pixels with shift come to 0.35, too little to change anything. Results stop at
    // -99 and 99, and a gesture that leaves the amount as it was reports nothing.
    const Case cases[] = {
        { "drag", 50, 20.0f, false, 70, 1 }, { "drag", 50, 20.0f, true, 55, 1 }, { "drag", 50, -200.0f, false, -99, 1 },
        { "drag", 50, 1.4f, true, 50, 0 },   { "double", 37, 0, false, 0, 1 },   { "double", 0, 0, false, 0, 0 },
        { "wheelUp", 99, 0, false, 99, 0 },  { "wheelUp", 10, 0, false, 11, 1 }, { "wheelDown", -99, 0, false, -99, 0 },
        { "wheelDown", 0, 0, false, -1, 1 },
    };
    for (const auto& c : cases)
    {
        mmod::AmountBar bar;
        bar.setSize (232, 19);
        bar.amount = c.start;
        std::vector<int> changes;
        bar.onChange = [&changes] (int a) { changes.push_back (a); };
        const juce::String g (c.gesture);
        const auto mods = c.shift ? juce::ModifierKeys (left.getRawFlags() | juce::ModifierKeys::shiftModifier) : left;
        if (g == "drag")
        {
            bar.mouseDown (gui::mouseAt (bar, 100.0f, 9.0f, mods));
            // A move to the halfway point comes first. The bar must measure from the press: adding
            // up the moves would turn 50 into 50 + 10 + 20 = 80 instead of 70.
            bar.mouseDrag (dragBy (bar, 100.0f, 9.0f, c.dx / 2.0f, mods));
            bar.mouseDrag (dragBy (bar, 100.0f, 9.0f, c.dx, mods));
        }
        else if (g == "double")
            bar.mouseDoubleClick (gui::mouseAt (bar, 100.0f, 9.0f, left, 2));
        else
            bar.mouseWheelMove (gui::mouseAt (bar, 100.0f, 9.0f, {}), gui::wheel (0.0f, g == "wheelUp" ? 0.2f : -0.2f));
        EXPECT_EQ (bar.amount, c.expected) << c.gesture << " from " << c.start;
        // The last reported value must be the one the bar ends on. Without a report the bar's own
        // amount stands in.
        EXPECT_EQ ((int) changes.size() > 0 ? changes.back() : bar.amount, c.expected);
        if (c.calls == 0)
        {
            EXPECT_TRUE (changes.empty()) << c.gesture << " from " << c.start;
        }
    }
}

TEST (AmountBar, BarGrowsFromTheCentreWithTheNumberOnTheOtherSide)
{
    mmod::AmountBar bar;
    bar.setSize (200, 19);
    bar.colour = mmod::sourceColour (12);
    // The bar's colour is partly transparent (0xD9 of 255, about 85%), so the colour to look for
    // is the blend over the track, not the source colour itself.
    const auto fill =
        juce::Colours::black.overlaidWith (ui::Palette::track).overlaidWith (bar.colour.withAlpha ((juce::uint8) 0xD9));
    // The centre of a bar 200 wide is x = 100. An amount of 50 fills to about 150, so 140 is
    // filled and 160 is not; -50 mirrors this down to about 50.
    const std::tuple<int, int, bool> cases[] = {
        { 99, 196, true },  { 99, 60, false }, { 50, 140, true },
        { 50, 160, false }, { -50, 60, true }, { -50, 140, false },
    };
    for (const auto& [amount, x, filled] : cases)
    {
        bar.amount = amount;
        // Row 17 lies below rows 4 to 14, where the number is looked for, so digits do not disturb
        // the sample.
        EXPECT_EQ (gui::near (gui::render (bar).getPixelAt (x, 17), fill, 6), filled) << amount << " at " << x;
    }
    // The number: left for 0 and up, right for negative amounts.
    const auto textAt = [&bar] (int from, int to) {
        const auto image = gui::render (bar);
        int n = 0;
        for (int x = from; x < to; ++x)
            for (int y = 4; y < 15; ++y)
                n += gui::near (image.getPixelAt (x, y), ui::Palette::text, 40) ? 1 : 0;
        return n;
    };
    // A small amount keeps the fill close to the centre, clear of both windows, which mirror each
    // other about x = 100.
    bar.amount = 20;
    EXPECT_GT (textAt (8, 40), 0);
    EXPECT_EQ (textAt (160, 192), 0);
    bar.amount = -20;
    EXPECT_EQ (textAt (8, 40), 0);
    EXPECT_GT (textAt (160, 192), 0);
}

TEST_F (Routes, RowAmountBarWritesTheSlot)
{
    const auto slot = route (18, "res", 50);
    view().refresh();
    // The reference holds only while the rows are not rebuilt. No messages are pumped here, so the
    // poll cannot replace them between gestures.
    auto& bar = view().rows[0]->amountBar;
    bar.mouseDown (gui::mouseAt (bar, 50.0f, 9.0f));
    bar.mouseDrag (dragBy (bar, 50.0f, 9.0f, -70.0f, left));
    EXPECT_EQ (amountOf (slot), -20);
    // A wheel event moves the amount by one whatever its size: 1.0 here does the same as 0.2 in
    // the bar's own test.
    bar.mouseWheelMove (gui::mouseAt (bar, 50.0f, 9.0f, {}), gui::wheel (0.0f, 1.0f));
    EXPECT_EQ (amountOf (slot), -19);
    bar.mouseDoubleClick (gui::mouseAt (bar, 50.0f, 9.0f, left, 2));
    EXPECT_EQ (amountOf (slot), 0);
}

TEST_F (Routes, ThePollWaitsForTheMouseButton)
{
    if (! showOnDesktop())
        GTEST_SKIP() << "needs a display";
    const auto slot = route (18, "res", 50);
    ASSERT_TRUE (gui::pumpUntil ([this] { return view().rows.size() == 1u; }))
        << "the poll picks up a route made elsewhere";

    // Hold the button on the amount bar through the window and drag; meanwhile a route is added elsewhere.
    auto& bar = view().rows[0]->amountBar;
    auto* peer = editor->getPeer();
    // Events enter through the window's peer, so JUCE itself tracks the button as held, which
    // calling mouseDown directly would not do. The peer expects window coordinates, hence the
    // conversion from the bar.
    const auto send = [peer, this, &bar] (float x, juce::ModifierKeys mods) {
        const auto p = editor->getLocalPoint (&bar, juce::Point<float> (x, 9.0f));
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p, mods,
                                juce::MouseInputSource::defaultPressure, 0.0f, juce::Time::currentTimeMillis());
    };
    const auto held = [] { return juce::Desktop::getInstance().getNumDraggingMouseSources() > 0; };
    const auto* shownBar = &bar;
    send (60.0f, {});
    send (60.0f, left);
    send (80.0f, left);
    ASSERT_TRUE (held());
    route (12, "cut", 30);
    // The view already knows that it is behind the processor, so the unchanged rows below show a
    // wait and not a missed change.
    ASSERT_TRUE (view().isStale());
    // Several polls go by with the button held: the rows stay as they are.
    const auto until = juce::Time::getMillisecondCounter() + 350;
    while (juce::Time::getMillisecondCounter() < until)
    {
        gui::pump (10);
        ASSERT_TRUE (held()) << "the button is still held";
        ASSERT_EQ (view().rows.size(), 1u) << "no rebuild while the button is held";
    }
    EXPECT_EQ (&view().rows[0]->amountBar, shownBar);
    // The press was at 60, so 90 is 30 pixels on and 50 becomes 80. This works only if the pressed
    // bar is still alive and still tied to its slot.
    send (90.0f, left);
    EXPECT_EQ (amountOf (slot), 80) << "the drag carried on";
    send (90.0f, {});
    ASSERT_FALSE (held());
    EXPECT_TRUE (gui::pumpUntil ([this] { return view().rows.size() == 2u; })) << "rebuilt after the release";
}

TEST_F (Routes, TagDraggedOntoAKnobAddsARoute)
{
    // The position among the tags is not the source number: tag 1 carries source 3, as the drag
    // description shows.
    auto& vel = *view().handles[1];
    ASSERT_EQ (vel.label, "Vel");
    EXPECT_EQ (vel.getTooltip(), "Drag onto a knob to modulate it with Velocity");
    const auto image = vel.dragImage();
    EXPECT_EQ (image.getWidth(), (int) std::ceil (ui::font (14.0f, true).getStringWidthFloat ("Velocity")) + 20)
        << "the image names the whole source";

    if (! showOnDesktop())
        GTEST_SKIP() << "needs a display";
    auto* peer = editor->getPeer();
    const auto send = [peer] (juce::Point<float> p, juce::ModifierKeys mods) {
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p, mods,
                                juce::MouseInputSource::defaultPressure, 0.0f, juce::Time::currentTimeMillis());
    };
    const auto from = editor->getLocalPoint (&vel, vel.getLocalBounds().getCentre().toFloat());
    auto* cut = knob ("cut");
    const auto to = editor->getLocalPoint (cut, cut->dialCentre());
    const auto windows = juce::Desktop::getInstance().getNumComponents();
    send (from, {});
    send (from, left);
    // The path is walked in tenths with messages pumped between, so that the drag can start and
    // follow the pointer before the button is released.
    for (int i = 1; i <= 10; ++i)
    {
        send (from + (to - from) * ((float) i / 10.0f), left);
        gui::pump (10);
    }
    EXPECT_TRUE (editor->isDragAndDropActive());
    EXPECT_EQ (editor->getCurrentDragDescription().toString(), "mod:3");
    EXPECT_FALSE (rings().hitTest (1, 1)) << "the overlay lets the drag through";
    // The image and its fade after the drop live in the editor's window: a window of their own could
    // outlive the editor and JUCE's display connection.
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), windows);
    send (to, {});
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), windows) << "the fade after the drop";
    // Waits for the drop to finish, but for no more than about a second (50 times 20 ms).
    for (int i = 0; i < 50 && editor->isDragAndDropActive(); ++i)
        gui::pump (20);

    const auto all = mmod::routes (proc, 0);
    ASSERT_EQ (all.size(), 1u);
    EXPECT_EQ (all[0].source, 3);
    EXPECT_EQ (all[0].dest, 13);
    EXPECT_EQ (view().rows.size(), 1u) << "the drop refreshes the list";
}
