#include "VirtualMidi.h"

void VirtualOutput::sendMessageNow (const juce::MidiMessage& m)
{
    {
        const std::lock_guard<std::mutex> lock (mutex);
        sent.push_back (m);
    }
    if (sink)
        sink (m);
}

std::vector<juce::MidiMessage> VirtualOutput::takeSent()
{
    const std::lock_guard<std::mutex> lock (mutex);
    return std::exchange (sent, {});
}

void VirtualInput::inject (const juce::MidiMessage& m)
{
    if (running)
        callback.handleIncomingMidiMessage (nullptr, m);
}

juce::Array<juce::MidiDeviceInfo> VirtualDevices::list (const std::vector<Port>& ports)
{
    juce::Array<juce::MidiDeviceInfo> infos;
    for (const auto& p : ports)
        infos.add ({ p.name, p.identifier });
    return infos;
}

std::unique_ptr<MidiOutputPort> VirtualDevices::openOutput (const juce::String& identifier)
{
    for (const auto& p : outputPorts)
        if (p.identifier == identifier && p.opens)
        {
            auto out = std::make_unique<VirtualOutput> (p.name);
            out->sink = outputSink;
            lastOutput = out.get();
            lastOutputId = identifier;
            return out;
        }
    return nullptr;
}

std::unique_ptr<MidiInputPort> VirtualDevices::openInput (const juce::String& identifier, juce::MidiInputCallback& cb)
{
    for (const auto& p : inputPorts)
        if (p.identifier == identifier && p.opens)
        {
            auto in = std::make_unique<VirtualInput> (cb);
            lastInput = in.get();
            lastInputId = identifier;
            return in;
        }
    return nullptr;
}

std::shared_ptr<VirtualDevices> VirtualDevices::withSynth()
{
    auto d = std::make_shared<VirtualDevices>();
    d->inputPorts.push_back ({ "MicroMonsta 2 MIDI 1", "in-mm2" });
    d->outputPorts.push_back ({ "MicroMonsta 2 MIDI 1", "out-mm2" });
    return d;
}
