#include "support/ProcessorFixture.h"

namespace
{
juce::Array<juce::MidiDeviceInfo> devicesNamed (std::initializer_list<std::pair<const char*, const char*>> ports)
{
    juce::Array<juce::MidiDeviceInfo> list;
    for (const auto& p : ports)
        list.add ({ p.first, p.second });
    return list;
}
} // namespace

TEST (PortChoice, ResolvesByIdentifierThenByTheSynthesizersName)
{
    const auto list = devicesNamed (
        { { "Midi Through Port-0", "thru" }, { "MICROMONSTA 2 MIDI 1", "mm" }, { "microMonsta second", "mm2" } });
    const struct
    {
        const char* choice;
        int expected;
    } cases[] = {
        { "", 1 }, // automatic: the first name mentioning the synthesizer, any letter case
        { "thru", 0 }, // an identifier that is present wins even without the name
        { "mm2", 2 },   { "gone", 1 }, // a device that is gone falls back to the name
        { "none", -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (resolvePort (c.choice, list), c.expected) << c.choice;
    EXPECT_EQ (resolvePort ("", {}), -1);
    EXPECT_EQ (resolvePort ("", devicesNamed ({ { "Midi Through Port-0", "thru" } })), -1);
}

TEST (Ports, AutomaticChoiceOpensTheSynthesizerAndSelectsTheUsbRoute)
{
    auto devices = std::make_shared<VirtualDevices>();
    devices->outputPorts = { { "Virtual Bus", "bus" }, { "MicroMonsta 2", "mm-out" } };
    devices->inputPorts = { { "Virtual Bus", "bus-in" }, { "microMONSTA 2", "mm-in" } };
    KorvidProcessor proc (devices);
    EXPECT_EQ (devices->lastOutputId, "mm-out");
    EXPECT_EQ (devices->lastInputId, "mm-in");
    ASSERT_NE (devices->lastInput, nullptr);
    EXPECT_TRUE (devices->lastInput->isRunning());
    EXPECT_EQ (proc.route(), 1);
    EXPECT_EQ (proc.usbOutputName(), "MicroMonsta 2");
}

TEST (Ports, ChoicesNoneAndIdentifierAndFailingDevices)
{
    auto devices = VirtualDevices::withSynth();
    devices->outputPorts.push_back ({ "Other Synth", "other" });
    KorvidProcessor proc (devices);

    proc.setOutPort ("none");
    proc.setInPort ("none");
    devices->lastInput = nullptr;
    proc.openPorts();
    EXPECT_FALSE (proc.hasUsbOutput());
    EXPECT_EQ (devices->lastInput, nullptr); // nothing opened even though the synthesizer is there

    proc.setOutPort ("other");
    proc.openPorts();
    EXPECT_EQ (proc.usbOutputName(), "Other Synth");

    devices->outputPorts[0].opens = false;
    proc.setOutPort ("");
    proc.openPorts();
    EXPECT_FALSE (proc.hasUsbOutput()); // a device that fails to open leaves that direction closed
}

TEST (Ports, WithoutDevicesTheRouteStaysOnTheHost)
{
    KorvidProcessor proc (VirtualDevices::empty());
    EXPECT_EQ (proc.route(), 0);
    EXPECT_FALSE (proc.hasUsbOutput());
    EXPECT_TRUE (proc.usbOutputName().isEmpty());
}
