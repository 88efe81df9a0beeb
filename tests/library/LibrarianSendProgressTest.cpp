#include "LibrarianFixture.h"

// A bank on its way to the simulated synthesizer, followed on the librarian page: progress over the
// column, Cancel, the editor closed and opened again meanwhile, and a second Send while one runs.

namespace
{
class SendFollow : public LibrarianPage
{
protected:
    SendFollow() : LibrarianPage (VirtualDevices::withSynth())
    {
        devices->lastOutput->sink = [this] (const juce::MidiMessage& m) { synth.receive (m); };
        fill (0, { "S01", "S02", "S03", "S04", "S05", "S06", "S07", "S08", "S09", "S10" });
        fill (1, { "T1", "T2" });
    }
    // The processor's timer threads feed the synthesizer: they stop before it goes.
    ~SendFollow() override
    {
        editor.reset();
        proc.reset();
    }

    SendProgress& progress() { return viewOf (*editor).sendProgress; }

    std::vector<juce::String> storedNames() const
    {
        std::vector<juce::String> names;
        for (const auto& d : synth.stored())
        {
            auto p = mm2::scratchProgram();
            if (p.fromSysEx (d.data(), (int) d.size()))
                names.push_back (p.name.trimEnd());
        }
        return names;
    }

    void startSending (int b)
    {
        press (column (b).sendButton);
        ASSERT_EQ (shown.kind, "ask");
        answer (ui::Answer::ok);
        progress().update();
    }

    /** Runs the message loop until the synthesizer holds `count` programs. */
    void waitFor (size_t count)
    {
        ASSERT_TRUE (gui::pumpUntil ([&] { return synth.stored().size() >= count; }, 10000));
        progress().update();
    }

    SimulatedSynth synth;
};

const std::vector<juce::String> bank1 { "S01", "S02", "S03", "S04", "S05", "S06", "S07", "S08", "S09", "S10" };
} // namespace

TEST_F (SendFollow, ProgressFollowsTheSynthesizerAndCancelStopsWhereItIs)
{
    startSending (0);
    ASSERT_EQ (synth.stored().size(), 1u) << "the first dump goes at once";
    EXPECT_TRUE (progress().isVisible());
    EXPECT_EQ (progress().bank(), 0);
    EXPECT_EQ (progress().text(), "1 / 10, about 5 s left");
    const auto columnArea = column (0).getBounds();
    EXPECT_TRUE (columnArea.contains (progress().getBounds())) << "over the column it came from";

    waitFor (3);
    const auto count = synth.stored().size();
    EXPECT_EQ (progress().text(),
               juce::String ((int) count) + " / 10, about "
                   + juce::String ((int) (10 - count) / 2 + (int) (10 - count) % 2) + " s left");

    press (progress().cancelButton);
    const auto sent = synth.stored().size();
    EXPECT_EQ (proc->status(), "Bank send cancelled: " + juce::String ((int) sent) + " of 10 programs sent");
    EXPECT_FALSE (progress().isVisible());

    // Nothing more goes out: the synthesizer holds exactly the programs sent before Cancel.
    gui::pump (1200);
    EXPECT_EQ (storedNames(), std::vector<juce::String> (bank1.begin(), bank1.begin() + (std::ptrdiff_t) sent));
}

TEST_F (SendFollow, ClosingTheEditorDoesNotStopItAndTheNextEditorShowsIt)
{
    startSending (0);
    editor.reset();
    gui::pump (600);
    EXPECT_GE (synth.stored().size(), 2u) << "the processor goes on sending with no editor open";

    editor = makeEditor (*proc);
    progress().update();
    const auto count = (int) synth.stored().size();
    ASSERT_LT (count, 10);
    EXPECT_TRUE (progress().isVisible());
    EXPECT_TRUE (progress().text().startsWith (juce::String (count) + " / 10, ")) << progress().text();

    waitFor (10);
    gui::pump (50);
    progress().update();
    EXPECT_FALSE (progress().isVisible());
    EXPECT_EQ (proc->status(), "Bank sent: 10 programs");
    EXPECT_EQ (storedNames(), bank1);
}

TEST_F (SendFollow, ASecondSendWhileOneRunsAsksToReplaceIt)
{
    startSending (0);
    press (column (1).sendButton);
    ASSERT_EQ (shown.kind, "ask");
    EXPECT_TRUE (shown.text.startsWith ("A bank is still being sent (" + juce::String ((int) synth.stored().size())
                                        + " / 10). Stop it and send this bank instead?\n"))
        << shown.text;
    EXPECT_TRUE (shown.text.endsWith ("Send all 2 presets of this bank?"));

    // No: the first bank goes on.
    answer (ui::Answer::cancel);
    waitFor (3);
    EXPECT_EQ (progress().bank(), 0);

    // Yes: what went out of the first stays, the second bank follows at once.
    press (column (1).sendButton);
    const auto before = synth.stored().size();
    answer (ui::Answer::ok);
    progress().update();
    EXPECT_EQ (progress().bank(), 1);
    waitFor (before + 2);
    auto names = storedNames();
    ASSERT_EQ (names.size(), before + 2);
    EXPECT_EQ (std::vector<juce::String> (names.begin(), names.begin() + (std::ptrdiff_t) before),
               std::vector<juce::String> (bank1.begin(), bank1.begin() + (std::ptrdiff_t) before));
    EXPECT_EQ (names[before], "T1");
    EXPECT_EQ (names[before + 1], "T2");
}
