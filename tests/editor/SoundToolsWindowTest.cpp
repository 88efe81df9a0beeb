/*
 * Drives a complete editor window with mouse input and checks what reaches the processor. The
 * shared fixture owns the processor and the editor; each test opens the window, or skips itself
 * where none can be shown, turns positions inside a control into window coordinates, and sends
 * clicks and drags there. It then pumps events and reads the result from both sides: the state of
 * the controls, and the processor's locks, programs and undo history. Programs a test starts from
 * are put in place before the window opens.
 */
#include "RealInput.h"

#include "editor/BlendControl.h"
#include "editor/PluginEditor.h"
#include "librarian/BankColumn.h"
#include "librarian/LibrarianView.h"
#include "plugin/PluginProcessor.h"
#include "support/VirtualMidi.h"
#include "synth/Randomizer.h"
#include "synth/SectionLocks.h"
#include "ui/LockToggle.h"

#include <gtest/gtest.h>

// The padlocks and the Blend control in a real window, driven by the mouse as a user drives them.
namespace
{
class SoundToolsWindow : public ::testing::Test
{
protected:
    // Declared before the editor that is built on it: members are destroyed in reverse order, so
    // the editor goes first.
    KorvidProcessor proc { VirtualDevices::empty() };
    std::unique_ptr<KorvidEditor> editor;

    // False means the test must stop: without a display the editor is still null, and without a
    // peer there is no native window to receive the mouse.
    bool open()
    {
        if (! gui::haveDisplay())
            return false;
        editor = std::make_unique<KorvidEditor> (proc);
        editor->usableDisplayHeight = [] { return 0; };
        editor->showAdvanced (false, 1088);
        gui::parkPointer();
        editor->setTopLeftPosition (0, 0);
        editor->addToDesktop (0);
        editor->setVisible (true);
        editor->toFront (true);
        gui::pump (100);
        return editor->getPeer() != nullptr;
    }

    // The fractions are not clamped, so a test can aim outside the control. For a slider starting
    // at x 100 and 200 wide, fx 1.2 gives 100 + 240 = 340, which is 40 past its right edge.
    juce::Point<float> at (juce::Component& c, float fx = 0.5f, float fy = 0.5f) const
    {
        const auto area = editor->getLocalArea (&c, c.getLocalBounds()).toFloat();
        return { area.getX() + area.getWidth() * fx, area.getY() + area.getHeight() * fy };
    }

    // Null when no padlock belongs to the section, so check the result before using it.
    ui::LockToggle* lockOf (const char* id) const
    {
        for (auto& [toggle, section] : editor->lockToggles)
            if (section == mm2::lockSectionIndex (id))
                return toggle;
        return nullptr;
    }

    // The id must name a lock section, as its index goes straight into the section array.
    static std::vector<int> rowsOf (const mm2::Program& p, const char* id)
    {
        std::vector<int> values;
        for (const auto row : mm2::lockSections()[(size_t) mm2::lockSectionIndex (id)].rows)
            values.push_back (p.values[(size_t) row]);
        return values;
    }
};
} // namespace

TEST_F (SoundToolsWindow, AClickOnAPadlockLocksItsSectionAgainstRandAndOpensNoClipboard)
{
    if (! open())
        GTEST_SKIP() << "needs a display";
    auto* lock = lockOf ("filter");
    ASSERT_NE (lock, nullptr);
    // Kept from before the click, because the tooltip has to change along with the lock.
    const auto unlockedTip = lock->getTooltip();
    gui::RealInput input (*editor);
    input.click (at (*lock));
    gui::pump (50);
    EXPECT_TRUE (proc.locks (0).isLocked ("filter"));
    EXPECT_TRUE (lock->getToggleState());
    EXPECT_NE (lock->getTooltip(), unlockedTip);
    EXPECT_EQ (editor->overlay (KorvidEditor::Overlay::clipboard), nullptr) << "the press went to the padlock";

    // Taken with the lock already on, so that the filter rows must survive all five draws
    // unchanged.
    const auto before = proc.program (0);
    for (int i = 0; i < 5; ++i)
        editor->randomize (KorvidEditor::randomNew);
    EXPECT_EQ (rowsOf (proc.program (0), "filter"), rowsOf (before, "filter"));
    // The unlocked section shows that the draws did something; without it, a randomize that
    // changed nothing would pass the line above.
    EXPECT_NE (rowsOf (proc.program (0), "osc"), rowsOf (before, "osc"));

    input.click (at (*lock));
    gui::pump (50);
    EXPECT_FALSE (proc.locks (0).isLocked ("filter"));
    EXPECT_FALSE (lock->getToggleState());
}

TEST_F (SoundToolsWindow, DraggingBlendWithTheMouseMovesThePartToTheOtherPartAsOneStep)
{
    // The fixed seed gives the same two programs on every run.
    juce::Random random (7);
    auto a = mm2::randomize (mm2::initialProgram(), 1.0f, random);
    a.name = "Bass";
    auto b = mm2::randomize (mm2::initialProgram(), 1.0f, random);
    b.name = "Lead";
    {
        // The guard lives until the closing brace, so neither load leaves an undo step. The check
        // for exactly one step after the drag depends on this.
        const ProgramHistory::Untracked starting (proc.history());
        proc.loadProgram (0, a, true);
        proc.loadProgram (1, b, true);
    }
    if (! open())
        GTEST_SKIP() << "needs a display";
    auto& blend = *editor->blendControl;
    gui::RealInput input (*editor);
    input.click (at (blend.sourceButton));
    gui::pump (20);
    ASSERT_EQ (blend.source(), BlendControl::Source::otherPart);

    input.press (at (blend.slider, 0.02f));
    EXPECT_TRUE (blend.dragging());
    int midway = -1;
    for (int step = 1; step <= 20; ++step)
    {
        input.moveTo (at (blend.slider, 0.02f + 0.98f * (float) step / 20.0f));
        // Read with the button still down, at 0.02 + 0.98 * 10 / 20 = 0.51 of the width. Which way
        // the value moves depends on the random programs, so the check below only asks that it
        // lies between the two ends.
        if (step == 10)
            midway = proc.getValue (0, mm2::indexOf ("cut"));
    }
    input.moveTo (at (blend.slider, 1.2f)); // past the end: the far end
    input.release (at (blend.slider, 1.2f));
    gui::pump (20);
    EXPECT_FALSE (blend.dragging());
    EXPECT_EQ (proc.program (0).values, b.values);
    EXPECT_EQ (proc.getPartName (0), "Lead");
    const auto cut = (size_t) mm2::indexOf ("cut");
    EXPECT_TRUE (midway >= std::min (a.values[cut], b.values[cut])
                 && midway <= std::max (a.values[cut], b.values[cut]));
    // All the moves of one press and release make a single entry, and the slider goes back to 0
    // afterwards.
    ASSERT_EQ (proc.history().steps (0).size(), 1);
    EXPECT_EQ (proc.history().steps (0).nextUndo()->title, "Blend");
    EXPECT_EQ (blend.slider.getValue(), 0.0);

    ASSERT_TRUE (proc.history().undo (0));
    EXPECT_EQ (proc.program (0).values, a.values);
    EXPECT_EQ (proc.getPartName (0), "Bass");
}

TEST_F (SoundToolsWindow, ALibrarianProgramDraggedOverEditorDropsOnBlendAsItsSource)
{
    juce::Random random (8);
    auto stored = mm2::randomize (mm2::initialProgram(), 1.0f, random);
    stored.name = "Stored";
    auto& library = proc.library();
    library.banks[0].programs = { Library::BankProgram::fromProgram (stored, 3) };
    // Delivers the library's pending messages now, before the window exists.
    library.dispatchPendingMessages();
    if (! open())
        GTEST_SKIP() << "needs a display";
    editor->showLibrarian (true);
    auto& view = dynamic_cast<LibrarianView&> (*editor->librarian);
    // The row must exist before its position is pressed.
    view.column (0).rebuild();
    gui::pump (50);
    auto& column = view.column (0);
    gui::RealInput input (*editor);
    // On the first row, left of its name field, as a user grabs a program.
    const auto start = editor->getLocalPoint (&column, juce::Point<int> (20, column.viewport.getY() + 15)).toFloat();
    input.press (start);
    input.moveTo (start.translated (12.0f, 0.0f));
    input.moveTo (start.translated (30.0f, 4.0f));
    gui::pump (30);
    ASSERT_TRUE (editor->isDragAndDropActive()) << "the row's drag began";
    // The button stays held while the pointer rests and moves on EDITOR. The page has to open
    // during the drag, or the Blend slider could not be reached as a drop target.
    input.moveTo (at (editor->editorButton));
    gui::pump (50);
    input.moveTo (at (editor->editorButton, 0.6f));
    gui::pump (50);
    ASSERT_TRUE (editor->editPage.isVisible()) << "a program dragged over EDITOR opens the page";
    auto& blend = *editor->blendControl;
    input.moveTo (at (blend.slider, 0.4f));
    gui::pump (50);
    input.moveTo (at (blend.slider, 0.5f));
    input.release (at (blend.slider, 0.5f));
    gui::pump (300);
    ASSERT_EQ (blend.source(), BlendControl::Source::dropped);
    EXPECT_EQ (blend.sourceButton.getButtonText(), "Stored");
    EXPECT_EQ (proc.history().steps (0).size(), 0) << "a drop only chooses the program";

    // Taken after the drop, so any difference found below comes from the blend itself.
    const auto before = proc.program (0);
    input.press (at (blend.slider, 0.02f));
    input.moveTo (at (blend.slider, 0.5f));
    input.moveTo (at (blend.slider, 1.2f));
    input.release (at (blend.slider, 1.2f));
    gui::pump (20);
    EXPECT_EQ (proc.program (0).values, blend.droppedProgram().values);
    EXPECT_NE (proc.program (0).values, before.values);
    EXPECT_EQ (proc.getPartName (0), "Stored");
    library.banks[0].programs.clear();
}
