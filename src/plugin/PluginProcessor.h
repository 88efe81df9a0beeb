#pragma once

#include "../library/Library.h"
#include "../synth/Program.h"
#include "BankSending.h"
#include "DumpIntake.h"
#include "HostParameters.h"
#include "IntakeWake.h"
#include "HostQueue.h"
#include "MidiDevices.h"
#include "PartLoadGuard.h"
#include "ProgramHistory.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <vector>

/** The plug-in: both synthesizer parts as host parameters, their names, the link settings and the
    MIDI ports. Every edit goes through the host parameters and out to the synthesizer as NRPN. */
class KorvidProcessor final : public juce::AudioProcessor,
                              public juce::HighResolutionTimer,
                              public juce::MidiInputCallback,
                              public juce::AsyncUpdater,
                              public juce::Timer
{
public:
    static constexpr int numParts = 2;
    static constexpr int maxChangesPerScan = 24;

    /** `devices` lists and opens the USB ports; null means the system's MIDI devices. Without
        `audioInput` there is only the output bus (the Standalone, which has nothing to pass through). */
    explicit KorvidProcessor (std::shared_ptr<MidiDevices> devices = nullptr, bool audioInput = true);
    ~KorvidProcessor() override;

    //==============================================================================
    const juce::String getName() const override { return "Korvid"; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    bool isMidiEffect() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }
    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    // Hosts list the one program in their preset menus and validators refuse a nameless one.
    const juce::String getProgramName (int) override { return getName(); }
    void changeProgramName (int, const juce::String&) override {}

    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    bool isBusesLayoutSupported (const BusesLayout&) const override { return true; }

    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi) override;
    bool supportsDoublePrecisionProcessing() const override { return true; }

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================
    /** A scratch program holding the part's name and current values. */
    mm2::Program program (int partIndex) const;

    /** Puts a whole program into a part; silent loads transmit nothing. */
    void loadProgram (int partIndex, const mm2::Program& p, bool silent);

    /** One edit of one row; it goes out at the next scan. */
    void setValue (int partIndex, int index, int value);

    /** Current raw value of a row of a part. */
    int getValue (int partIndex, int index) const;

    /** Moves on whenever a value of either part changes, whoever changes it (the host's automation
        included): an editor at rest compares this one number instead of reading every value. */
    juce::uint32 valueRevision() const { return valueWatch.changes.load (std::memory_order_relaxed); }

    /** The value revision, the part shown and the firmware: what a view of the shown part reads can only
        have changed when one of these has. */
    using ViewRevision = std::array<juce::uint32, 3>;
    ViewRevision viewRevision() const
    {
        return { valueRevision(), (juce::uint32) part.load(), (juce::uint32) firmware.load() };
    }

    /** The host parameter of a part and catalogue row. */
    juce::RangedAudioParameter& parameter (int partIndex, int index) const { return *params[(size_t) partIndex][(size_t) index]; }

    juce::String getPartName (int partIndex) const;
    /** Renames a part and marks the name for transmission. */
    void setPartName (int partIndex, const juce::String& name);

    /** Sends one SysEx message by the best available way: the USB port, else (host route) the next
        audio block. False when the route is USB and no port is open. */
    bool sendSysEx (const juce::MidiMessage& m);

    /** Sends a part's current program as one dump addressed to that part. */
    void sendProgram (int partIndex);

    /** Asks the synthesizer for the program of the shown part; the answer is loaded silently. */
    void fetchProgram();

    /** Replaces the bank being sent and sends its first dump; the rest go one per 500 ms. `skipped`
        programs were left out of it and are counted in the final status. */
    void sendBank (std::vector<std::vector<uint8_t>> dumps, int skipped = 0);

    /** Sets the firmware generation (2, anything else 3), announcing a change. */
    void setFirmware (int generation);

    /** Dumps lost because the audio thread's intake queue was full. */
    int lostDumps() const { return hostIntake.lost(); }

    /** Closes the USB ports and opens the ones `inPort` and `outPort` describe. */
    void openPorts();
    bool hasUsbOutput() const;
    juce::String usbOutputName() const;
    /** Name of the open USB input device, empty when none is open. */
    juce::String usbInputName() const;
    /** Where the USB ports are listed and opened. */
    MidiDevices& midiDevices() const { return *devices; }

    //==============================================================================
    std::atomic<int> part { 0 };
    std::atomic<int> channel { 0 };
    std::atomic<int> mode { 0 };
    std::atomic<bool> forward { false };
    std::atomic<int> firmware { 3 };
    bool pushOnLoad = true;
    juce::String inPort, outPort;
    juce::SharedResourcePointer<Library> library;
    juce::ChangeBroadcaster changes;
    juce::String status;
    bool librarianShown = false;
    bool advancedShown = false;
    std::atomic<int> pendingPart { -1 };
    /** Undo, redo and compare for both parts; every edit made through this processor is reported to it. */
    ProgramHistory history { *this };

    /** One tick of the USB route (every 3 ms on the high-resolution timer thread). */
    void hiResTimerCallback() override;

    /** Sends the next queued bank dump (every 500 ms). */
    void timerCallback() override;
    /** Processes the received dumps on the message thread. */
    void handleAsyncUpdate() override;

private:
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&) override;
    void takeHostDump (const uint8_t* data, int size);
    void takeDump (const std::vector<uint8_t>& dump, std::vector<std::vector<uint8_t>>& forLibrary);
    bool receiveIntoLibrary (const std::vector<uint8_t>& dump, std::vector<std::vector<uint8_t>>& forLibrary);

    template <typename Sender>
    void scan (Sender&& send, bool onAudioThread);
    template <typename Sample>
    void process (juce::AudioBuffer<Sample>& buffer, juce::MidiBuffer& midi);
    void forwardNote (const juce::MidiMessage& message);
    void markSent (int partIndex);
    /** Runs the 3 ms tick exactly while a USB output is open: without one it has nothing to do. */
    void updateUsbTick();
    /** Closes the ports and opens the chosen ones; the output lock is held by the caller. */
    void replacePorts();
    void markSent (int partIndex, const std::vector<int>& values);
    bool copyName (int partIndex, juce::String& name, bool mayWait) const;
    void pushPart (int partIndex);

    /** Counts the changes of every host parameter; called on whichever thread sets one. */
    struct ValueWatch final : juce::AudioProcessorParameter::Listener
    {
        std::atomic<juce::uint32> changes { 0 };
        void parameterValueChanged (int, float) override { changes.fetch_add (1, std::memory_order_relaxed); }
        void parameterGestureChanged (int, bool) override {}
    };

    std::shared_ptr<MidiDevices> devices;
    ValueWatch valueWatch;
    std::array<std::vector<juce::RangedAudioParameter*>, numParts> params;
    std::array<std::vector<RawReader>, numParts> readers;
    std::array<juce::String, numParts> names { "Init", "Init" };
    std::array<std::vector<std::atomic<int>>, numParts> lastSent;
    std::array<std::atomic<bool>, numParts> nameDirty {};

    std::unique_ptr<MidiOutputPort> output;
    std::unique_ptr<MidiInputPort> input;
    HostQueue hostQueue;
    BankSending bank;
    PartLoadGuard loads;
    juce::String inputName;

    // Received dumps, one queue per producing thread (USB input, audio), merged in arrival order.
    DumpQueue usbIntake;
    DumpFifo hostIntake;
    std::atomic<uint64_t> arrivals { 0 };
    std::atomic<bool> hostDumpWaiting { false };
    IntakeWake hostDumpWake { hostDumpWaiting, *this };
    int reportedLost = 0;

    juce::CriticalSection namesLock, outputLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KorvidProcessor)
};
