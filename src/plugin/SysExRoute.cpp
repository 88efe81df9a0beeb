#include "SysExRoute.h"

#include "PluginProcessor.h"

#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

juce::String SysExRoute::destination() const
{
    // An open USB port takes SysEx on either route.
    if (usbOutput.isNotEmpty())
        return "USB port " + usbOutput;
    if (usbRoute)
        return {};
    // Alone there is no host: the program's own MIDI output reaches only the device chosen in Options.
    if (alone)
        return aloneOutput.isNotEmpty() ? "MIDI output " + aloneOutput : juce::String();
    return "the host";
}

juce::String SysExRoute::nowhereNotice() const
{
    // A device that went away is named as such: choosing another port is not what mends it.
    if (usbRoute && disconnected)
        return "MicroMonsta 2 disconnected";
    return usbRoute ? "No USB port open: choose one in SETUP" : "No MIDI output: choose one in Options";
}

SysExRoute sysExRouteOf (const KorvidProcessor& processor)
{
    SysExRoute r;
    r.usbRoute = processor.route() == 1;
    r.disconnected = processor.link().disconnected();
    if (processor.hasUsbOutput())
    {
        r.usbOutput = processor.usbOutputName();
        if (r.usbOutput.isEmpty())
            r.usbOutput = "(unnamed)";
    }
    r.alone = processor.wrapperType == juce::AudioProcessor::wrapperType_Standalone;
    if (r.alone)
        if (auto* holder = juce::StandalonePluginHolder::getInstance())
            if (auto* out = holder->deviceManager.getDefaultMidiOutput())
                r.aloneOutput = out->getName();
    return r;
}
