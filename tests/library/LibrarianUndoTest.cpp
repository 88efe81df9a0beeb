/*
 * Checks that changes to the banks can be taken back and repeated from a real editor, by key press
 * and by the arrows in the header. A test makes a change through the page, calls deliver() so that
 * the editors catch up, undoes or redoes it, and compares the rows shown, the stored banks or the
 * status line. Undo acts on the banks while their page is shown and on the part on the EDITOR
 * page, so two tests check that one leaves the other alone.
 */
#include "LibrarianFixture.h"

#include "editor/HistoryButtons.h"
#include "store/BankHistory.h"

// Ctrl+Z and Ctrl+Shift+Z / Ctrl+Y on the librarian page of a real editor: the bank history is the
// process's, so any open librarian takes back what another one did.

namespace
{
// commandModifier is Ctrl on Windows and Linux and Cmd on macOS; the last argument, the typed
// character, is left at 0.
const juce::KeyPress undoKey ('z', juce::ModifierKeys::commandModifier, 0);
const juce::KeyPress redoKey ('z', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 0);
const juce::KeyPress redoKeyY ('y', juce::ModifierKeys::commandModifier, 0);
} // namespace

class LibrarianUndo : public LibrarianPage
{
protected:
    LibrarianUndo()
    {
        fill (0, { "One", "Two", "Three" });
        fill (1, { "Four" });
        library().saveBanks(); // the filled banks are where the test starts
    }

    // Reads what an editor displays, following the column's own list of shown programs, whereas
    // namesOf reads the stored bank. An index without a row component is left out, so a missing
    // row shows up as a shorter list.
    std::vector<juce::String> rowsShown (KorvidEditor& e, int b) const
    {
        std::vector<juce::String> names;
        auto& c = viewOf (e).column (b);
        for (auto index : c.shown)
            if (auto* row = c.rowFor (index))
                names.push_back (row->nameEditor.getText());
        return names;
    }
};

TEST_F (LibrarianUndo, DeleteUndoneAndRedoneWithTheKeys)
{
    // Rows and banks count from 0 here, so this is Two in the bank that the status line calls Bank
    // 1.
    click (0, 1);
    ASSERT_TRUE (editor->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
    deliver();
    ASSERT_EQ (rowsShown (*editor, 0), (std::vector<juce::String> { "One", "Three" }));

    ASSERT_TRUE (editor->keyPressed (undoKey));
    deliver();
    EXPECT_EQ (rowsShown (*editor, 0), (std::vector<juce::String> { "One", "Two", "Three" }));
    EXPECT_EQ (proc->status(), "Undone in Bank 1");

    ASSERT_TRUE (editor->keyPressed (redoKey));
    deliver();
    EXPECT_EQ (rowsShown (*editor, 0), (std::vector<juce::String> { "One", "Three" }));
    EXPECT_EQ (proc->status(), "Redone in Bank 1");

    // Nothing is delivered between the two keys: the redo must be available as soon as the undo
    // returns, and the pair ends where it began, without Two.
    ASSERT_TRUE (editor->keyPressed (undoKey));
    ASSERT_TRUE (editor->keyPressed (redoKeyY));
    deliver();
    EXPECT_EQ (rowsShown (*editor, 0), (std::vector<juce::String> { "One", "Three" }));
}

TEST_F (LibrarianUndo, ADeleteAcrossBanksIsOneStep)
{
    click (0, 0);
    click (1, 0);
    // Counted here rather than assumed, so that steps left by the setup do not matter.
    const auto steps = library().bankHistory().size();
    ASSERT_TRUE (editor->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
    deliver();
    ASSERT_EQ (library().bankHistory().size(), steps + 1);
    ASSERT_TRUE (editor->keyPressed (undoKey));
    deliver();
    EXPECT_EQ (namesOf (bank (0)), (std::vector<juce::String> { "One", "Two", "Three" }));
    EXPECT_EQ (namesOf (bank (1)), std::vector<juce::String> { "Four" });
}

TEST_F (LibrarianUndo, TheEditorPageKeepsItsOwnUndo)
{
    // On the EDITOR page Ctrl+Z is the part's history, not the banks'.
    click (0, 1);
    ASSERT_TRUE (editor->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
    deliver();
    editor->showLibrarian (false);
    // Whether the key is taken is left open; the test asks only that the deleted Two stays out of
    // the bank.
    editor->keyPressed (undoKey);
    deliver();
    EXPECT_EQ (namesOf (bank (0)), (std::vector<juce::String> { "One", "Three" }));
}

TEST_F (LibrarianUndo, AnotherEditorOfTheProcessUndoesWhatThisOneDid)
{
    auto otherProc = std::make_unique<KorvidProcessor> (devices);
    // Without the same library object in both processors, the rest would say nothing about a
    // shared history.
    ASSERT_EQ (&otherProc->library(), &library());
    auto other = makeEditor (*otherProc);

    // A drop of "Two" from bank 1 onto the end of bank 2, in this editor.
    click (0, 1);
    // No drag move comes before this drop, so the place is set by hand: the bank holds one
    // program, and index 1 is the place after Four.
    column (1).dropIndex = 1;
    column (1).itemDropped ({ juce::var ("prog:0"), column (0).rowFor (1), { 10, 200 } });
    deliver();
    ASSERT_EQ (rowsShown (*other, 1), (std::vector<juce::String> { "Four", "Two" }));

    ASSERT_TRUE (other->keyPressed (undoKey));
    deliver();
    EXPECT_EQ (rowsShown (*other, 0), (std::vector<juce::String> { "One", "Two", "Three" }));
    EXPECT_EQ (rowsShown (*editor, 0), (std::vector<juce::String> { "One", "Two", "Three" }));
    EXPECT_EQ (rowsShown (*editor, 1), std::vector<juce::String> { "Four" });
    // The move changed two banks in one step, so one undo names both. The message goes to the
    // processor whose editor got the key.
    EXPECT_EQ (otherProc->status(), "Undone in Bank 1, Bank 2");

    ASSERT_TRUE (editor->keyPressed (redoKey));
    deliver();
    EXPECT_EQ (rowsShown (*other, 1), (std::vector<juce::String> { "Four", "Two" }));
    other.reset();
}

TEST_F (LibrarianUndo, AnUndoMadeImpossibleByAnotherProcessLeavesItsChangeAndSaysSo)
{
    // The last row renamed in this editor; then another process (the settings worker) appends a program
    // right below it, so the renamed row is no longer the bank's last: the place the step knew is gone.
    auto* row = column (0).rowFor (2);
    ASSERT_NE (row, nullptr);
    row->nameEditor.setText ("Mine", juce::dontSendNotification);
    row->nameEditor.onReturnKey();
    deliver();
    ASSERT_EQ (namesOf (bank (0)), (std::vector<juce::String> { "One", "Two", "Mine" }));

    juce::ChildProcess adder;
    ASSERT_TRUE (adder.start (
        juce::StringArray { KORVID_SETTINGS_WORKER, "add", Library::settingsFile().getFullPathName(), "Seen" },
        juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr));
    // The worker must have ended before the undo, so that its program is already in the settings
    // file; it gets at most 20 seconds.
    ASSERT_TRUE (adder.waitForProcessToFinish (20000));
    ASSERT_EQ (adder.getExitCode(), 0u) << adder.readAllProcessOutput();

    // The key still counts as handled when the undo is refused.
    ASSERT_TRUE (editor->keyPressed (undoKey));
    deliver();
    // Both changes must survive, Mine from this editor and Seen from the worker, in the store as
    // well as on the page.
    const std::vector<juce::String> both { "One", "Two", "Mine", "Seen" };
    EXPECT_EQ (namesOf (bank (0)), both);
    EXPECT_EQ (rowsShown (*editor, 0), both);
    EXPECT_EQ (proc->status(), "Cannot undo: Bank 1 changed in another program since; nothing was undone");
}

TEST_F (LibrarianUndo, TheHeaderArrowsActOnTheBanksWhileTheirPageIsShown)
{
    // The part has a step of its own: an arrow acting on the part would take it back.
    const auto cut = mm2::indexOf ("cut");
    const auto before = proc->getValue (0, cut);
    {
        const ProgramHistory::Gesture step (proc->history(), 0, "Cutoff");
        // A value of 0 becomes 1 and any other becomes 0, so the step is a real change wherever
        // the value stood. The braces end the gesture before the edited value is read.
        proc->setValue (0, cut, before == 0 ? 1 : 0);
    }
    const auto edited = proc->getValue (0, cut);
    auto& arrows = *editor->historyButtons;

    click (0, 1);
    ASSERT_TRUE (editor->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
    deliver();
    editor->tick();
    EXPECT_TRUE (arrows.undoButton().isEnabled());
    EXPECT_EQ (arrows.undoButton().getTooltip(), "Undo the last change of the banks");
    EXPECT_EQ (arrows.redoButton().getTooltip(), "Nothing to redo in the banks");

    press (arrows.undoButton());
    EXPECT_EQ (rowsShown (*editor, 0), (std::vector<juce::String> { "One", "Two", "Three" }));
    EXPECT_EQ (proc->status(), "Undone in Bank 1");
    EXPECT_EQ (proc->getValue (0, cut), edited) << "the part is left alone";
    EXPECT_EQ (arrows.redoButton().getTooltip(), "Redo the last change of the banks");

    press (arrows.redoButton());
    EXPECT_EQ (rowsShown (*editor, 0), (std::vector<juce::String> { "One", "Three" }));
    EXPECT_EQ (proc->status(), "Redone in Bank 1");

    // Back on the EDITOR page the arrows are the part's again.
    editor->showLibrarian (false);
    // The part's tooltip goes on after a colon, which is cut off here. Text without a colon comes
    // back whole, so the banks' "Undo the last change of the banks" would fail.
    EXPECT_EQ (arrows.undoButton().getTooltip().upToFirstOccurrenceOf (":", false, false), "Undo");
    press (arrows.undoButton());
    EXPECT_EQ (proc->getValue (0, cut), before);
    EXPECT_EQ (namesOf (bank (0)), (std::vector<juce::String> { "One", "Three" })) << "the banks are left alone";
}

TEST_F (LibrarianUndo, TheHeaderUndoArrowClickedInAWindowTakesBackABankChange)
{
    if (! gui::haveDisplay())
        GTEST_SKIP() << "needs a display";
    click (0, 1);
    ASSERT_TRUE (editor->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
    deliver();
    ASSERT_EQ (rowsShown (*editor, 0), (std::vector<juce::String> { "One", "Three" }));

    auto* peer = showInWindow();
    ASSERT_NE (peer, nullptr);
    takeKeyboard (*peer);
    editor->tick();

    // A press and release on the arrow, through the window's peer as the display delivers them.
    auto& arrow = editor->historyButtons->undoButton();
    ASSERT_TRUE (arrow.isEnabled());
    // The event needs a position inside the window, so the arrow's centre is converted from its
    // own coordinates to the editor's.
    const auto at = editor->getLocalPoint (&arrow, arrow.getLocalBounds().getCentre()).toFloat();
    // No button, left button, no button: the pointer arrives, presses and releases, which together
    // make one click.
    for (auto mods :
         { juce::ModifierKeys(), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), juce::ModifierKeys() })
    {
        // Code that asks for the current modifiers, instead of reading the event, must see the
        // same button state.
        juce::ModifierKeys::currentModifiers = mods;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, mods,
                                juce::MouseInputSource::defaultPressure, 0.0f, juce::Time::currentTimeMillis());
        gui::pump (5);
    }
    deliver();
    EXPECT_EQ (rowsShown (*editor, 0), (std::vector<juce::String> { "One", "Two", "Three" }));
    EXPECT_EQ (proc->status(), "Undone in Bank 1");
    // Compared with the history instead of a fixed value, since the setup may have left steps of
    // its own that can still be undone.
    EXPECT_EQ (arrow.isEnabled(), library().bankHistory().canUndo()) << "the arrow follows the banks' history";
}
