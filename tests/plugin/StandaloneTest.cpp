#include "editor/GuiHelpers.h"
#include "editor/PluginEditor.h"
#include "editor/RealInput.h"
#include "editor/SetupDialog.h"
#include "plugin/PluginProcessor.h"
#include "support/SimulatedSynth.h"
#include "support/VirtualMidi.h"

// The Standalone's window and holder need the audio utilities declared first.
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#include <gtest/gtest.h>

// The Standalone passes nothing through, so JUCE's own Standalone opens no audio input and shows no
// "Audio input is muted" notice; in a host the plug-in keeps its stereo input.
namespace
{
struct WrapperTypeReset
{
    ~WrapperTypeReset()
    {
        juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Undefined;
    }
};
} // namespace

TEST (Standalone, HasNoAudioInputAndSoNoFeedbackNotice)
{
    const WrapperTypeReset reset;
    struct Case
    {
        juce::AudioProcessor::WrapperType type;
        int inputs;
    };
    const Case cases[] = { { juce::AudioProcessor::wrapperType_VST3, 2 },
                           { juce::AudioProcessor::wrapperType_LV2, 2 },
                           { juce::AudioProcessor::wrapperType_Standalone, 0 } };
    for (const auto& c : cases)
    {
        const auto plugin = juce::createPluginFilterOfType (c.type);
        EXPECT_EQ (plugin->getTotalNumInputChannels(), c.inputs) << c.type;
        EXPECT_EQ (plugin->getTotalNumOutputChannels(), 2) << c.type;
    }

    // JUCE's Standalone decides on the notice from the plug-in it makes.
    juce::StandalonePluginHolder holder (nullptr, false);
    EXPECT_FALSE (holder.getProcessorHasPotentialFeedbackLoop());
    EXPECT_EQ (holder.processor->getTotalNumInputChannels(), 0);
    EXPECT_NE (dynamic_cast<KorvidProcessor*> (holder.processor.get()), nullptr);
}

// The shipped Standalone (JUCE's own window and holder, the plug-in made by its entry point) on stand-in
// USB devices given through the device seam: this machine has no ALSA sequencer to create a virtual
// synthesizer device on. SETUP's "Test link" is clicked through the window's peer.
TEST (Standalone, TheLinkTestRunsInTheStandaloneWindow)
{
    if (! gui::haveDisplay())
        GTEST_SKIP() << "needs a display";
    const WrapperTypeReset reset;
    auto devices = VirtualDevices::withSynth();
    SimulatedSynth synth;
    devices->outputSink = [&synth] (const juce::MidiMessage& m) { synth.receive (m); };
    synth.reply = [&devices] (const juce::MidiMessage& m) {
        if (devices->lastInput != nullptr)
            devices->lastInput->inject (m);
    };
    MidiDevices::substituteSystem (devices);
    struct Restore
    {
        ~Restore() { MidiDevices::substituteSystem (nullptr); }
    } restore;

    auto window = std::make_unique<juce::StandaloneFilterWindow> ("Korvid", juce::Colours::black, nullptr, false);
    window->setVisible (true);
    gui::pump (100);
    auto* proc = dynamic_cast<KorvidProcessor*> (window->getPluginHolder()->processor.get());
    ASSERT_NE (proc, nullptr);
    ASSERT_EQ (proc->wrapperType, juce::AudioProcessor::wrapperType_Standalone);
    ASSERT_TRUE (proc->hasUsbOutput()) << "the stand-in device was found and opened";
    auto* editor = dynamic_cast<KorvidEditor*> (proc->getActiveEditor());
    ASSERT_NE (editor, nullptr);
    ASSERT_NE (window->getPeer(), nullptr);
    synth.setProgram (0, proc->program (0));
    const auto before = proc->program (0);
    const auto steps = proc->history().steps (0).size();

    gui::RealInput input (*window);
    const auto at = [&] (juce::Component& c, juce::Point<float> local) {
        return c.localPointToGlobal (local) - window->getScreenPosition().toFloat();
    };
    input.click (at (editor->content, { 1222, 25 })); // SETUP
    gui::pump (30);
    auto* d = dynamic_cast<SetupDialog*> (editor->overlay (KorvidEditor::Overlay::setup));
    ASSERT_NE (d, nullptr);
    input.click (at (d->testButton, d->testButton.getLocalBounds().getCentre().toFloat()));
    ASSERT_TRUE (gui::pumpUntil ([d] { return d->testResultLabel.getText().startsWith ("Link OK"); }, 3000))
        << d->testResultLabel.getText();
    EXPECT_TRUE (d->testResultLabel.getText().startsWith ("Link OK: all 176 parameters came back, "));
    EXPECT_EQ (proc->status(), d->testResultLabel.getText());
    EXPECT_EQ (proc->program (0).values, before.values);
    EXPECT_EQ (proc->history().steps (0).size(), steps) << "no undo step";
    EXPECT_EQ (synth.fetchCount(), 1);

    window.reset();
}
