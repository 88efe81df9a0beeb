/*
 * Runs the editor against a simulated synthesizer, with MIDI looped between the two. What the
 * processor sends goes through the virtual output's sink into the synth, and the synth's answers
 * are injected into the virtual input, so a link test or a fetch makes a full round trip. The
 * answers need the message loop, so the tests pump messages until a text appears before they check
 * labels and lights.
 */
#include "OverlayTestSupport.h"

#include "editor/SetupDialog.h"
#include "support/SimulatedSynth.h"

namespace
{
/** Writes a picture of a component when KORVID_PICTURES names a folder: for looking at, not for checking. */
void picture (juce::Component& c, const char* file)
{
    const auto folder = juce::SystemStats::getEnvironmentVariable ("KORVID_PICTURES", {});
    if (folder.isEmpty())
        return;
    juce::FileOutputStream out (juce::File (folder).getChildFile (file));
    if (out.openedOk())
    {
        // A file output stream opens an existing file at its end, so the old picture is cut off
        // from the start before the new one is written.
        out.setPosition (0);
        out.truncate();
        juce::PNGImageFormat().writeImageToStream (gui::render (c), out);
    }
}
} // namespace

/** The editor on a simulated synthesizer over virtual USB ports. */
class LinkTrust : public OverlayFixture
{
protected:
    LinkTrust() : OverlayFixture (VirtualDevices::withSynth())
    {
        devices->lastOutput->sink = [this] (const juce::MidiMessage& m) { synth.receive (m); };
        synth.reply = [this] (const juce::MidiMessage& m) { devices->lastInput->inject (m); };
    }
    ~LinkTrust() override
    {
        if (editor != nullptr && editor->isOnDesktop())
            editor->removeFromDesktop();
        // The synth is a member of this class and goes before the base class's members. The
        // processor would therefore outlive it, so both are destroyed here, the editor first
        // because it refers to the processor.
        editor.reset();
        proc.reset(); // the tick must not send to a synthesizer already gone
    }

    SimulatedSynth synth;
};

TEST_F (LinkTrust, TheTestLinkButtonReportsInTheDialogAndTheHeader)
{
    openEditor();
    if (! showOnDesktop())
        GTEST_SKIP() << "needs a display";
    // This is a copy, so it still holds the old values after the link test has run.
    const auto before = proc->program (0);
    click ({ 1222, 25 }); // SETUP
    auto* d = dynamic_cast<SetupDialog*> (editor->overlay (KorvidEditor::Overlay::setup));
    ASSERT_NE (d, nullptr);
    EXPECT_TRUE (d->testResultLabel.getText().isEmpty());

    click (d->testButton.getBounds().getCentre().toFloat());
    ASSERT_TRUE (gui::pumpUntil ([d] { return d->testResultLabel.getText().startsWith ("Link OK"); }, 3000))
        << d->testResultLabel.getText();
    EXPECT_TRUE (d->testResultLabel.getText().startsWith ("Link OK: all 176 parameters came back, "));
    // The round trip must change neither the program in part A nor its history.
    EXPECT_EQ (proc->program (0).values, before.values);
    EXPECT_EQ (proc->history().steps (0).size(), 0);
    picture (*editor, "setup-link-test.png");

    // A parameter changed in transit is named.
    synth.inject ({ false, -1, mm2::indexOf ("cut"), -1 });
    click (d->testButton.getBounds().getCentre().toFloat());
    ASSERT_TRUE (gui::pumpUntil ([d] { return d->testResultLabel.getText().contains ("different"); }, 3000));
    EXPECT_EQ (d->testResultLabel.getText(),
               "Link test: 1 parameter came back different: " + juce::String (mm2::find ("cut")->name));
}

TEST_F (LinkTrust, TheLightsFlashOnTrafficAndRestOtherwise)
{
    openEditor();
    editor->tick();
    EXPECT_FALSE (editor->activityLights.outLit());
    EXPECT_FALSE (editor->activityLights.inLit());

    proc->fetchProgram(); // out: the request; in: the answer
    gui::pumpUntil ([this] { return proc->status() == "Program received in part A"; }, 2000);
    editor->tick();
    EXPECT_TRUE (editor->activityLights.outLit());
    EXPECT_TRUE (editor->activityLights.inLit());
    picture (*editor, "header-lights.png");

    // Waits 40 ms beyond the glow time; the next tick then finds the lights expired.
    gui::pump ((int) ui::ActivityLights::glowMs + 40);
    editor->tick();
    EXPECT_FALSE (editor->activityLights.outLit()) << "dark again once the traffic stops";
    EXPECT_FALSE (editor->activityLights.inLit());
}

TEST_F (LinkTrust, TheHeaderSaysWhenTheDeviceIsGoneAndWhenItIsBack)
{
    openEditor();
    devices->unplug();
    // The device check and the status update are called directly, so the result does not depend on
    // when a timer would run them.
    proc->link().checkDevices();
    editor->updateStatus();
    // Said first, so that a line cut short still says it.
    EXPECT_EQ (editor->statusLabel.getText(), "MicroMonsta 2 disconnected  |  ch 1/2");
    EXPECT_FALSE (editor->fetchButton.isEnabled());

    devices->plugIn();
    proc->link().checkDevices();
    editor->updateStatus();
    EXPECT_EQ (editor->statusLabel.getText(), "USB: MicroMonsta 2 MIDI 1  |  ch 1/2  |  Reconnected");
    EXPECT_TRUE (editor->fetchButton.isEnabled());
}
