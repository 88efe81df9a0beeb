#pragma once

#include "plugin/MidiDevices.h"

#include <functional>
#include <mutex>
#include <vector>

/** A MIDI output that records what is sent and hands it to an optional sink (a simulated synthesizer). */
class VirtualOutput final : public MidiOutputPort
{
public:
    explicit VirtualOutput (juce::String n) : name (std::move (n)) {}
    juce::String getName() const override { return name; }
    void sendMessageNow (const juce::MidiMessage& m) override;

    std::vector<juce::MidiMessage> takeSent();
    std::function<void (const juce::MidiMessage&)> sink;

private:
    juce::String name;
    std::mutex mutex;
    std::vector<juce::MidiMessage> sent;
};

/** A MIDI input whose messages are injected by the test, as if from the input thread. */
class VirtualInput final : public MidiInputPort
{
public:
    explicit VirtualInput (juce::MidiInputCallback& cb) : callback (cb) {}
    void start() override { running = true; }
    void stop() override { running = false; }
    /** Delivers a message to the callback if the port is started. */
    void inject (const juce::MidiMessage& m);
    bool running = false;

private:
    juce::MidiInputCallback& callback;
};

/** A device list for tests: named ports that open as virtual ports. */
class VirtualDevices final : public MidiDevices
{
public:
    struct Port
    {
        juce::String name, identifier;
        bool opens = true;
    };
    std::vector<Port> inputPorts, outputPorts;

    juce::Array<juce::MidiDeviceInfo> inputs() override { return list (inputPorts); }
    juce::Array<juce::MidiDeviceInfo> outputs() override { return list (outputPorts); }
    std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) override;
    std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier, juce::MidiInputCallback& cb) override;

    /** The ports opened last (owned by the processor; valid while it keeps them open). */
    VirtualOutput* lastOutput = nullptr;
    VirtualInput* lastInput = nullptr;
    juce::String lastOutputId, lastInputId;
    /** Given to every output opened from now on. */
    std::function<void (const juce::MidiMessage&)> outputSink;

    /** A device list holding one synthesizer port pair, named as the synthesizer names it. */
    static std::shared_ptr<VirtualDevices> withSynth();
    /** A device list with no ports at all. */
    static std::shared_ptr<VirtualDevices> empty() { return std::make_shared<VirtualDevices>(); }

private:
    static juce::Array<juce::MidiDeviceInfo> list (const std::vector<Port>& ports);
};
