#pragma once

#include "BankSending.h"
#include "DumpIntake.h"
#include "EditSender.h"
#include "IntakeWake.h"
#include "LinkSettings.h"
#include "MidiDevices.h"
#include "StatusLine.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>
#include <vector>

/** Korvid's link to the synthesizer: the USB MIDI ports or the host's MIDI route, the 3 ms tick that sends
    edits over USB, SysEx sent and requested, program dumps received on either route, a bank on its way and
    the firmware generation the synthesizer speaks. It owns the threads other than the audio and message
    threads (the 3 ms tick, the USB input) and tells `changes` whenever its settings or the status change. */
class SynthLink final : private juce::HighResolutionTimer,
                        private juce::MidiInputCallback,
                        private juce::AsyncUpdater,
                        private juce::Timer
{
public:
    /** Where received dumps go (the parts, or a bank of the librarian). Message thread. */
    class Receiver
    {
    public:
        virtual ~Receiver() = default;
        /** One received dump, in order of arrival, once the firmware it speaks is set. */
        virtual void dumpReceived (const std::vector<uint8_t>& dump) = 0;
        /** Every dump of one delivery was handed over. */
        virtual void deliveryDone() = 0;
    };

    /** `devices` lists and opens the USB ports; null means the system's MIDI devices. */
    SynthLink (std::shared_ptr<MidiDevices> devices, EditSender& sender, StatusLine& status,
               juce::ChangeBroadcaster& changes, Receiver& receiver);
    ~SynthLink() override;

    /** Opens the ports (taking the USB route when a USB output opens) and starts the bank timer. Call it once
        the sender watches every row: from here on the 3 ms tick and the USB input run. */
    void start();

    //==============================================================================
    LinkSettings settings() const;
    /** Takes new settings (limited to their ranges) and tells of a change; opens no port (see `openPorts`). */
    void apply (const LinkSettings& settings);

    int part() const noexcept { return shownPart.load(); }
    int channel() const noexcept { return baseChannel.load(); }
    int route() const noexcept { return routeChoice.load(); }
    bool forward() const noexcept { return forwardNotes.load(); }
    int firmware() const noexcept { return generation.load(); }

    /** Sets the firmware generation (2, anything else 3), announcing a change. */
    void setFirmware (int generation);

    //==============================================================================
    /** Closes the USB ports and opens the ones the settings name. */
    void openPorts();
    bool hasUsbOutput() const;
    juce::String usbOutputName() const;
    /** Name of the open USB input device, empty when none is open. */
    juce::String usbInputName() const;
    MidiDevices& midiDevices() const { return *devices; }

    //==============================================================================
    /** Sends one SysEx message by the best available way: the USB port, else (host route) the next audio
        block. False when the route is USB and no port is open. */
    bool sendSysEx (const juce::MidiMessage& m);

    /** Asks the synthesizer for the program of `part`; the answer goes to the receiver. */
    void fetch (int part);
    /** The part a fetch is waiting for, -1 when none. */
    int pendingFetch() const noexcept { return fetchPart.load(); }
    void endFetch() noexcept { fetchPart = -1; }
    /** Takes the next received dump as the answer to a fetch into `part`, whoever asked for it. */
    void awaitFetch (int part) noexcept { fetchPart = part; }

    /** Replaces the bank being sent and sends its first dump; the rest go one per 500 ms. `skipped`
        programs were left out of it and are counted in the final status. */
    void sendBank (std::vector<std::vector<uint8_t>> dumps, int skipped = 0, int fromBank = -1);
    /** The bank on its way, if any: how far it got. */
    BankSending::Progress bankProgress() const { return bank.progress(); }
    /** Stops the bank on its way; the status line says how many programs went out. */
    void cancelBank();

    /** Dumps lost because the audio thread's intake queue was full. */
    int lostDumps() const { return hostIntake.lost(); }

    //==============================================================================
    /** Audio thread: takes the dumps and notes the host sends, hands the queued SysEx over and, on the host
        route, adds this block's edits. Never waits, never allocates. */
    void processMidi (juce::MidiBuffer& midi) noexcept;

    /** Stops the 3 ms tick until ports are opened again: for callers that drive the ticks themselves. */
    void stopTick() { juce::HighResolutionTimer::stopTimer(); }
    bool tickRunning() const { return juce::HighResolutionTimer::isTimerRunning(); }

    /** One tick of the USB route (every 3 ms on the high-resolution timer thread). */
    void hiResTimerCallback() override;
    /** Sends the next queued bank dump (every 500 ms) and frees what the audio thread handed over. */
    void timerCallback() override;
    /** Hands the received dumps to the receiver, on the message thread. */
    void handleAsyncUpdate() override;

private:
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&) override;
    void takeHostDump (const uint8_t* data, int size) noexcept;
    void forwardNote (const juce::MidiMessage& message) noexcept;
    /** Runs the 3 ms tick exactly while a USB output is open: without one it has nothing to do. */
    void updateUsbTick();
    /** Closes the ports and opens the chosen ones; the output lock is held by the caller. */
    void replacePorts();

    std::shared_ptr<MidiDevices> devices;
    EditSender& sender;
    StatusLine& status;
    juce::ChangeBroadcaster& changes;
    Receiver& receiver;

    std::atomic<int> shownPart { 0 }, baseChannel { 0 }, routeChoice { 0 }, generation { 3 };
    std::atomic<bool> forwardNotes { false };
    bool pushOnLoad = true;
    juce::String inPort, outPort;

    std::unique_ptr<MidiOutputPort> output;
    std::unique_ptr<MidiInputPort> input;
    juce::String inputName;
    juce::CriticalSection outputLock;

    BankSending bank;
    std::atomic<int> fetchPart { -1 };

    // Received dumps, one queue per producing thread (USB input, audio), merged in arrival order.
    DumpQueue usbIntake;
    DumpFifo hostIntake;
    std::atomic<uint64_t> arrivals { 0 };
    std::atomic<bool> hostDumpWaiting { false };
    IntakeWake hostDumpWake { hostDumpWaiting, *this };
    int reportedLost = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SynthLink)
};
