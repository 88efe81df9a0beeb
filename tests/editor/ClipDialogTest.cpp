/*
 * Tests the dialog that saves a section's group of parameter values into one of eight entries and
 * loads an entry back into a group. A typical test opens an editor, fills a group through
 * setGroup, presses a row's button or the area around the panel, and compares groupValues and the
 * library before and after. The entries live in the processor's library and are written to a
 * settings file, so the later tests reach the same state from a second editor, a second Library
 * and another process. Load, Save and a press outside the panel close the dialog, so a reference
 * from openClip must not be used after that.
 */
#include "OverlayTestSupport.h"

#include "editor/ClipDialog.h"
#include "ui/Section.h"
#include "ui/Palette.h"
#include "synth/ClipSections.h"

namespace
{
class Clipboard : public OverlayFixture
{
protected:
    // Opens the dialog on the given editor, else on the fixture's own, which is created first if
    // there is none yet. The reference belongs to the editor's overlay and is good only while that
    // overlay is open.
    ClipDialog& openClip (const char* id, int group, KorvidEditor* on = nullptr)
    {
        auto& e = on != nullptr ? *on : (editor != nullptr ? *editor : openEditor());
        e.openClipboard (id, group);
        auto* dialog = dynamic_cast<ClipDialog*> (e.overlay (KorvidEditor::Overlay::clipboard));
        EXPECT_NE (dialog, nullptr);
        return *dialog;
    }

    // Runs the message loop for 30 ms before looking, so that queued clicks and a pending close
    // take effect. It looks at the fixture's editor only, so it says nothing about a dialog on a
    // second editor.
    bool closing()
    {
        gui::pump (30);
        return editor->overlay (KorvidEditor::Overlay::clipboard) == nullptr;
    }

    // Reads from the processor's current part, in the order of the group's keys. Results from two
    // groups of one section can therefore be compared position by position.
    std::vector<int> groupValues (KorvidProcessor& p, const char* id, int group)
    {
        std::vector<int> v;
        for (const auto* key : mm2::findClipSection (id)->groups[(size_t) group])
            v.push_back (p.getValue (p.part(), mm2::indexOf (key)));
        return v;
    }

    /** Sets every key of a group to a distinct value inside its row's range. */
    void setGroup (const char* id, int group, int seed)
    {
        for (const auto* key : mm2::findClipSection (id)->groups[(size_t) group])
        {
            const auto i = mm2::indexOf (key);
            const auto& d = mm2::params()[(size_t) i];
            const auto span = mm2::highOf (d) - mm2::lowOf (d) + 1;
            // The remainder keeps the value in range: for a row from 0 to 127, seed 3 gives 21 and
            // the next key gets 28. A row with two values can only alternate between them, so
            // another seed need not change every key.
            proc->setValue (proc->part(), i, mm2::lowOf (d) + (seed++ * 7) % span);
        }
    }
};
} // namespace

TEST_F (Clipboard, StoresAGroupAndRecallsItIntoAnother)
{
    struct Case
    {
        const char* id;
        int from, to, part;
    };
    // The env and arp cases load into the group they saved from, so there the load is visible only
    // because the values are overwritten in between. The matrix and arp cases run on the second
    // part.
    const Case cases[] = { { "osc", 0, 2, 0 }, { "matrix", 1, 6, 1 }, { "env", 2, 2, 0 }, { "arp", 0, 0, 1 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " " + juce::String (c.from) + " to " + juce::String (c.to));
        openEditor();
        // Must come before setGroup and groupValues, since both work on the processor's current
        // part.
        editor->setPart (c.part);
        setGroup (c.id, c.from, 3);
        const auto stored = groupValues (*proc, c.id, c.from);

        // triggerClick only posts the click; it is the pumping in closing() that delivers it.
        openClip (c.id, c.from).rows[4].save.triggerClick();
        EXPECT_TRUE (closing()) << "Save closes the dialog";
        EXPECT_EQ (proc->library().clipboards[c.id][4].values, stored);
        EXPECT_EQ (storedClipboards(), proc->library().clipboardsJson()) << "saved at once";

        setGroup (c.id, c.to, 11);
        // Without this difference the comparison after Load would pass even if Load did nothing.
        ASSERT_NE (groupValues (*proc, c.id, c.to), stored);
        openClip (c.id, c.to).rows[4].load.triggerClick();
        EXPECT_TRUE (closing()) << "Load closes the dialog";
        EXPECT_EQ (groupValues (*proc, c.id, c.to), stored);
        EXPECT_EQ (proc->part(), c.part);
    }
}

TEST_F (Clipboard, RecallAppliesNoMoreValuesThanBothHold)
{
    openEditor();
    setGroup ("env", 1, 5);
    const auto before = groupValues (*proc, "env", 1);
    auto& entry = proc->library().clipboards["env"][0];
    // Set directly in the library because Save would store a full group. Here two values meet five
    // keys, so the first two keys change and the other three keep what they had.
    entry.values = { 1, 2 };
    openClip ("env", 1).rows[0].load.onClick();
    auto expected = before;
    expected[0] = 1;
    expected[1] = 2;
    EXPECT_EQ (groupValues (*proc, "env", 1), expected);

    // More values than keys: the extra ones go nowhere.
    entry.values = { 3, 4, 5, 6, 1, 8, 9, 10, 11 }; // the fifth key is an on/off row
    // The four values left over, 8 to 11, would land in this next group if loading ran on past the
    // end of its own.
    const auto env3 = groupValues (*proc, "env", 2);
    openClip ("env", 1).rows[0].load.onClick();
    EXPECT_EQ (groupValues (*proc, "env", 1), (std::vector<int> { 3, 4, 5, 6, 1 }));
    EXPECT_EQ (groupValues (*proc, "env", 2), env3);
}

TEST_F (Clipboard, LoadIsEnabledOnlyForEntriesHoldingValues)
{
    auto* d = &openClip ("lfo", 0);
    for (const auto& row : d->rows)
        EXPECT_FALSE (row.load.isEnabled());
    d->rows[2].save.onClick();
    // Opens the section's second group: entries belong to the section and not to a group, so what
    // group 0 saved can be loaded here as well. The pointer is set anew because Save closed the
    // first dialog.
    d = &openClip ("lfo", 1);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ (d->rows[(size_t) k].load.isEnabled(), k == 2) << "entry " << k;
}

TEST_F (Clipboard, NamesAreKeptOnReturnFocusLossAndClosing)
{
    openEditor();
    auto* d = &openClip ("fx", 0);
    auto& name = d->rows[1].name;
    name.setText ({}, juce::dontSendNotification);
    // Inserted at the caret as typing would be, because setText does not pass through the editor's
    // input filter. Of the 26 letters the last two, y and z, are dropped.
    name.insertTextAtCaret ("abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ (name.getText(), "abcdefghijklmnopqrstuvwx") << "24 characters at most";
    name.onReturnKey();
    EXPECT_EQ (proc->library().clipboards["fx"][1].name, "abcdefghijklmnopqrstuvwx");
    EXPECT_TRUE (storedClipboards().contains ("abcdefghijklmnopqrstuvwx"));
    EXPECT_NE (editor->overlay (KorvidEditor::Overlay::clipboard), nullptr) << "Return keeps the dialog open";

    // The bytes must be marked as UTF-8, since juce::String takes a plain char pointer to be
    // ASCII. The name checks that characters outside ASCII survive being stored.
    d->rows[3].name.setText (juce::CharPointer_UTF8 ("D\xc3\xbcster Pad"), juce::dontSendNotification);
    d->rows[3].name.onFocusLost();
    EXPECT_EQ (proc->library().clipboards["fx"][3].name, juce::String (juce::CharPointer_UTF8 ("D\xc3\xbcster Pad")));

    d->rows[7].name.setText ("Typed then left", juce::dontSendNotification);
    // Neither Return nor a loss of focus has been signalled for this name, so closing itself has
    // to store it. The point (2, 2) lies outside the panel, which starts at (420, 227).
    d->mouseDown (gui::mouseAt (*d, 2.0f, 2.0f));
    EXPECT_TRUE (closing());
    EXPECT_EQ (proc->library().clipboards["fx"][7].name, "Typed then left");
    EXPECT_TRUE (storedClipboards().contains ("Typed then left"));
}

TEST_F (Clipboard, TitleTargetLineAndLayout)
{
    struct Case
    {
        const char* id;
        int group;
        bool targetLine;
    };
    const Case cases[] = { { "voice", 0, false }, { "env", 1, true }, { "matrix", 11, true }, { "arp", 0, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        auto& d = openClip (c.id, c.group);
        EXPECT_EQ (d.getBounds(), juce::Rectangle<int> (0, 0, 1280, 794));
        const auto panel = d.panelBounds();
        // Centred in the dialog: (1280 - 440) / 2 = 420 and (794 - 340) / 2 = 227.
        EXPECT_EQ (panel, juce::Rectangle<int> (420, 227, 440, 340));
        for (int k = 0; k < 8; ++k)
        {
            // 397 is half the dialog's height. The rows run from y = 287 to y = 525, and the last
            // one ends at 551, 16 pixels above the panel's lower edge at 567.
            const auto y = 397 - 110 + 34 * k;
            EXPECT_EQ (d.rows[(size_t) k].name.getBounds(), juce::Rectangle<int> (458, y, 252, 26));
            EXPECT_EQ (d.rows[(size_t) k].load.getBounds(), juce::Rectangle<int> (718, y, 60, 26));
            EXPECT_EQ (d.rows[(size_t) k].save.getBounds(), juce::Rectangle<int> (784, y, 60, 26));
        }

        // Text is drawn in the target line's box only when the section has several groups.
        const auto image = gui::render (d);
        // Counts the pixels in a box of 200 by 16 that are not near the panel colour. The limit of
        // 20 leaves room for a few stray ones where no text is drawn.
        int lit = 0;
        for (int y = panel.getY() + 33; y < panel.getY() + 49; ++y)
            for (int x = panel.getX() + 16; x < panel.getX() + 216; ++x)
                lit += gui::near (image.getPixelAt (x, y), ui::Palette::panel, 12) ? 0 : 1;
        EXPECT_EQ (lit > 20, c.targetLine) << lit << " pixels lit";
    }
}

TEST_F (Clipboard, PressOutsideClosesWithoutChanges)
{
    openEditor();
    const auto before = proc->program (0).values;
    const auto clips = proc->library().clipboardsJson();
    auto& d = openClip ("keyboard", 0);
    d.mouseDown (gui::mouseAt (d, (float) d.panelBounds().getCentreX(), (float) d.panelBounds().getCentreY()));
    EXPECT_FALSE (closing()) << "a press on the panel does nothing";
    auto& again = *dynamic_cast<ClipDialog*> (editor->overlay (KorvidEditor::Overlay::clipboard));
    // One pixel beyond the right edge, at x = 861, while y = 300 is within the panel's height, so
    // only the horizontal position makes this a press outside.
    again.mouseDown (gui::mouseAt (again, (float) again.panelBounds().getRight() + 1.0f, 300.0f));
    EXPECT_TRUE (closing());
    EXPECT_EQ (proc->program (0).values, before);
    EXPECT_EQ (proc->library().clipboardsJson(), clips);
}

TEST_F (Clipboard, TwoEditorsOnTwoProcessorsShareTheClipboards)
{
    openEditor();
    KorvidProcessor other (VirtualDevices::empty());
    // Declared after its processor so that it is destroyed before it.
    KorvidEditor otherEditor (other);
    // The rest of the test depends on both processors using one and the same Library object, not
    // two copies read from one file.
    ASSERT_EQ (&other.library(), &proc->library());

    setGroup ("osc", 0, 2);
    openClip ("osc", 0).rows[6].save.onClick();
    auto& there = openClip ("osc", 1, &otherEditor);
    EXPECT_TRUE (there.rows[6].load.isEnabled());
    there.rows[6].load.onClick();
    EXPECT_EQ (groupValues (other, "osc", 1), groupValues (*proc, "osc", 0));
    // closing() does not watch this second editor, so the loop is pumped directly, while
    // otherEditor and its processor still exist.
    gui::pump (30);
}

TEST_F (Clipboard, AnOpenDialogFollowsAnotherLibraryAndWritesBackOnlyTypedNames)
{
    // Another Library on the same settings file: another plug-in host, or a sandboxed instance.
    openEditor();
    Library other (Library::settingsFile());
    auto& d = openClip ("lfo", 0);
    // Takes the other Library's saved changes in at once instead of waiting for the idle check.
    const auto takeIn = [this] {
        proc->library().takeOutsideChanges();
        gui::pump (20); // the change message reaches the dialog
    };

    other.clipboards["lfo"][2].name = "FromOther";
    other.clipboards["lfo"][4].values = { 1, 2, 3 };
    ASSERT_TRUE (other.saveClipboards());
    takeIn();
    EXPECT_EQ (d.rows[2].name.getText(), "FromOther") << "follows while open";
    EXPECT_TRUE (d.rows[4].load.isEnabled()) << "an entry filled elsewhere can be loaded";

    // A name being typed here stays as typed when the same entry changes elsewhere.
    d.rows[5].name.setText ("Typed", juce::dontSendNotification);
    other.clipboards["lfo"][5].name = "OtherFive";
    // Changed in the same save as entry 5 but with nothing typed here. Its new name showing up
    // proves that the change arrived, so "Typed" was kept on purpose and not for want of an
    // update.
    other.clipboards["lfo"][6].name = "OtherSix";
    ASSERT_TRUE (other.saveClipboards());
    takeIn();
    EXPECT_EQ (d.rows[5].name.getText(), "Typed");
    EXPECT_EQ (d.rows[6].name.getText(), "OtherSix");

    // A rename this process has not taken in yet when the dialog closes.
    other.clipboards["lfo"][2].name = "Second";
    ASSERT_TRUE (other.saveClipboards());
    // takeIn is left out before this press, so row 2 still shows "FromOther". Writing back every
    // shown name would replace "Second" in the file.
    d.mouseDown (gui::mouseAt (d, 2.0f, 2.0f));
    EXPECT_TRUE (closing());

    // Reads the file again, so the checks below see what closing the dialog wrote and not what
    // this Library had in memory.
    other.takeOutsideChanges();
    const auto& names = other.clipboards["lfo"];
    EXPECT_EQ (names[2].name, "Second") << "not undone by the names the dialog only showed";
    EXPECT_EQ (names[5].name, "Typed") << "the typed name is written";
    EXPECT_EQ (names[6].name, "OtherSix");
    EXPECT_EQ (names[4].values, (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ (names[0].name, "Entry 1");
}

TEST_F (Clipboard, AnOpenDialogFollowsARenameInAnotherProcess)
{
    openEditor();
    ASSERT_TRUE (proc->library().saveClipboards());
    auto& d = openClip ("env", 1);
    // Indices count from 0 and default names from 1, so index 3, which the worker is given below,
    // is "Entry 4".
    EXPECT_EQ (d.rows[3].name.getText(), "Entry 4");

    juce::ChildProcess worker;
    ASSERT_TRUE (
        worker.start (juce::StringArray { KORVID_SETTINGS_WORKER, "nameclip", Library::settingsFile().getFullPathName(),
                                          "env", "3", "Renamed elsewhere" }));
    ASSERT_TRUE (worker.waitForProcessToFinish (30000));
    ASSERT_EQ (worker.getExitCode(), 0u) << worker.readAllProcessOutput();

    // The idle check (twice a second) takes the change in; the open dialog shows it.
    EXPECT_TRUE (gui::pumpUntil ([&d] { return d.rows[3].name.getText() == "Renamed elsewhere"; }, 5000));
    // Nothing was typed in this dialog, so closing it must leave the worker's name alone, both in
    // memory and in the file.
    d.mouseDown (gui::mouseAt (d, 2.0f, 2.0f));
    EXPECT_TRUE (closing());
    gui::pump (50);
    EXPECT_EQ (proc->library().clipboards["env"][3].name, "Renamed elsewhere");
    EXPECT_TRUE (storedClipboards().contains ("Renamed elsewhere")) << "still in the settings file";
}

TEST_F (Clipboard, SectionTitleClickOpensIt)
{
    openEditor();
    if (! showOnDesktop())
        GTEST_SKIP() << "needs a display";
    ui::Section* osc = nullptr;
    for (auto* s : editor->sections)
        if (s->clipName == "osc")
            osc = s;
    ASSERT_NE (osc, nullptr);
    // click takes a point in the coordinates of the editor's content, so the spot on the section's
    // title is converted first.
    const auto title = editor->content.getLocalPoint (osc, juce::Point<float> (30.0f, 8.0f));
    click (title);
    auto* d = dynamic_cast<ClipDialog*> (editor->overlay (KorvidEditor::Overlay::clipboard));
    ASSERT_NE (d, nullptr);
    click ({ 5.0f, 5.0f });
    EXPECT_EQ (editor->overlay (KorvidEditor::Overlay::clipboard), nullptr);
}

TEST_F (Clipboard, EscapeClosesItAndEveryOtherOverlay)
{
    openEditor();
    if (! showOnDesktop())
        GTEST_SKIP() << "needs a display";
    editor->getPeer()->grabFocus();
    const auto escape = [this] {
        // Sent through the window's peer, so the key goes to whatever has the focus, as a real key
        // press would. This is why the peer takes the focus first.
        editor->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
        gui::pump (30);
    };
    ui::Section* osc = nullptr;
    for (auto* s : editor->sections)
        if (s->clipName == "osc")
            osc = s;
    ASSERT_NE (osc, nullptr);
    click (editor->content.getLocalPoint (osc, juce::Point<float> (30.0f, 8.0f)));
    ASSERT_NE (editor->overlay (KorvidEditor::Overlay::clipboard), nullptr);
    escape();
    EXPECT_EQ (editor->overlay (KorvidEditor::Overlay::clipboard), nullptr);

    // Setup is opened by a click on its button and About by a direct call. Each overlay is closed
    // before the next opens, so each Escape has a single one to act on.
    click (editor->content.getLocalArea (&editor->setupButton, editor->setupButton.getLocalBounds())
               .toFloat()
               .getCentre());
    ASSERT_NE (editor->overlay (KorvidEditor::Overlay::setup), nullptr);
    escape();
    EXPECT_EQ (editor->overlay (KorvidEditor::Overlay::setup), nullptr);

    editor->openAbout();
    ASSERT_NE (editor->overlay (KorvidEditor::Overlay::about), nullptr);
    escape();
    EXPECT_EQ (editor->overlay (KorvidEditor::Overlay::about), nullptr);
}
