#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <memory>

/** An open MIDI output towards the synthesizer. */
class MidiOutputPort
{
public:
    virtual ~MidiOutputPort() = default;
    virtual juce::String getName() const = 0;
    virtual void sendMessageNow (const juce::MidiMessage& message) = 0;
};

/** An open MIDI input from the synthesizer; it calls back on its own thread once started. */
class MidiInputPort
{
public:
    virtual ~MidiInputPort() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
};

/** Where MIDI ports are listed and opened: the system's devices in the plug-in, virtual ones in tests. */
class MidiDevices
{
public:
    virtual ~MidiDevices() = default;
    virtual juce::Array<juce::MidiDeviceInfo> inputs() = 0;
    virtual juce::Array<juce::MidiDeviceInfo> outputs() = 0;
    virtual std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) = 0;
    virtual std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier,
                                                      juce::MidiInputCallback& callback) = 0;

    /** The operating system's MIDI devices, through JUCE, unless `substituteSystem` gave others. */
    static std::shared_ptr<MidiDevices> system();
    /** What `system` gives from now on; null gives the operating system's devices again. For running a
        whole plug-in made by its entry point (the Standalone's window included) on stand-in devices. */
    static void substituteSystem (std::shared_ptr<MidiDevices> devices);

    /** No ports at all: for tools that must never talk to a synthesizer. */
    static std::shared_ptr<MidiDevices> none();
};

/** The device a port choice names: "none" or an empty list gives none, then the identifier,
    then the first device whose name mentions the synthesizer. Returns -1 for none. */
int resolvePort (const juce::String& choice, const juce::Array<juce::MidiDeviceInfo>& devices);
