/*
 * Tests the list, radio, check, knob and step grid widgets without a processor or an editor. A
 * fake row store stands behind them: a click or selection must write a value into it, and a value
 * set in the store shows in the widget after refresh(). Mouse events are handed straight to the
 * handlers and drawing is checked on rendered pixels, so just the repaint test needs a real
 * window.
 */
#include "GuiHelpers.h"

#include "ui/Check.h"
#include "ui/Knob.h"
#include "ui/Palette.h"
#include "ui/Radio.h"
#include "ui/Select.h"
#include "ui/StepGrid.h"
#include "support/FakeRows.h"

#include <gtest/gtest.h>

namespace
{
// Each test gets a fresh store. A value written with set() does not reach a widget by itself: the
// tests call refresh() or render the widget afterwards.
class ListWidgets : public ::testing::Test
{
protected:
    FakeRows rows;

    int value (const char* key) const { return rows.get (key); }
    void set (const char* key, int v) { rows.set (key, v); }

    // Walks the list in its shown order, so the joined texts can be compared as one string. Items
    // are addressed by index, but the enabled state is asked by id.
    static juce::StringArray disabledItems (ui::Select& s)
    {
        juce::StringArray texts;
        for (int i = 0; i < s.combo.getNumItems(); ++i)
            if (! s.combo.isItemEnabled (s.combo.getItemId (i)))
                texts.add (s.combo.getItemText (i));
        return texts;
    }
};

// Four names give a grid of four rows. The rows count downwards from the highest value, so the top
// row sets 3 and the bottom row 0.
const juce::StringArray modifierRows { "Low", "Middle", "High", "Random" };
} // namespace

TEST_F (ListWidgets, SelectItemsAndEdits)
{
    ui::Select algo (rows, "o1a", 0);
    EXPECT_EQ (algo.combo.getNumItems(), 16);
    // Ids start at 1 because a combo box uses 0 for "nothing selected". An id is thus the item's
    // index plus one.
    EXPECT_EQ (algo.combo.getItemId (0), 1);
    EXPECT_EQ (algo.combo.getItemText (6), "Sawtooth");
    EXPECT_EQ (algo.combo.getTooltip(), "Oscillator 1 algorithm");

    algo.refresh();
    EXPECT_EQ (algo.combo.getText(), "Sawtooth");
    // The synchronous notification runs the change handler before the call returns, so the store
    // can be read on the next line. Id 3 is index 2, which is the value stored.
    algo.combo.setSelectedId (3, juce::sendNotificationSync);
    EXPECT_EQ (value ("o1a"), 2);

    set ("o1a", 9);
    algo.refresh();
    EXPECT_EQ (algo.combo.getSelectedId(), 10);

    // A numeric row lists its shown values; drive starts with "Off".
    ui::Select drive (rows, "drv", 40);
    EXPECT_EQ (drive.combo.getNumItems(), 128);
    EXPECT_EQ (drive.combo.getItemText (0), "Off");
    EXPECT_EQ (drive.combo.getItemText (1), "1");
    ui::Select octave (rows, "kot", 0); // 61..67 shown -3..+3
    EXPECT_EQ (octave.combo.getItemText (0), "-3");
    // This row starts at 61, so id 7 is index 6 and stores 61 + 6 = 67.
    octave.combo.setSelectedId (7, juce::sendNotificationSync);
    EXPECT_EQ (value ("kot"), 67);
}

TEST_F (ListWidgets, SelectLayoutAndLabel)
{
    // The last argument is the label's share of the width. With 45, the label gets 74 of the 164
    // pixels, about 45 percent, and the list the remaining 90; with 0 the list fills the widget.
    ui::Select cat (rows, "cat", 45);
    cat.setSize (164, 26);
    EXPECT_EQ (cat.combo.getBounds(), juce::Rectangle<int> (164 - 90, 0, 90, 26));
    EXPECT_EQ (cat.label, "Category");
    ui::Select bare (rows, "cat", 0);
    bare.setSize (164, 26);
    EXPECT_EQ (bare.combo.getBounds(), juce::Rectangle<int> (0, 0, 164, 26));

    // The label is painted in the dim text colour left of the list; without a share nothing is painted there.
    auto withLabel = gui::render (cat);
    bool dimText = false;
    // The scan stops at x = 70, short of the list's left edge at 74, so a bright pixel can come
    // only from the label.
    for (int x = 0; x < 70 && ! dimText; ++x)
        for (int y = 0; y < 26 && ! dimText; ++y)
            dimText = withLabel.getPixelAt (x, y).getBrightness() > 0.3f;
    EXPECT_TRUE (dimText);
}

TEST_F (ListWidgets, FirmwareTwoGreysWhatItCannotHold)
{
    ui::Select source (rows, "m1s", 0);
    ui::Select dest (rows, "m1d", 0);
    ui::Select character (rows, "fch", 0);
    for (auto* s : { &source, &dest, &character })
        s->refresh();
    EXPECT_TRUE (disabledItems (source).isEmpty());

    // The generation is read again on refresh, so existing lists grey their items without being
    // rebuilt.
    rows.generation = 2;
    for (auto* s : { &source, &dest, &character })
        s->refresh();
    EXPECT_EQ (disabledItems (source).joinIntoString (","), "Arp Seq,Arp*Vel,Arp*Aft,Arp*Wheel,Arp*Knob");
    EXPECT_EQ (
        disabledItems (dest).joinIntoString (","),
        "Shapes,Sustain 1,Sustain 2,Sustain 3,Sustains,Delay Time,Delay Feedb,Delay Level,Reverb Level,Arp Gate");
    EXPECT_TRUE (disabledItems (character).isEmpty()) << "the filter character stays selectable";

    // Going back must enable the items again, not just leave them as they were.
    rows.generation = 3;
    source.refresh();
    EXPECT_TRUE (disabledItems (source).isEmpty());
}

TEST_F (ListWidgets, RadioClicksPickTheCellUnderThePointer)
{
    ui::Radio radio (rows, "vmo"); // four entries
    radio.setSize (200, 24);
    // Four entries on 200 pixels make cells 50 wide. 49.9 is still cell 0 and 50.0 already cell 1,
    // while 260 lies outside the widget and is held at the last cell, 3.
    const std::pair<float, int> clicks[] = { { 120.0f, 2 }, { 0.0f, 0 },  { 199.9f, 3 },
                                             { 49.9f, 0 },  { 50.0f, 1 }, { 260.0f, 3 } };
    for (const auto& [x, expected] : clicks)
    {
        // The right button picks a cell as well. The clicks land in a mixed order, so each one has
        // to change the value to pass.
        radio.mouseDown (gui::mouseAt (radio, x, 5, juce::ModifierKeys::rightButtonModifier));
        EXPECT_EQ (value ("vmo"), expected) << x;
    }

    set ("vmo", 1);
    // The cells start at x = 0, 50, 100 and 150. The samples sit 2 pixels inside cell 1, which is
    // selected, and cell 3, which is not.
    const auto img = gui::render (radio);
    EXPECT_TRUE (gui::near (img.getPixelAt (52, 3), ui::Palette::led)) << "the selected cell is lit";
    EXPECT_TRUE (gui::near (img.getPixelAt (152, 3), ui::Palette::panelDeep));
}

TEST_F (ListWidgets, CheckTogglesAndDrawsItsTick)
{
    ui::Check check (rows, "aen");
    check.setSize (120, 24);
    set ("aen", 0);
    // The click at x = 60 is far from the box pixels sampled below, so the area beside the box
    // toggles too.
    check.mouseDown (gui::mouseAt (check, 60, 5));
    EXPECT_EQ (value ("aen"), 1);
    const auto on = gui::render (check);
    const auto top = 5; // (24 - 14) / 2
    EXPECT_TRUE (gui::near (on.getPixelAt (12, top + 11), ui::Palette::led));
    // The tolerance of 40 allows for the smoothed edges of the thin tick.
    EXPECT_TRUE (gui::near (on.getPixelAt (7, top + 9), ui::Palette::background, 40)) << "the tick";

    check.mouseDown (gui::mouseAt (check, 60, 5));
    EXPECT_EQ (value ("aen"), 0);
    const auto off = gui::render (check);
    EXPECT_TRUE (gui::near (off.getPixelAt (12, top + 11), ui::Palette::panelDeep));
    EXPECT_TRUE (gui::near (off.getPixelAt (7, top + 9), ui::Palette::panelDeep));
}

TEST_F (ListWidgets, StepGridMapsCellsAndPaintsWhileDragging)
{
    ui::StepGrid grid (rows, "s", modifierRows, ui::Palette::blockArp);
    // The row names take 64 pixels on the left and the header 14 at the top. The rest is 16
    // columns and 4 rows of 20 pixels each.
    grid.setSize (64 + 16 * 20, 14 + 4 * 20);
    // The grid is bound to the length row, and stepRow() gives the row of each step.
    EXPECT_EQ (grid.index, mm2::indexOf ("ale"));
    EXPECT_EQ (grid.stepRow (0), mm2::indexOf ("s01"));
    EXPECT_EQ (grid.stepRow (15), mm2::indexOf ("s16"));
    EXPECT_EQ (grid.getTooltip(), "Click or drag to set the steps");

    // x = 109 gives column (109 - 64) / 20 = 2, the third step, and y = 19 gives row 0, whose
    // value is 3.
    grid.mouseDown (gui::mouseAt (grid, 64 + 2 * 20 + 5, 14 + 5)); // step 3, top row
    EXPECT_EQ (value ("s03"), 3);
    // Presses outside the cells must be ignored, not clamped. Clamped, this one would set step 1
    // to 2 and the next one step 2 to 3, which is why those two steps are checked.
    grid.mouseDown (gui::mouseAt (grid, 30, 50)); // the row names
    grid.mouseDown (gui::mouseAt (grid, 100, 5)); // the header
    EXPECT_EQ (value ("s01"), 1);
    EXPECT_EQ (value ("s02"), 1);

    // Dragging along the bottom row sets every step it passes; beyond the grid it clamps.
    for (float x = 64 + 4 * 20 + 3; x < 64 + 8 * 20; x += 7)
        grid.mouseDrag (gui::mouseAt (grid, x, 14 + 75));
    // The drag jumps from step 8 to far outside, where it is held at step 16 and the bottom row.
    // Step 9 keeps its 1 below, so the steps jumped over are not filled in.
    grid.mouseDrag (gui::mouseAt (grid, 900, 400));
    for (const char* key : { "s05", "s06", "s07", "s08", "s16" })
        EXPECT_EQ (value (key), 0) << key;
    EXPECT_EQ (value ("s04"), 1);
    EXPECT_EQ (value ("s09"), 1);
}

TEST_F (ListWidgets, StepGridDimsStepsBeyondTheLength)
{
    const juce::StringArray patternRows { "Arp note", "Rest",   "Tie",    "Lowest", "Note 1",  "Note 2",
                                          "Note 3",   "Note 4", "Note 5", "Note 6", "Highest", "Chord" };
    ui::StepGrid grid (rows, "a", patternRows, ui::Palette::blockArp);
    // Twelve rows of 10 pixels: the bottom row starts at y = 14 + 110 = 124.
    grid.setSize (64 + 16 * 20, 14 + 12 * 10);
    set ("ale", 7);
    // Step 12 is beyond the length and still takes a click.
    grid.mouseDown (gui::mouseAt (grid, 64 + 11 * 20 + 5, 14 + 11 * 10 + 5)); // bottom row: value 0
    // Setting 4 first makes sure that the 0 checked below was written by the second click.
    set ("a12", 4);
    grid.mouseDown (gui::mouseAt (grid, 64 + 11 * 20 + 5, 14 + 11 * 10 + 5));
    EXPECT_EQ (value ("a12"), 0);

    const auto img = gui::render (grid);
    const auto bottom = 14 + 11 * 10 + 5;
    EXPECT_TRUE (gui::near (img.getPixelAt (64 + 0 * 20 + 10, bottom), ui::Palette::blockArp)) << "active step";
    // A step beyond the length keeps its colour at alpha 0x59, about 35 percent, here laid over
    // black.
    EXPECT_TRUE (gui::near (img.getPixelAt (64 + 11 * 20 + 10, bottom),
                            juce::Colours::black.overlaidWith (ui::Palette::blockArp.withAlpha ((juce::uint8) 0x59))))
        << "inactive step";
    // One row up the cells are unlit, so the background shows: raised at step 5, where a group
    // starts, and deep at step 6.
    EXPECT_TRUE (gui::near (img.getPixelAt (64 + 4 * 20 + 10, bottom - 10), ui::Palette::panelRaised)) << "group start";
    EXPECT_TRUE (gui::near (img.getPixelAt (64 + 5 * 20 + 10, bottom - 10), ui::Palette::panelDeep));
}

TEST_F (ListWidgets, RefreshRepaintsOnlyOnChange)
{
    if (! gui::haveDisplay())
        GTEST_SKIP() << "needs a display";

    gui::PaintCounter window;
    window.setSize (400, 300);
    ui::Knob knob (rows, "cut");
    ui::Radio radio (rows, "vmo");
    ui::Check check (rows, "aen");
    ui::StepGrid grid (rows, "s", modifierRows, ui::Palette::blockArp);
    radio.setBounds (0, 0, 200, 24);
    check.setBounds (0, 30, 100, 24);
    grid.setBounds (0, 60, 384, 94);
    knob.setBounds (0, 160, 80, 106);
    for (auto* c : std::initializer_list<juce::Component*> { &radio, &check, &grid, &knob })
        window.addAndMakeVisible (c);
    window.addToDesktop (0);
    window.setVisible (true);

    std::vector<ui::Bound*> widgets { &radio, &check, &grid, &knob };
    for (auto* w : widgets)
        w->refresh();
    // Let the window's first exposure and paint pass.
    ASSERT_TRUE (gui::settleFirstExposure (window));
    // Drops the paints from opening the window, so that the next count starts from nothing.
    window.flush();

    for (auto* w : widgets)
        w->refresh();
    EXPECT_EQ (window.flush(), 0) << "nothing changed";

    // The edits are in the same order as the widgets above, because both lists are walked with one
    // index.
    const std::pair<const char*, int> edits[] = { { "vmo", 3 }, { "aen", 1 }, { "s07", 3 }, { "cut", 10 } };
    for (size_t i = 0; i < widgets.size(); ++i)
    {
        const auto [key, v] = edits[i];
        set (key, v);
        widgets[i]->refresh();
        EXPECT_GT (window.flush(), 0) << key;
        // A second refresh with the same value must not paint again: the widget has to remember
        // what it last showed.
        widgets[i]->refresh();
        EXPECT_EQ (window.flush(), 0) << key;
    }
    // Picks a length that differs from the current one whatever that is, since an equal value
    // would rightly cause no repaint.
    set ("ale", value ("ale") == 3 ? 5 : 3);
    grid.refresh();
    EXPECT_GT (window.flush(), 0) << "the length dims steps";
    window.removeFromDesktop();
}

TEST_F (ListWidgets, APressIsOneStepOfThePartShownAtThePressEvenWhenTheWidgetGoesFirst)
{
    // Widgets know the program only through PartRows: a fake shows which part each step belongs to.
    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    {
        ui::Knob knob (rows, "cut");
        knob.setBounds (0, 0, 100, 100);
        knob.mouseDown (gui::mouseAt (knob, 50, 50, left));
        // The array counts the open steps of part A and part B. A press opens one on the shown
        // part, and the release must close it on that same part, or A would stay open and B be
        // closed without a start.
        EXPECT_EQ (rows.open, (std::array<int, 2> { 1, 0 }));
        rows.shownPart = 1; // the page turns to B mid-drag: the step stays A's
        knob.mouseDrag (gui::mouseAt (knob, 50, 20, left));
        knob.mouseUp (gui::mouseAt (knob, 50, 20, left));
        EXPECT_EQ (rows.open, (std::array<int, 2> { 0, 0 }));

        knob.mouseDown (gui::mouseAt (knob, 50, 50, left));
        EXPECT_EQ (rows.open, (std::array<int, 2> { 0, 1 }));
    } // gone mid-press
    EXPECT_EQ (rows.open, (std::array<int, 2> { 0, 0 })) << "a widget that goes away closes its step";

    // Wheel turns and key presses join the row's edits before them; a drag does not.
    ui::Knob knob (rows, "res");
    knob.setBounds (0, 0, 100, 100);
    // Taken after the drags above, so the difference of 2 comes from one wheel turn and one key
    // press.
    const auto before = rows.bursts;
    knob.mouseWheelMove (gui::mouseAt (knob, 50, 50, {}), juce::MouseWheelDetails { 0.0f, 0.2f, false, false, false });
    EXPECT_TRUE (knob.keyPressed (juce::KeyPress (juce::KeyPress::upKey)));
    EXPECT_EQ (rows.bursts, before + 2);
}
