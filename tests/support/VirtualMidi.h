#pragma once

#include "link/MidiDevices.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>
#include <utility>

/** What the virtual ports of one device list share: the input currently open (the end of the cable
    the synthesizer sends into) and a watch on output replacement. */
struct VirtualWire
{
    std::mutex mutex;
    class VirtualInput* open = nullptr;
    /** Set from the moment an output is destroyed until the next one is opened. */
    std::atomic<bool> betweenOutputs { false };
    /** Messages sent on an output while another was being put in its place. */
    std::atomic<int> sentWhileReplacing { 0 };
};

/** A MIDI output that records what is sent and hands it to an optional sink (a simulated synthesizer). */
class VirtualOutput final : public MidiOutputPort
{
public:
    VirtualOutput (juce::String n, std::shared_ptr<VirtualWire> w) : name (std::move (n)), wire (std::move (w)) {}
    ~VirtualOutput() override;
    juce::String getName() const override { return name; }
    void sendMessageNow (const juce::MidiMessage& m) override;

    std::vector<juce::MidiMessage> takeSent();
    std::function<void (const juce::MidiMessage&)> sink;

private:
    juce::String name;
    std::shared_ptr<VirtualWire> wire;
    std::mutex mutex;
    std::vector<juce::MidiMessage> sent;
};

/** A MIDI input whose messages are injected by the test, as if from the input thread. Like a real
    port, once stop() returns no callback is running or will run. */
class VirtualInput final : public MidiInputPort
{
public:
    VirtualInput (juce::MidiInputCallback& cb, std::shared_ptr<VirtualWire> w);
    ~VirtualInput() override;
    void start() override;
    void stop() override;
    /** Delivers a message to the callback if the port is started. */
    void inject (const juce::MidiMessage& m);
    bool isRunning() const;

private:
    friend class VirtualDevices;
    void deliverLocked (const juce::MidiMessage& m);

    juce::MidiInputCallback& callback;
    std::shared_ptr<VirtualWire> wire;
    bool running = false;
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
    juce::Array<juce::MidiDeviceInfo> outputs() override;
    std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) override;
    std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier, juce::MidiInputCallback& cb) override;

    /** Sends a message down the cable from any thread: it reaches whichever input is open and started.
        False when none is (the message is lost, as on a real cable). */
    bool deliver (const juce::MidiMessage& m);

    /** The ports opened last (owned by the processor; valid while it keeps them open). */
    VirtualOutput* lastOutput = nullptr;
    VirtualInput* lastInput = nullptr;
    juce::String lastOutputId, lastInputId;
    /** Given to every output opened from now on. */
    std::function<void (const juce::MidiMessage&)> outputSink;
    /** Listing the outputs takes this long: widens the moment in which ports are being replaced. */
    int listingMs = 0;
    /** How often the outputs were listed. */
    std::atomic<int> outputListings { 0 };

    /** Unplugs the device: its ports leave the lists (ports already open stay open, as a real driver
        leaves them until closed). `plugIn` brings the same ports back. */
    void unplug()
    {
        unplugged = { inputPorts, outputPorts };
        inputPorts.clear();
        outputPorts.clear();
    }
    void plugIn()
    {
        inputPorts = unplugged.first;
        outputPorts = unplugged.second;
    }
    std::pair<std::vector<Port>, std::vector<Port>> unplugged;

    std::shared_ptr<VirtualWire> wire = std::make_shared<VirtualWire>();

    /** A device list holding one synthesizer port pair, named as the synthesizer names it. */
    static std::shared_ptr<VirtualDevices> withSynth();
    /** A device list with no ports at all. */
    static std::shared_ptr<VirtualDevices> empty() { return std::make_shared<VirtualDevices>(); }

private:
    static juce::Array<juce::MidiDeviceInfo> list (const std::vector<Port>& ports);
};
