// The questions before Clear, Send, Reset and Init, answered in the real box JUCE draws in its own window:
// what each answer does must not depend on how a platform numbers the buttons.

#include "library/LibrarianFixture.h"

#include "editor/RealInput.h"
#include "editor/SetupDialog.h"
#include "ui/BoxLook.h"

namespace
{
// Routes what the virtual output sends into a simulated synth, so a bank send shows up as a
// growing count of stored programs. A test starts an action, finds its box through openBox() and
// answers it through the box's own window.
class RealQuestionBox : public LibrarianPage
{
protected:
    RealQuestionBox() : LibrarianPage (VirtualDevices::withSynth())
    {
        devices->lastOutput->sink = [this] (const juce::MidiMessage& m) { synth.receive (m); };
        // The editor's own dialogs, not the recording stand-ins of the librarian tests.
        editor = std::make_unique<KorvidEditor> (*proc);
        editor->usableDisplayHeight = [] { return 0; };
        editor->showLibrarian (true);
    }
    ~RealQuestionBox() override
    {
        // A failed ASSERT leaves the test while its box is still modal. Dismissing it with 0 and
        // pumping once more lets the pending callback run while editor and processor still exist.
        if (auto* box = openBox())
            box->exitModalState (0);
        gui::pump (20);
        // The editor was built on a reference to the processor, so it has to go first.
        editor.reset();
        proc.reset();
    }

    static juce::AlertWindow* openBox()
    {
        // The cast gives nullptr both when nothing is modal and when something other than an alert
        // box is, so waiting for nullptr means that the question has gone, not that no dialog is
        // left.
        return dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
    }

    // Finds a button by its caption among the direct children of the box, or returns nullptr.
    // Neither position nor return code is used, because both may differ between platforms.
    static juce::Button* buttonOf (juce::AlertWindow& box, const juce::String& text)
    {
        for (auto* child : box.getChildren())
            if (auto* b = dynamic_cast<juce::Button*> (child); b != nullptr && b->getButtonText() == text)
                return b;
        return nullptr;
    }

    SimulatedSynth synth;
    // Taken anew by each preparation of Send, since the simulated synth keeps what earlier rounds
    // stored.
    size_t storedBefore = 0;
};

enum class Reply
{
    escape,
    clickCancel,
    clickOk,
    pressReturn
};

/** Answers the open box as a user would, through its window. */
void reply (juce::AlertWindow& box, juce::Button* ok, juce::Button* cancel, Reply how)
{
    auto* peer = box.getPeer();
    ASSERT_NE (peer, nullptr);
    if (how == Reply::escape || how == Reply::pressReturn)
    {
        // Sent to the window rather than to a button, so the box's own key handling has to turn
        // Escape and Return into an answer.
        peer->handleKeyPress (
            juce::KeyPress (how == Reply::escape ? juce::KeyPress::escapeKey : juce::KeyPress::returnKey));
        return;
    }
    auto* button = how == Reply::clickOk ? ok : cancel;
    // A fatal assertion in a helper returns from the helper only. The caller then notices the
    // unanswered box because it does not close.
    ASSERT_NE (button, nullptr);
    gui::RealInput input (box);
    // RealInput takes positions relative to the window, so the button's centre is converted from
    // the button's space to that of the box. Moving there first gives the button its mouse-enter
    // before the press.
    input.hover (box.getLocalPoint (button, button->getLocalBounds().getCentre()).toFloat());
    input.click (box.getLocalPoint (button, button->getLocalBounds().getCentre()).toFloat());
}
} // namespace

// Runs four actions against four replies, sixteen rounds in all, and compares whether the action
// happened with whether the reply should let it.
TEST_F (RealQuestionBox, CancelAndEscapeLeaveEverythingOkAndReturnGoAhead)
{
    if (! gui::haveDisplay())
        GTEST_SKIP() << "needs a display";
    ASSERT_TRUE (proc->hasUsbOutput());

    // prepare must bring back a state in which done is false, start raises the question, and done
    // reads the result from the model rather than from the box.
    struct Action
    {
        const char* title;
        juce::MessageBoxIconType icon;
        std::function<void()> prepare, start;
        std::function<bool()> done;
    };
    const auto cut = mm2::indexOf ("cut");
    const Action actions[] = {
        { "Clear bank", juce::MessageBoxIconType::WarningIcon,
          [this] {
              fill (1, { "Keep1", "Keep2" });
          },
          [this] { column (1).clearButton.triggerClick(); }, [this] { return bank (1).programs.empty(); } },
        { "Send bank", juce::MessageBoxIconType::QuestionIcon,
          [this] {
              fill (0, { "S1", "S2" });
              storedBefore = synth.stored().size();
          },
          [this] { column (0).sendButton.triggerClick(); }, [this] { return synth.stored().size() > storedBefore; } },
        { "Reset clipboards", juce::MessageBoxIconType::WarningIcon,
          [this] {
              // The values must not be empty, because an empty list is how done recognises a reset
              // entry.
              library().clipboards["lfo"][0] = { "Wobble", { 1, 2, 3 } };
              library().saveClipboards();
              editor->openSetup();
          },
          [this] {
              dynamic_cast<SetupDialog&> (*editor->overlay (KorvidEditor::Overlay::setup)).resetButton.triggerClick();
          },
          [this] { return library().clipboards["lfo"][0].values.empty(); } },
        { "Init", juce::MessageBoxIconType::QuestionIcon, [this, cut] { proc->setValue (0, cut, 5); },
          [this] { editor->initButton.triggerClick(); },
          [this] { return proc->program (0).values == mm2::initialProgram().values; } },
    };
    const struct
    {
        Reply how;
        const char* name;
        bool goesAhead;
    } replies[] = {
        { Reply::escape, "Escape", false },
        { Reply::clickCancel, "Cancel clicked", false },
        { Reply::clickOk, "OK clicked", true },
        { Reply::pressReturn, "Return", true },
    };

    // Both agreeing replies change the state, so prepare runs before every single reply and not
    // once per action.
    for (const auto& a : actions)
        for (const auto& r : replies)
        {
            SCOPED_TRACE (juce::String (a.title) + ", " + r.name);
            a.prepare();
            gui::pump (20);
            // Guards the row itself: if the prepared state already looked finished, an agreeing
            // reply would pass without doing anything.
            ASSERT_FALSE (a.done()) << "the action has not happened yet";
            a.start();
            // triggerClick only posts a message, so the box appears once the message loop has run.
            ASSERT_TRUE (gui::pumpUntil ([] { return openBox() != nullptr; })) << "no question box";
            auto& box = *openBox();
            EXPECT_EQ (box.getName(), a.title);
            EXPECT_EQ (box.getAlertType(), a.icon);
            ASSERT_NE (box.getPeer(), nullptr) << "the box is a window of its own";
            auto* ok = buttonOf (box, "OK");
            auto* cancel = buttonOf (box, "Cancel");
            ASSERT_NE (ok, nullptr);
            ASSERT_NE (cancel, nullptr);

            // The box may be deleted as soon as it is answered, so box, ok and cancel are not used
            // below this call.
            reply (box, ok, cancel, r.how);
            EXPECT_TRUE (gui::pumpUntil ([] { return openBox() == nullptr; })) << "the box closes";
            // Gives the answer's callback time to act, and equally gives a refused action the time
            // to show up if it went ahead after all.
            gui::pump (30);
            EXPECT_EQ (a.done(), r.goesAhead);

            // Leave nothing behind for the next answer: a sending bank stops, a setup dialog closes.
            proc->sendBank ({});
            if (editor->overlay (KorvidEditor::Overlay::setup) != nullptr)
                editor->closeOverlayLater (KorvidEditor::Overlay::setup);
            // The overlay closes later, not within the call above. Without this pump the next
            // preparation could meet the old dialog still open.
            gui::pump (20);
        }
}

TEST (BoxLook, IconsAreDrawnWholeInsideTheBox)
{
    for (const auto icon : { juce::MessageBoxIconType::QuestionIcon, juce::MessageBoxIconType::WarningIcon,
                             juce::MessageBoxIconType::InfoIcon })
    {
        juce::AlertWindow box ("Clear bank", "Clear all 151 programs of this bank?", icon);
        box.setLookAndFeel (&ui::boxLook());
        box.addButton ("OK", 1);
        box.addButton ("Cancel", 2);
        const auto image = gui::render (box, juce::Colours::magenta);
        const auto background = box.findColour (juce::AlertWindow::backgroundColourId);

        // Left of the text only the icon is drawn: find every pixel of it.
        int left = image.getWidth(), top = image.getHeight(), right = -1, bottom = -1;
        // left and top start beyond the image and right and bottom at -1, so the first icon pixel
        // sets all four, and right is still -1 if none was found. Three pixels at the edges are
        // skipped to keep the frame out.
        for (int y = 3; y < image.getHeight() - 3; ++y)
            for (int x = 3; x < 78; ++x)
                if (! gui::near (image.getPixelAt (x, y), background, 12))
                {
                    left = juce::jmin (left, x);
                    top = juce::jmin (top, y);
                    right = juce::jmax (right, x);
                    bottom = juce::jmax (bottom, y);
                }
        ASSERT_GE (right, 0) << "no icon drawn";
        EXPECT_GE (left, 8) << "the icon runs into the box's left edge";
        EXPECT_GE (top, 8) << "the icon runs into the box's top edge";
        // The scan reaches column 77, so an icon running on to column 76 or 77 fails here instead
        // of being cut off unnoticed.
        EXPECT_LT (right, 76);
        EXPECT_GE (bottom - top, 40) << "drawn whole, not a corner of it";
        box.setLookAndFeel (nullptr);
    }
}
