/*
 * Checks the undo history through the editor: what counts as one step, what undo and redo bring
 * back, and how Compare and the keyboard shortcuts work with it. The fixture builds an editor
 * whose dialogs answer at once, finds controls by parameter key and feeds them mouse events
 * directly, so most actions are complete when the call returns. A test compares the whole program
 * before and after an action and counts the steps of a part. One test also plays the processor's
 * MIDI into a simulated synthesizer, and the last puts the window on the desktop and uses the real
 * pointer and keyboard.
 */
#include "GuiHelpers.h"

#include "ui/Check.h"
#include "ui/EditedMark.h"
#include "editor/HistoryButtons.h"
#include "ui/Knob.h"
#include "editor/PluginEditor.h"
#include "ui/Radio.h"
#include "ui/Select.h"
#include "ui/StepGrid.h"
#include "editor/StepText.h"
#include "librarian/LibrarianView.h"
#include "modview/RingOverlay.h"
#include "modview/RoutesView.h"
#include "support/ProcessorRoutes.h"
#include "plugin/PluginProcessor.h"
#include "support/RealInput.h"
#include "support/SimulatedSynth.h"
#include "support/VirtualMidi.h"

#include <gtest/gtest.h>

namespace
{
/** An editor on a processor with no ports (host route), its dialogs answering at once. */
class UndoEditor : public ::testing::Test
{
protected:
    // Must outlive the editor, which is built on it; the order of the members ensures this.
    KorvidProcessor proc { VirtualDevices::empty() };
    std::unique_ptr<KorvidEditor> editor;
    // What the file chooser answers. The handler reads it when it is called, so set it before
    // starting a load.
    juce::File fileToLoad;
    juce::TemporaryFile programFile { ".MM2-PGM.syx" };

    void SetUp() override
    {
        editor = std::make_unique<KorvidEditor> (proc);
        editor->usableDisplayHeight = [] { return 0; };
        editor->showAdvanced (true, 1088);
        auto& d = editor->dialogs;
        // The handler runs inside the call, before ask returns. A test can therefore check the
        // result on the next line, without pumping messages.
        d.ask = [] (juce::MessageBoxIconType, const juce::String&, const juce::String&,
                    std::function<void (ui::Answer)> handler) { handler (ui::Answer::ok); };
        d.chooseFile = [this] (bool, const juce::String&, const juce::File&,
                               std::function<void (const juce::File&)> h) { h (fileToLoad); };
        d.warn = [] (const juce::String&, const juce::String&) {};
    }

    // Finds the bound control that has both the requested type and the parameter row of the key.
    // The type matters: a control of another type on the same row is passed over, and the search
    // then ends in a test failure.
    template <typename T>
    T& widget (const char* key)
    {
        const auto row = mm2::indexOf (key);
        for (auto* w : editor->boundWidgets)
            if (auto* t = dynamic_cast<T*> (w); t != nullptr && t->index == row)
                return *t;
        ADD_FAILURE() << "no widget for " << key;
        return *dynamic_cast<T*> (editor->boundWidgets.front());
    }

    // A step grid covers several rows, so it is recognised by its first one.
    ui::StepGrid& stepGrid()
    {
        for (auto* w : editor->boundWidgets)
            if (auto* g = dynamic_cast<ui::StepGrid*> (w); g != nullptr && g->stepRow (0) == mm2::indexOf ("s01"))
                return *g;
        ADD_FAILURE() << "no step grid";
        return *dynamic_cast<ui::StepGrid*> (editor->boundWidgets.front());
    }

    // One complete gesture: press, a number of equal moves, release where the last move ended. A
    // positive dy goes down the screen; 10 moves of 4 run from y 40 to y 80. Both ends of the
    // gesture are needed for it to count as one step.
    static void drag (ui::Knob& k, int moves, float dy)
    {
        k.mouseDown (gui::mouseAt (k, 20, 40));
        for (int i = 1; i <= moves; ++i)
            k.mouseDrag (gui::mouseAt (k, 20, 40 + dy * (float) i));
        k.mouseUp (gui::mouseAt (k, 20, 40 + dy * (float) moves));
    }

    int value (const char* key, int part = 0) const { return proc.getValue (part, mm2::indexOf (key)); }
    int steps (int part = 0) const { return proc.history().steps (part).size(); }
    juce::String undoTip() { return editor->historyButtons->undoButton().getTooltip(); }
};

// Equal means the same values and the same name; a step that changes only the name counts as a
// change too.
bool sameProgram (const mm2::Program& a, const mm2::Program& b)
{
    return a.values == b.values && a.name == b.name;
}
} // namespace

TEST_F (UndoEditor, EveryKindOfStepIsOneStepThatUndoesAndRedoesExactly)
{
    // The file, the fetched dump and the librarian program each differ from the initial program in
    // a value and in the name, so the load is visible whatever the earlier cases left behind.
    auto filed = mm2::initialProgram();
    filed.values[(size_t) mm2::indexOf ("cut")] = 33;
    filed.name = "Filed";
    const auto dump = filed.toSysEx (-1);
    programFile.getFile().replaceWithData (dump.data(), dump.size());
    fileToLoad = programFile.getFile();

    auto fetched = mm2::initialProgram();
    fetched.values[(size_t) mm2::indexOf ("res")] = 99;
    fetched.name = "Fetched";

    // The cases run in this order on one processor, each starting from the program the previous
    // one left. The route cases at the end rely on that: a route is added, its amount is changed,
    // inverted and set to zero, and then it is removed.
    const struct
    {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        { "knob drag", [this] { drag (widget<ui::Knob> ("cut"), 10, 4.0f); } },
        { "wheel burst",
          [this] {
              auto& k = widget<ui::Knob> ("res");
              // Five separate wheel events at the same clock time must be gathered into one step.
              for (int i = 0; i < 5; ++i)
                  k.mouseWheelMove (gui::mouseAt (k, 10, 10), gui::wheel (0.0f, 0.5f));
          } },
        { "drop-down",
          [this] {
              auto& s = widget<ui::Select> ("fty");
              // Picks the next entry and wraps at the end: with 4 entries, id 2 gives 3 and id 4
              // gives 4 % 4 + 1 = 1. The synchronous notification makes the change happen before
              // the case returns.
              s.combo.setSelectedId (s.combo.getSelectedId() % s.combo.getNumItems() + 1, juce::sendNotificationSync);
          } },
        { "check box",
          [this] {
              auto& c = widget<ui::Check> ("aen");
              c.mouseDown (gui::mouseAt (c, 5, 5));
          } },
        { "radio row",
          [this] {
              auto& r = widget<ui::Radio> ("l1m");
              const auto n = (int) mm2::params()[(size_t) r.index].values->size();
              // The next choice, wrapping to the first, so the press never lands on the one
              // already set. The press goes to the middle of its cell: for entry 1 of 4 in a row
              // 200 wide, x is 1.5 * 200 / 4 = 75.
              const auto entry = (value ("l1m") + 1) % n;
              r.mouseDown (gui::mouseAt (r, ((float) entry + 0.5f) * (float) r.getWidth() / (float) n, 5));
          } },
        { "step grid drag",
          [this] {
              auto& g = stepGrid();
              // Just below the header, so the whole stroke stays near the top of the grid. It
              // crosses many steps between one press and one release, and still has to be a single
              // entry in the history.
              const auto y = (float) ui::StepGrid::headerHeight + 2.0f;
              g.mouseDown (gui::mouseAt (g, (float) ui::StepGrid::labelWidth + 2.0f, y));
              for (float x = 0.0f; x < (float) g.getWidth() - ui::StepGrid::labelWidth; x += 8.0f)
                  g.mouseDrag (gui::mouseAt (g, (float) ui::StepGrid::labelWidth + x, y));
              g.mouseUp (gui::mouseAt (g, (float) g.getWidth() - 2.0f, y));
          } },
        { "typed name",
          [this] {
              // Setting the text without a notification leaves the program alone; calling the
              // return handler is what commits the name.
              editor->nameEditor.setText ("Typed", juce::dontSendNotification);
              editor->nameEditor.onReturnKey();
          } },
        { "Init", [this] { editor->initProgram(); } },
        { "Rand", [this] { editor->randomize (3); } },
        { "Load", [this] { editor->loadProgramFile(); } },
        { "section copy", [this] { editor->copySection ("osc", 0, 2); } },
        { "clipboard recall",
          [this] {
              editor->recallClip ("filter", 0, { 12, 34, 56 });
          } },
        { "fetched program",
          [this, &fetched] {
              // The request comes first, so that the dump that follows is its answer.
              proc.fetchProgram();
              const auto d = fetched.toSysEx (0);
              juce::MidiBuffer in;
              in.addEvent (juce::MidiMessage (d.data(), (int) d.size()), 0);
              juce::AudioBuffer<float> audio (2, 64);
              proc.processBlock (audio, in);
              // The timer and the async update are called by hand, after the block has taken in
              // the dump. The loop looks at the program as soon as the case returns, so it cannot
              // wait for either to fire by itself.
              proc.link().hiResTimerCallback();
              proc.link().handleAsyncUpdate();
          } },
        { "program received unasked",
          [this] {
              // A dump the synthesizer sends on its own reaches the part shown in the host's open editor.
              const std::unique_ptr<juce::AudioProcessorEditor> shown (proc.createEditorIfNeeded());
              auto received = mm2::initialProgram();
              received.values[(size_t) mm2::indexOf ("res")] = 12;
              received.name = "Sent";
              const auto d = received.toSysEx (0);
              juce::MidiBuffer in;
              in.addEvent (juce::MidiMessage (d.data(), (int) d.size()), 0);
              juce::AudioBuffer<float> audio (2, 64);
              proc.processBlock (audio, in);
              proc.link().hiResTimerCallback();
              proc.link().handleAsyncUpdate();
              proc.editorBeingDeleted (shown.get()); // as the host's wrapper does before closing it
          } },
        { "librarian to part",
          [this] {
              auto& library = proc.library();
              auto stored = mm2::initialProgram();
              stored.values[(size_t) mm2::indexOf ("cut")] = 77;
              stored.name = "Stored";
              // The bank's own programs are put back at the end, so later cases find the library
              // as it was.
              const auto kept = library.banks[0].programs;
              library.banks[0].programs = { Library::BankProgram::fromProgram (stored, 3) };
              editor->showLibrarian (true);
              library.sendChangeMessage();
              // Delivers the change message at once, so that the view has a row for the stored
              // program before it is looked up.
              library.dispatchPendingMessages();
              auto* row = dynamic_cast<LibrarianView&> (*editor->librarian).column (0).rowFor (0);
              // An assertion inside a lambda leaves only the lambda. The case then changes
              // nothing, and the loop's own check stops the test.
              ASSERT_NE (row, nullptr);
              row->partAButton.onClick();
              editor->showLibrarian (false);
              library.banks[0].programs = kept;
          } },
        { "route added", [this] { mmod::assign (proc, 0, 3, mmod::destForKey ("cut")); } },
        { "ring drag",
          [this] {
              // Pressed on the ring just outside the cutoff dial, dragged up.
              ui::Knob* cut = nullptr;
              for (const auto& [k, dest] : editor->knobTargets)
                  if (k->index == mm2::indexOf ("cut"))
                      cut = k;
              ASSERT_NE (cut, nullptr);
              auto& o = *editor->rings;
              // A point straight above the centre of the dial, half its diameter plus 4 pixels
              // away. With a dial 40 wide that is 24 pixels up, outside the dial and on the ring.
              const auto at =
                  o.getLocalPoint (cut, cut->dialCentre()).translated (0.0f, -(cut->dialDiameter() / 2.0f + 4.0f));
              const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
              o.mouseDown (gui::mouseAt (o, at.x, at.y, left));
              const auto now = juce::Time::getCurrentTime();
              // Built by hand because a drag needs two positions: where the pointer is now, 30
              // pixels higher, and where it was pressed.
              const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), { at.x, at.y - 30.0f }, left,
                                        juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &o, &o, now,
                                        at, now, 1, false);
              o.mouseDrag (e);
              o.mouseUp (e);
          } },
        { "amount-bar drag",
          [this] {
              // Brings the rows up to date with the program, so that row 0 belongs to a route that
              // exists now.
              editor->routesView->refresh();
              ASSERT_FALSE (editor->routesView->rows.empty());
              auto& bar = editor->routesView->rows[0]->amountBar;
              const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
              bar.mouseDown (gui::mouseAt (bar, 50.0f, 9.0f, left));
              const auto now = juce::Time::getCurrentTime();
              // The pointer is now at x 10 and was pressed at x 50, a drag of 40 pixels to the
              // left.
              const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), { 10.0f, 9.0f }, left,
                                        juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &bar, &bar,
                                        now, { 50.0f, 9.0f }, now, 1, false);
              bar.mouseDrag (e);
              bar.mouseUp (e);
          } },
        { "route inverted", [this] { mmod::invertAmount (proc, 0, 0); } },
        { "route zeroed", [this] { mmod::setAmount (proc, 0, 0, 0); } },
        { "route removed", [this] { mmod::removeRoute (proc, 0, 0); } },
    };

    // The history reads its time from this variable. It stands still during a case, so the events
    // of one gesture share a time, and moves on by 1000 between cases, so neighbouring cases are
    // well apart.
    juce::uint32 now = 0;
    proc.history().clock = [&now] { return now; };
    for (const auto& c : cases)
    {
        now += 1000;
        const auto before = proc.program (0);
        const auto count = steps();
        c.act();
        const auto after = proc.program (0);
        // Without this check, a case that did nothing would pass the undo and redo comparisons
        // below.
        ASSERT_FALSE (sameProgram (before, after)) << c.what << " changed nothing";
        EXPECT_EQ (steps(), count + 1) << c.what;

        editor->historyButtons->undo();
        EXPECT_TRUE (sameProgram (proc.program (0), before)) << c.what;
        // Redo also leaves the program as the case made it, which is the starting point for the
        // next one.
        editor->historyButtons->redo();
        EXPECT_TRUE (sameProgram (proc.program (0), after)) << c.what;
    }
    // Each part has a history of its own.
    EXPECT_EQ (steps (1), 0) << "part B was never edited";
}

TEST_F (UndoEditor, KnobDragIsOneStepAndHostAutomationMakesNone)
{
    auto& knob = widget<ui::Knob> ("cut");
    const auto start = value ("cut");
    const auto res = mm2::indexOf ("res");
    const auto resStart = value ("res");

    knob.mouseDown (gui::mouseAt (knob, 20, 40));
    for (int i = 1; i <= 100; ++i)
    {
        knob.mouseDrag (gui::mouseAt (knob, 20, 40 + (float) i));
        // Falls between the press and the release of the drag, when a change from the host could
        // most easily be mixed into the user's step.
        if (i == 50) // the host automates another row in the middle of the drag
            proc.parameter (0, res).setValueNotifyingHost (0.75f);
    }
    knob.mouseUp (gui::mouseAt (knob, 20, 140));
    const auto afterFirst = value ("cut");
    const auto automated = value ("res");
    // Both values must really have moved; otherwise a count of one step would say nothing about
    // the automation.
    ASSERT_NE (afterFirst, start);
    ASSERT_NE (automated, resStart);
    EXPECT_EQ (steps(), 1);

    proc.parameter (0, res).setValueNotifyingHost (0.25f);
    EXPECT_EQ (steps(), 1) << "automation outside a drag is no step either";

    // Upward this time, from y 40 to y -20, and a second step because the first ended with its
    // release.
    drag (knob, 30, -2.0f);
    EXPECT_EQ (steps(), 2);
    EXPECT_NE (value ("cut"), afterFirst);

    // The button's tooltip and enabled state are brought up to date by the tick, so call it before
    // reading them.
    editor->tick();
    EXPECT_EQ (undoTip(),
               "Undo: Cutoff " + juce::String (afterFirst) + juce::String (juce::CharPointer_UTF8 (" \xe2\x86\x92 "))
                   + juce::String (value ("cut")));

    // The value left by the last automation. It has to survive both undos, although the first
    // automation came in the middle of a drag that is taken back.
    const auto resNow = value ("res");
    proc.history().undo (0);
    EXPECT_EQ (value ("cut"), afterFirst);
    proc.history().undo (0);
    EXPECT_EQ (value ("cut"), start);
    EXPECT_EQ (value ("res"), resNow) << "undo takes back only what the user did";
    EXPECT_FALSE (proc.history().undo (0));
    editor->tick();
    EXPECT_FALSE (editor->historyButtons->undoButton().isEnabled());
    EXPECT_EQ (undoTip(), "Nothing to undo");
}

TEST_F (UndoEditor, CompareSwitchesInOneStepAndTheSynthesizerPlaysWhatIsShown)
{
    SimulatedSynth synth;
    // Runs 20 audio blocks and hands the MIDI of each to the synthesizer, so changes that the
    // processor spreads over several blocks have time to arrive.
    const auto drain = [&] {
        for (int b = 0; b < 20; ++b)
        {
            juce::AudioBuffer<float> audio (2, 64);
            juce::MidiBuffer midi;
            proc.processBlock (audio, midi);
            synth.receive (midi);
        }
    };
    // The synthesizer starts with the same program as the part. From here on it changes only
    // through the MIDI it receives, so comparing the two shows whether the right messages were
    // sent.
    synth.setProgram (0, proc.program (0));
    const auto reference = proc.program (0);
    // The tick must come before the read, or the mark would still show the state before the last
    // change.
    const auto mark = [this] {
        editor->tick();
        return editor->editedMark->isShown();
    };
    EXPECT_FALSE (mark());

    drag (widget<ui::Knob> ("cut"), 20, 3.0f);
    mmod::assign (proc, 0, 3, 5);
    const auto edit = proc.program (0);
    EXPECT_TRUE (mark()) << "after an edit";

    // triggerClick posts the click instead of running it, so the messages have to be pumped before
    // anything is checked.
    editor->compareButton.triggerClick();
    gui::pump (10);
    EXPECT_TRUE (sameProgram (proc.program (0), reference));
    EXPECT_TRUE (editor->compareButton.getToggleState());
    EXPECT_FALSE (mark()) << "the reference is shown";
    drain();
    EXPECT_EQ (synth.program (0).values, reference.values);

    editor->compareButton.triggerClick();
    gui::pump (10);
    EXPECT_TRUE (sameProgram (proc.program (0), edit));
    EXPECT_FALSE (editor->compareButton.getToggleState());
    drain();
    EXPECT_EQ (synth.program (0).values, edit.values);
    // Compare goes into the history like an edit, once for each switch.
    EXPECT_EQ (steps(), 4) << "drag, route, compare on, compare off";

    // An edit while comparing edits what is shown and leaves compare mode; the edited version it was
    // compared with is one undo away, and one redo brings the new edit back.
    editor->toggleCompare();
    drag (widget<ui::Knob> ("res"), 10, -3.0f);
    EXPECT_FALSE (proc.history().comparing (0));
    // The reference is on show when the knob is dragged, so the result is the reference with a new
    // res. The cut change and the route of the edited version must not be in it.
    auto expected = reference;
    expected.values[(size_t) mm2::indexOf ("res")] = value ("res");
    EXPECT_TRUE (sameProgram (proc.program (0), expected));
    // The count was 4 and the switch to Compare made it 5. The drag then takes over that step
    // instead of adding a sixth, which is why a single undo reaches the edited version.
    EXPECT_EQ (steps(), 5) << "the Compare step became the edit";
    EXPECT_EQ (ui::stepText (*proc.history().steps (0).nextUndo()), "Edit while comparing");
    editor->historyButtons->undo();
    EXPECT_FALSE (proc.history().comparing (0));
    EXPECT_TRUE (sameProgram (proc.program (0), edit)) << "one undo brings back the edited version";
    EXPECT_TRUE (mark());
    editor->historyButtons->redo();
    EXPECT_TRUE (sameProgram (proc.program (0), expected)) << "and one redo the edit of the compared one";
    // Back to the edited version, so that this is what Send makes the new reference.
    editor->historyButtons->undo();
    EXPECT_TRUE (sameProgram (proc.program (0), edit));

    editor->sendProgram();
    EXPECT_FALSE (mark()) << "after Send the sent program is the reference";
    drain();
    EXPECT_EQ (synth.program (0).values, edit.values);
}

// Everything through the X server's own pointer and keyboard, as a user works: the window takes the keys
// when it opens and after a click anywhere but in a text field; typing the name keeps Ctrl+Z for the text.
TEST_F (UndoEditor, ShortcutKeysFromARealKeyboardAndNotWhileTypingTheName)
{
    if (! gui::haveDisplay() || ! realinput::available())
        GTEST_SKIP() << "needs an X display with XTest";
    editor->addToDesktop (0);
    editor->setVisible (true);
    editor->toFront (true);
    // No click comes before this wait: the window has to take the keyboard by itself when it
    // opens.
    ASSERT_TRUE (gui::pumpUntil ([this] { return editor->hasKeyboardFocus (true); }, 3000))
        << "the window did not take the keyboard when it opened";

    auto& knob = widget<ui::Knob> ("cut");
    // Screen coordinates, since the real pointer knows nothing of components. They are right only
    // once the window is on the desktop.
    const auto onKnob = knob.localPointToGlobal (juce::Point<int> (20, 40));
    // The pauses let the editor handle the move, the press and the release one at a time.
    const auto clickAt = [] (juce::Point<int> at) {
        realinput::moveTo (at.x, at.y);
        gui::pump (30);
        realinput::button (true);
        gui::pump (30);
        realinput::button (false);
        gui::pump (30);
    };
    // Taps the key and pumps until the condition holds or 3000 ms have gone by. The result tells
    // which of the two happened, so a key with no effect fails the test instead of hanging it.
    const auto press = [this] (const char* key, std::initializer_list<const char*> mods, std::function<bool()> done) {
        EXPECT_TRUE (realinput::tap (key, mods));
        return gui::pumpUntil (std::move (done), 3000);
    };

    const auto start = value ("cut");
    ASSERT_TRUE (realinput::dragDown (onKnob.x, onKnob.y, 30, 2, gui::pump));
    ASSERT_TRUE (gui::pumpUntil ([&] { return value ("cut") != start; }, 3000))
        << "the real drag did not reach the knob";
    gui::pump (100);
    const auto edited = value ("cut");
    ASSERT_EQ (steps(), 1);

    // Undo and redo in turn, with both redo shortcuts, Ctrl+Shift+Z and Ctrl+Y. The last row
    // leaves the drag applied, which the rest of the test builds on.
    const struct
    {
        const char* key;
        std::initializer_list<const char*> mods;
        int expected;
    } presses[] = {
        { "z", { "Control_L" }, start },
        { "z", { "Control_L", "Shift_L" }, edited },
        { "z", { "Control_L" }, start },
        { "y", { "Control_L" }, edited },
    };
    for (const auto& p : presses)
    {
        press (p.key, p.mods, [&] { return value ("cut") == p.expected; });
        EXPECT_EQ (value ("cut"), p.expected) << p.key;
    }

    // Typing in the name field: Ctrl+Z there takes back text, never the program.
    const auto name = proc.getPartName (0);
    clickAt (editor->nameEditor.localPointToGlobal (editor->nameEditor.getLocalBounds().getCentre()));
    ASSERT_TRUE (gui::pumpUntil ([this] { return editor->nameEditor.hasKeyboardFocus (true); }, 3000));
    editor->nameEditor.setText ({}, juce::dontSendNotification);
    // Shows that real keys reach the field before Ctrl+Z is tried there.
    EXPECT_TRUE (press ("q", {}, [this] { return editor->nameEditor.getText() == "q"; }));
    // More presses than there is text to take back. The extra ones find an empty field and must
    // not pass through to the program, where they would undo the knob drag.
    for (int i = 0; i < 3; ++i)
        press ("z", { "Control_L" }, [this] { return editor->nameEditor.getText().isEmpty(); });
    // The condition already holds for the later presses, so their waits may end early; this gives
    // a stray undo time to show.
    gui::pump (100);
    EXPECT_EQ (value ("cut"), edited);
    EXPECT_EQ (editor->nameEditor.getText(), "");

    // A click on a knob ends the typing: the field gives up the keyboard and its text becomes the name (one
    // step), and the keys work on the program again.
    clickAt (onKnob);
    ASSERT_TRUE (gui::pumpUntil ([this] { return proc.getPartName (0).isEmpty(); }, 3000))
        << "the name was not committed";
    EXPECT_FALSE (editor->nameEditor.hasKeyboardFocus (true));
    EXPECT_EQ (value ("cut"), edited) << "a click without a move changes nothing";
    // The name is the newest step and the drag lies beneath it. The first Ctrl+Z therefore
    // restores the old name, and only the second returns the knob to its start.
    EXPECT_TRUE (press ("z", { "Control_L" }, [&] { return proc.getPartName (0) == name; }))
        << "Ctrl+Z after the click";
    EXPECT_TRUE (press ("z", { "Control_L" }, [&] { return value ("cut") == start; })) << "the drag is taken back";
    editor->removeFromDesktop();
}
