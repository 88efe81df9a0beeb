/*
 * Checks how clicks select programs in a bank column and how dragging that selection reorders,
 * moves or copies them. Some tests call the row and column handlers directly with made-up mouse
 * events and drag details; the ones that need a display send events through the window's peer, so
 * that hit testing and the real drag take part. Both kinds fill the banks, act, and call deliver()
 * so that pending changes reach the rows before banks and rows are compared. The selection and its
 * anchor live in the bank, while dropIndex belongs to the column under the pointer. Modifier keys
 * are global state, so a test that sets them clears them again.
 */
#include "LibrarianFixture.h"

#include "store/BankEdits.h"

#include <cmath>

namespace
{
const auto shift = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);
const auto ctrl = juce::ModifierKeys (juce::ModifierKeys::ctrlModifier);
const auto none = juce::ModifierKeys();

// One step of a click sequence: the program's index in its bank and the keys held.
struct Click
{
    int index;
    juce::ModifierKeys mods;
};

/** Builds the drag a row of a column would carry. */
juce::DragAndDropTarget::SourceDetails dragFrom (BankColumn& source, juce::Point<int> at)
{
    // The description names only the source bank; which programs travel is decided by that bank's
    // selection. An empty column has no row to act as the source component, hence the null.
    return { juce::var ("prog:" + juce::String (source.bankIndex)),
             source.rows.empty() ? nullptr : source.rows.front().get(), at };
}
} // namespace

TEST_F (LibrarianPage, ClicksSelectByTheirModifiers)
{
    // For the case that keeps others: the click on 4 selects it, the Ctrl-click on 0 adds 0 and
    // makes it the anchor, and the Shift-click on 2 adds the range 0 to 2 while 4 stays, which
    // gives 0, 1, 2, 4.
    const struct
    {
        const char* what;
        std::vector<Click> clicks;
        std::vector<int> selected;
        // The anchor is the program a later Shift-click extends from. A Ctrl-click that drops a
        // program leaves it alone: after 1 and 3 are selected, dropping 1 keeps the anchor at 3.
        int anchor;
    } cases[] = {
        { "plain click selects one", { { 1, none }, { 3, none } }, { 3 }, 3 },
        { "shift with no anchor is a plain click", { { 2, shift } }, { 2 }, 2 },
        { "shift extends forwards", { { 1, none }, { 3, shift } }, { 1, 2, 3 }, 3 },
        { "shift extends backwards and keeps others", { { 4, none }, { 0, ctrl }, { 2, shift } }, { 0, 1, 2, 4 }, 2 },
        { "ctrl adds and moves the anchor", { { 0, none }, { 3, ctrl } }, { 0, 3 }, 3 },
        { "ctrl on a selected program drops it, anchor stays", { { 1, none }, { 3, ctrl }, { 1, ctrl } }, { 3 }, 3 },
        { "plain click clears a range", { { 0, none }, { 4, shift }, { 2, none } }, { 2 }, 2 },
        { "plain click inside a range selects that one on release",
          { { 0, none }, { 3, shift }, { 1, none } },
          { 1 },
          1 },
    };
    fill (0, { "P0", "P1", "P2", "P3", "P4" });
    for (const auto& c : cases)
    {
        // The bank is filled once for all the cases, so the selection and anchor of the previous
        // one must go. An anchor of -1 means none, which the case of Shift without an anchor
        // depends on.
        for (auto& p : bank (0).programs)
            p.selected = 0;
        bank (0).anchor = -1;
        for (const auto& k : c.clicks)
            click (0, k.index, k.mods);
        EXPECT_EQ (selectedOf (0), c.selected) << c.what;
        EXPECT_EQ (bank (0).anchor, c.anchor) << c.what;
    }
}

TEST_F (LibrarianPage, SelectionIsDrawnOnTheRows)
{
    fill (0, { "P0", "P1" });
    click (0, 1);
    auto* selectedRow = column (0).rowFor (1);
    auto* plainRow = column (0).rowFor (0);
    // Over the column's own background, as on the page.
    const auto on = gui::render (*selectedRow, ui::Palette::panel);
    // Both rows are rendered over the same background, so a difference at the sampled pixel comes
    // from the selection.
    const auto off = gui::render (*plainRow, ui::Palette::panel);
    // Between the number and the name editor the row shows its own background.
    const auto highlight = on.getPixelAt (32, 15);
    EXPECT_TRUE (gui::near (highlight, ui::Palette::selection, 4));
    EXPECT_TRUE (gui::near (off.getPixelAt (32, 15), ui::Palette::panel, 4));

    // Seen at a glance: at least 3:1 against a plain row (relative luminance as WCAG measures it).
    const auto luminance = [] (juce::Colour c) {
        const auto linear = [] (juce::uint8 v) {
            const auto s = v / 255.0;
            // Dark channel values take the straight line and the rest the power curve: 10 / 255 is
            // about 0.0392 and still on the line, 11 / 255 is about 0.0431 and on the curve.
            return s <= 0.03928 ? s / 12.92 : std::pow ((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear (c.getRed()) + 0.7152 * linear (c.getGreen()) + 0.0722 * linear (c.getBlue());
    };
    const auto plain = off.getPixelAt (32, 15);
    // Sorted by luminance first, so the ratio is at least 1 whether the highlight is lighter or
    // darker than the plain row.
    const auto lighter = std::max (luminance (highlight), luminance (plain));
    const auto darker = std::min (luminance (highlight), luminance (plain));
    // The 0.05 added to both sides keeps the ratio finite on black: white on black gives 1.05 /
    // 0.05 = 21.
    EXPECT_GE ((lighter + 0.05) / (darker + 0.05), 3.0);
}

TEST_F (LibrarianPage, ADragStartsOnlyPastFourPixels)
{
    fill (0, { "P0", "P1", "P2" });
    click (0, 0);
    auto* row = column (0).rowFor (2);
    ASSERT_NE (row, nullptr);
    const struct
    {
        // The lengths of these moves are 4, about 4.17, 4.4, 4.6 and 5 pixels. The expected
        // results are those of a length rounded to whole pixels that must then exceed 4, so 4.4
        // does not start a drag and 4.6 does.
        float dx, dy;
        bool starts;
    } moves[] = {
        { 4.0f, 0.0f, false }, { 3.0f, 2.9f, false }, { 4.4f, 0.0f, false }, { 0.0f, 4.6f, true }, { 3.0f, 4.0f, true }
    };
    for (const auto& m : moves)
    {
        row->mouseDown (gui::mouseAt (*row, 10.0f, 15.0f));
        const auto now = juce::Time::getCurrentTime();
        // Built by hand because the event needs a press position apart from its current one: the
        // press stays at 10, 15, so the distance dragged is exactly dx, dy.
        const juce::MouseEvent drag (juce::Desktop::getInstance().getMainMouseSource(), { 10.0f + m.dx, 15.0f + m.dy },
                                     juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure,
                                     0.0f, 0.0f, 0.0f, 0.0f, row, row, now, { 10.0f, 15.0f }, now, 1, false);
        // A drag on an unselected row takes that row alone; the press itself already selected it here,
        // so select something else in between to see the drag's own choice.
        bank (0).programs[2].selected = 0;
        bank (0).programs[0].selected = 1;
        row->mouseDrag (drag);
        deliver();
        EXPECT_EQ (row->dragStarted, m.starts) << m.dx << "," << m.dy;
        // The selection tells the two outcomes apart: a drag that starts replaces program 0 with
        // program 2, one that does not leaves program 0 selected.
        EXPECT_EQ (selectedOf (0), m.starts ? std::vector<int> { 2 } : std::vector<int> { 0 }) << m.dx << "," << m.dy;
    }
}

TEST_F (LibrarianPage, DropIndexFollowsThePointerInAScrolledList)
{
    std::vector<const char*> names (40, "X");
    bank (1).programs.clear();
    for (const auto* n : names)
    {
        const auto d = dumpOf (n);
        // Each call appends the one program of its dump, so the bank ends up with 40.
        Library::readPrograms (d.data(), d.size(), bank (1).programs);
    }
    // The bank was changed behind the column's back, so the change message is what makes it build
    // its rows.
    library().sendChangeMessage();
    deliver();
    auto& target = column (1);
    const auto top = target.viewport.getY();
    const struct
    {
        // The index is the row boundary nearest to the pointer, counted from the top of the whole
        // list. The figures fit rows 30 pixels high: scroll 300 and y 46 make 346, or 11.5 rows,
        // which rounds to 12. Above the list it stays at 0, and far below at 40, the number of
        // programs.
        int scroll, y, index;
    } cases[] = {
        { 0, top + 0, 0 },    { 0, top + 14, 0 },    { 0, top + 15, 1 },       { 0, top + 44, 1 },  { 0, top - 40, 0 },
        { 300, top + 0, 10 }, { 300, top + 46, 12 }, { 300, top + 10000, 40 }, { 95, top + 20, 4 },
    };
    for (const auto& c : cases)
    {
        target.viewport.setViewPosition (0, c.scroll);
        // A viewport limits its position to its content, so this makes sure the case runs at the
        // scroll it names.
        ASSERT_EQ (target.viewport.getViewPositionY(), c.scroll);
        target.itemDragMove (dragFrom (column (0), { 50, c.y }));
        EXPECT_EQ (target.dropIndex, c.index) << "scroll " << c.scroll << " y " << c.y;
    }
    target.itemDragExit (dragFrom (column (0), {}));
    // Leaving the column takes the drop mark away; -1 stands for no drop place.
    EXPECT_EQ (target.dropIndex, -1);
}

TEST_F (LibrarianPage, DropsMoveOrCopyTheSelection)
{
    const struct
    {
        const char* what;
        int from, to;
        std::vector<int> selected;
        // Counted in the target bank before anything is taken out. With 0 and 1 dropped at 4, both
        // leave from in front of that place, so they land right before program 4: 2, 3, 0, 1, 4.
        // An index equal to the number of programs means the end.
        int dropIndex;
        juce::ModifierKeys mods;
        // For a drop within one bank, source holds the result and target stays empty and
        // unchecked.
        std::vector<juce::String> source, target;
    } cases[] = {
        { "within a bank, before program 4", 0, 0, { 0, 1 }, 4, none, { "2", "3", "0", "1", "4" }, {} },
        { "within a bank, to the top", 0, 0, { 3, 4 }, 0, none, { "3", "4", "0", "1", "2" }, {} },
        { "within a bank, past the end", 0, 0, { 1 }, 5, none, { "0", "2", "3", "4", "1" }, {} },
        { "to another bank", 0, 1, { 1, 3 }, 1, none, { "0", "2", "4" }, { "x", "1", "3", "y" } },
        { "to the end of another bank", 0, 1, { 0 }, 2, none, { "1", "2", "3", "4" }, { "x", "y", "0" } },
        { "alt copies",
          0,
          1,
          { 2, 4 },
          0,
          juce::ModifierKeys (juce::ModifierKeys::altModifier),
          { "0", "1", "2", "3", "4" },
          { "2", "4", "x", "y" } },
        { "ctrl copies within a bank", 0, 0, { 0 }, 3, ctrl, { "0", "1", "2", "0", "3", "4" }, {} },
    };
    for (const auto& c : cases)
    {
        fill (0, { "0", "1", "2", "3", "4" });
        fill (1, { "x", "y" });
        // Ctrl-clicks add to the selection, so sets with gaps such as 1 and 3 can be built; plain
        // clicks would leave the last one alone.
        for (auto i : c.selected)
            click (c.from, i, ctrl);
        auto& target = column (c.to);
        const auto y = target.viewport.getY() + librarian::rowHeight * c.dropIndex;
        target.itemDragMove (dragFrom (column (c.from), { 40, y }));
        ASSERT_EQ (target.dropIndex, c.dropIndex) << c.what;
        // Drag details carry no modifier keys, so the ones that turn a move into a copy are given
        // through the global state, and cleared right after the drop so that the clicks of the
        // next case do not see them.
        juce::ModifierKeys::currentModifiers = c.mods;
        target.itemDropped (dragFrom (column (c.from), { 40, y }));
        juce::ModifierKeys::currentModifiers = {};
        deliver();

        EXPECT_EQ (namesOf (bank (c.from)), c.source) << c.what;
        if (c.to != c.from)
        {
            EXPECT_EQ (namesOf (bank (c.to)), c.target) << c.what;
        }
        EXPECT_EQ (target.dropIndex, -1) << c.what;
        for (int b : { c.from, c.to })
        {
            // Positions shift when programs move, so old indexes would point at other programs:
            // the drop clears the selection and the anchor in both banks.
            EXPECT_TRUE (selectedOf (b).empty()) << c.what;
            EXPECT_EQ (bank (b).anchor, -1) << c.what;
        }
        // What the rows show is the new order.
        EXPECT_EQ (target.rowFor (0)->nameEditor.getText(), (c.to == c.from ? c.source : c.target).front()) << c.what;
    }
}

TEST_F (LibrarianPage, DropsOfOtherDragsOrNothingSelectedChangeNothing)
{
    fill (0, { "0", "1" });
    fill (1, { "x" });
    auto& target = column (1);
    // Nothing is selected in either bank, so even the well-formed "prog:0" has nothing to move.
    // The handlers are called directly, also for the clip drag that isInterestedInDragSource turns
    // down, and with no source component.
    for (const char* description : { "prog:0", "prog:7", "prog:", "prog:-1", "clip:env:0", "prog:0x" })
    {
        const juce::DragAndDropTarget::SourceDetails d { juce::var (description), nullptr, { 40, 150 } };
        target.itemDragMove (d);
        target.itemDropped (d);
        deliver();
        EXPECT_EQ (namesOf (bank (0)), (std::vector<juce::String> { "0", "1" })) << description;
        EXPECT_EQ (namesOf (bank (1)), (std::vector<juce::String> { "x" })) << description;
    }
    EXPECT_TRUE (target.isInterestedInDragSource ({ juce::var ("prog:2"), nullptr, {} }));
    EXPECT_FALSE (target.isInterestedInDragSource ({ juce::var ("clip:env:0"), nullptr, {} }));
}

TEST_F (LibrarianPage, ARealDragMovesProgramsBetweenColumnsInAWindow)
{
    if (! gui::haveDisplay())
        GTEST_SKIP() << "needs a display";
    fill (0, { "0", "1", "2", "3" });
    fill (1, { "x", "y" });
    auto* peer = showInWindow();
    ASSERT_NE (peer, nullptr);

    // As the X11 peer does with each event: the keyboard modifiers of the event's state become the
    // current ones, then the mouse event goes through the peer.
    const auto send = [peer] (juce::Point<float> p, juce::ModifierKeys mods) {
        // Only the keys are replaced here. The button flags stay as they were, since
        // handleMouseEvent follows the buttons from the mods it is given.
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withOnlyMouseButtons().withFlags (
            mods.withoutMouseButtons().getRawFlags());
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p, mods,
                                juce::MouseInputSource::defaultPressure, 0.0f, juce::Time::currentTimeMillis());
        gui::pump (5);
    };
    // Window coordinates of a point in a column.
    const auto at = [this] (int b, int x, int y) {
        return editor->getLocalPoint (&column (b), juce::Point<int> (x, y)).toFloat();
    };
    // The 15 aims inside the row rather than at its edge. This holds while the list is not
    // scrolled.
    const auto rowY = [this] (int index) { return column (0).viewport.getY() + librarian::rowHeight * index + 15; };

    const auto button = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    // Three events at one point make a click: no button moves the pointer there, the button
    // presses, and no button again releases.
    send (at (0, 20, rowY (1)), {});
    send (at (0, 20, rowY (1)), button);
    send (at (0, 20, rowY (1)), {});
    send (at (0, 20, rowY (2)), shift);
    send (at (0, 20, rowY (2)), button.withFlags (juce::ModifierKeys::shiftModifier));
    send (at (0, 20, rowY (2)), shift);
    deliver();
    EXPECT_EQ (selectedOf (0), (std::vector<int> { 1, 2 }));

    // A plain press would select that program alone: Shift keeps the range while the drag starts.
    const auto shiftButton = button.withFlags (juce::ModifierKeys::shiftModifier);
    send (at (0, 20, rowY (1)), shiftButton);
    // Ten pixels down is well past the distance at which a drag starts.
    send (at (0, 20, rowY (1) + 10), shiftButton);
    EXPECT_EQ (selectedOf (0), (std::vector<int> { 1, 2 }));
    ASSERT_TRUE (gui::pumpUntil ([this] { return editor->isDragAndDropActive(); }, 3000));
    EXPECT_EQ (editor->getCurrentDragDescription().toString(), "prog:0");
    // Onto the boundary between x and y of the second column.
    const auto drop = at (1, 60, column (1).viewport.getY() + librarian::rowHeight - 3);
    // The pointer comes in from 20 pixels higher, so the drop index has to follow it to the final
    // place. Shift is no longer held from here on.
    send (drop.translated (0, -20), button);
    send (drop, button);
    EXPECT_EQ (column (1).dropIndex, 1);
    send (drop, {});
    // Waits about a second at most for the drag to end, so a drag that hangs fails the checks
    // below instead of blocking the run.
    for (int i = 0; i < 50 && editor->isDragAndDropActive(); ++i)
        gui::pump (20);
    juce::ModifierKeys::currentModifiers = {};
    deliver();

    EXPECT_EQ (namesOf (bank (0)), (std::vector<juce::String> { "0", "3" }));
    EXPECT_EQ (namesOf (bank (1)), (std::vector<juce::String> { "x", "1", "2", "y" }));
    EXPECT_EQ (column (1).rowFor (2)->nameEditor.getText(), "2");
    editor->removeFromDesktop();
}

TEST_F (LibrarianPage, APressOnTheSelectionKeepsItUntilTheRelease)
{
    fill (0, { "P0", "P1", "P2", "P3" });
    click (0, 0);
    click (0, 2, shift);
    auto* row = column (0).rowFor (1);
    ASSERT_NE (row, nullptr);
    // A press cannot tell yet whether a drag will follow. If it cut the selection down to this row
    // at once, several selected programs could not be dragged without holding a key.
    row->mouseDown (gui::mouseAt (*row, 10.0f, 15.0f));
    deliver();
    EXPECT_EQ (selectedOf (0), (std::vector<int> { 0, 1, 2 })) << "the press alone changes nothing";
    row->mouseUp (gui::mouseAt (*row, 10.0f, 15.0f, {}));
    deliver();
    EXPECT_EQ (selectedOf (0), (std::vector<int> { 1 })) << "a click with no drag selects that program alone";
}

TEST_F (LibrarianPage, APlainDragOfThreeSelectedRowsMovesAllThreeInAWindow)
{
    if (! gui::haveDisplay())
        GTEST_SKIP() << "needs a display";
    fill (0, { "0", "1", "2", "3", "4" });
    fill (1, { "x", "y" });
    auto* peer = showInWindow();
    ASSERT_NE (peer, nullptr);

    const auto send = [peer] (juce::Point<float> p, juce::ModifierKeys mods) {
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withOnlyMouseButtons().withFlags (
            mods.withoutMouseButtons().getRawFlags());
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p, mods,
                                juce::MouseInputSource::defaultPressure, 0.0f, juce::Time::currentTimeMillis());
        gui::pump (5);
    };
    const auto at = [this] (int b, int x, int y) {
        return editor->getLocalPoint (&column (b), juce::Point<int> (x, y)).toFloat();
    };
    const auto rowY = [this] (int index) { return column (0).viewport.getY() + librarian::rowHeight * index + 15; };
    const auto button = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    const auto shiftButton = button.withFlags (juce::ModifierKeys::shiftModifier);

    // Programs 1, 2 and 3: a click, then a Shift-click.
    send (at (0, 20, rowY (1)), {});
    // The click on 1 sets the anchor, and the Shift-click on 3 then takes in program 2 between
    // them.
    send (at (0, 20, rowY (1)), button);
    send (at (0, 20, rowY (1)), {});
    send (at (0, 20, rowY (3)), shift);
    send (at (0, 20, rowY (3)), shiftButton);
    send (at (0, 20, rowY (3)), shift);
    deliver();
    ASSERT_EQ (selectedOf (0), (std::vector<int> { 1, 2, 3 }));

    // A plain press on the middle one, no key held, and a drag.
    send (at (0, 20, rowY (2)), {});
    send (at (0, 20, rowY (2)), button);
    deliver();
    EXPECT_EQ (selectedOf (0), (std::vector<int> { 1, 2, 3 })) << "the press kept the selection";
    send (at (0, 20, rowY (2) + 10), button);
    ASSERT_TRUE (gui::pumpUntil ([this] { return editor->isDragAndDropActive(); }, 3000));
    // The label counts the whole selection, not just the row under the pointer.
    EXPECT_EQ (column (0).rowFor (2)->dragLabel, "3 programs");
    // The drag image is that label, not a picture of the row that would hide the drop place.
    juce::Component* image = nullptr;
    // The drag image is a child of the editor that stays on top. The first child and those without
    // width are passed over, and the last match is kept.
    for (auto* c : editor->getChildren())
        if (c->isAlwaysOnTop() && c->getWidth() > 0 && c != editor->getChildren().getFirst())
            image = c;
    ASSERT_NE (image, nullptr) << "no drag image on the window";
    EXPECT_LT (image->getWidth(), column (0).rowFor (2)->getScreenBounds().getWidth() / 2);

    const auto drop = at (1, 60, column (1).viewport.getY() + librarian::rowHeight - 3);
    send (drop.translated (0, -20), button);
    send (drop, button);
    EXPECT_EQ (column (1).dropIndex, 1);
    send (drop, {});
    for (int i = 0; i < 50 && editor->isDragAndDropActive(); ++i)
        gui::pump (20);
    juce::ModifierKeys::currentModifiers = {};
    deliver();

    EXPECT_EQ (namesOf (bank (0)), (std::vector<juce::String> { "0", "4" }));
    // The three land together between x and y, in the order they had in their own bank.
    EXPECT_EQ (namesOf (bank (1)), (std::vector<juce::String> { "x", "1", "2", "3", "y" }));
    editor->removeFromDesktop();
}
