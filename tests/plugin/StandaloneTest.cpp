#include "plugin/PluginProcessor.h"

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
