/*
 * Stands in for real MIDI ports within one process. Sent messages are recorded and passed to a
 * sink, while incoming ones reach an input's callback only once that input is started. The wire's
 * mutex guards the registered input, its running flag and the callback's whole run, so a callback
 * must not start, stop or destroy its own input.
 */
#include "VirtualMidi.h"

#include <thread>

VirtualOutput::~VirtualOutput()
{
    // Pairs with openOutput, which clears the flag: an old output must be destroyed before its
    // replacement opens, or the flag is set again.
    wire->betweenOutputs = true;
}

void VirtualOutput::sendMessageNow (const juce::MidiMessage& m)
{
    if (wire->betweenOutputs.load())
        ++wire->sentWhileReplacing;
    {
        const std::lock_guard<std::mutex> lock (mutex);
        sent.push_back (m);
    }
    // Recorded first and passed on outside the lock, so the sink may itself call takeSent.
    if (sink)
        sink (m);
}

std::vector<juce::MidiMessage> VirtualOutput::takeSent()
{
    const std::lock_guard<std::mutex> lock (mutex);
    return std::exchange (sent, {});
}

VirtualInput::VirtualInput (juce::MidiInputCallback& cb, std::shared_ptr<VirtualWire> w)
    : callback (cb), wire (std::move (w))
{
    const std::lock_guard<std::mutex> lock (wire->mutex);
    wire->open = this;
}

VirtualInput::~VirtualInput()
{
    const std::lock_guard<std::mutex> lock (wire->mutex);
    // A replacement may have registered itself before this input goes; its entry must then
    // survive.
    if (wire->open == this)
        wire->open = nullptr;
}

void VirtualInput::start()
{
    const std::lock_guard<std::mutex> lock (wire->mutex);
    running = true;
}

void VirtualInput::stop()
{
    // Waits for a delivery in progress, as a real port's stop does.
    const std::lock_guard<std::mutex> lock (wire->mutex);
    running = false;
}

bool VirtualInput::isRunning() const
{
    const std::lock_guard<std::mutex> lock (wire->mutex);
    return running;
}

void VirtualInput::inject (const juce::MidiMessage& m)
{
    const std::lock_guard<std::mutex> lock (wire->mutex);
    deliverLocked (m);
}

void VirtualInput::deliverLocked (const juce::MidiMessage& m)
{
    if (running)
        callback.handleIncomingMidiMessage (nullptr, m);
}

bool VirtualDevices::deliver (const juce::MidiMessage& m)
{
    const std::lock_guard<std::mutex> lock (wire->mutex);
    if (wire->open == nullptr || ! wire->open->running)
        return false;
    // Not inject, which would lock the same mutex a second time.
    wire->open->deliverLocked (m);
    return true;
}

juce::Array<juce::MidiDeviceInfo> VirtualDevices::outputs()
{
    ++outputListings;
    if (listingMs > 0)
        std::this_thread::sleep_for (std::chrono::milliseconds (listingMs));
    return list (outputPorts);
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
            auto out = std::make_unique<VirtualOutput> (p.name, wire);
            // The sink is copied here, so changing outputSink later leaves ports already open as
            // they were.
            out->sink = outputSink;
            lastOutput = out.get();
            lastOutputId = identifier;
            wire->betweenOutputs = false;
            return out;
        }
    // Reached for an unknown or unplugged identifier and for a listed port whose `opens` is false.
    return nullptr;
}

std::unique_ptr<MidiInputPort> VirtualDevices::openInput (const juce::String& identifier, juce::MidiInputCallback& cb)
{
    for (const auto& p : inputPorts)
        if (p.identifier == identifier && p.opens)
        {
            auto in = std::make_unique<VirtualInput> (cb, wire);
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
