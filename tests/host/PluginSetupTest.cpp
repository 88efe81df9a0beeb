#include "GuiPump.h"
#include "HostFormats.h"
#include "RealInput.h"
#include "plugin/PluginProcessor.h"
#include "synth/Catalogue.h"
#include "support/VirtualMidi.h"

#include <X11/keysym.h>

#include <vector>

namespace
{
using Bytes = std::vector<int>;

std::vector<Bytes> messagesOf (const juce::MidiBuffer& midi)
{
    std::vector<Bytes> result;
    for (const auto event : midi)
        result.emplace_back (event.data, event.data + event.numBytes);
    return result;
}

/** The built VST3's own window in a real desktop window, driven by the X server's pointer and keyboard. */
class PluginSetup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() || ! input.available())
            GTEST_SKIP() << "needs a display with the XTest extension";
        hosted = host::loadBuiltPlugin (host::Format::vst3);
        ASSERT_NE (hosted.instance, nullptr) << hosted.error;

        // Start on the USB route with no port, base channel 1, firmware 3, nothing pushed on load.
        KorvidProcessor settings (VirtualDevices::empty());
        auto link = settings.settings();
        link.outPort = link.inPort = "none";
        link.route = 1;
        link.channel = 0;
        link.firmware = 3;
        link.pushOnLoad = false;
        settings.applySettings (link);
        juce::MemoryBlock inner;
        settings.getStateInformation (inner);
        host::restoreInnerState (host::Format::vst3, *hosted.instance, inner);
        host::processOneBlock (*hosted.instance);
    }

    void TearDown() override
    {
        if (window != nullptr)
            window->removeFromDesktop();
        window.reset();
        if (hosted.instance != nullptr)
            hosted.instance->releaseResources();
    }

    /** A point of the plug-in's 1280-wide logical layout on the screen. */
    juce::Point<int> screen (float x, float y) const
    {
        const auto s = (float) window->getWidth() / 1280.0f;
        return window->getScreenPosition() + juce::Point<float> (x * s, y * s).roundToInt();
    }

    void clickAt (float x, float y)
    {
        input.click (screen (x, y));
        host::pumpFor (250);
    }

    /** Opens a combo box's list with a click, moves `steps` items down (negative: up) and takes the item. */
    void choose (float x, float y, int steps)
    {
        clickAt (x, y);
        for (int i = 0; i < std::abs (steps); ++i)
        {
            input.key (steps > 0 ? XK_Down : XK_Up);
            host::pumpFor (60);
        }
        input.key (XK_Return);
        host::pumpFor (250);
    }

    host::RealInput input;
    host::HostedPlugin hosted;
    std::unique_ptr<juce::AudioProcessorEditor> window;
};
} // namespace

TEST_F (PluginSetup, DialogChangesReachTheSavedStateAndASecondInstance)
{
    window.reset (hosted.instance->createEditorIfNeeded());
    ASSERT_NE (window, nullptr);
    window->setTopLeftPosition (0, 0);
    window->addToDesktop (0);
    window->setVisible (true);
    host::pumpFor (1500);
    ASSERT_GT (window->getWidth(), 600) << "the plug-in's window opened";

    // The setup dialog's panel is centred in the 794-high visible window: its corner is at (380, 126).
    constexpr float px = 380.0f, py = 126.0f;
    clickAt (1222.0f, 25.0f); // SETUP
    choose (px + 350.0f, py + 84.0f, -1); // route: Direct USB port -> Host (plugin MIDI output)
    choose (px + 240.0f, py + 180.0f, 4); // base channel: 1 -> 5
    choose (px + 290.0f, py + 212.0f, 1); // firmware: 3 (current) -> 2 (before 2026)
    clickAt (px + 460.0f, py + 519.0f); // Close

    juce::MemoryBlock saved;
    hosted.instance->getStateInformation (saved);
    const auto inner = host::innerState (host::Format::vst3, saved);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (inner.getData(), (int) inner.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getIntAttribute ("mode", -1), 0);
    EXPECT_EQ (xml->getIntAttribute ("channel", -1), 4);
    EXPECT_EQ (xml->getIntAttribute ("firmware", -1), 2);

    window.reset();
    auto second = host::loadBuiltPlugin (host::Format::vst3);
    ASSERT_NE (second.instance, nullptr) << second.error;
    second.instance->setStateInformation (saved.getData(), (int) saved.getSize());
    host::processOneBlock (*second.instance);

    // The same edit on a processor of this process set up alike says what must leave the second instance.
    KorvidProcessor reference (VirtualDevices::empty());
    reference.setRateAndBufferSizeDetails (48000.0, 64);
    reference.prepareToPlay (48000.0, 64);
    reference.setPushOnLoad (false);
    reference.setStateInformation (inner.getData(), (int) inner.getSize());
    juce::AudioBuffer<float> audio (2, 64);
    juce::MidiBuffer idle;
    reference.processBlock (audio, idle);

    const auto cut = mm2::indexOf ("cut");
    host::hostParameter (*second.instance, 'B', cut)->setValueNotifyingHost (host::normalisedOf (cut, 100));
    reference.setValue (1, cut, 100);
    const auto sent = messagesOf (host::processOneBlock (*second.instance));
    juce::MidiBuffer expected;
    reference.processBlock (audio, expected);

    ASSERT_FALSE (sent.empty());
    for (const auto& m : sent)
        EXPECT_EQ (m[0], 0xB0 | 5) << "part B on base channel 5 + 1";
    EXPECT_EQ (sent, messagesOf (expected));
    hosted.instance->releaseResources();
}
