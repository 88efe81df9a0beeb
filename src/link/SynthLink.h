#pragma once

#include "AnswerWatch.h"
#include "BankSending.h"
#include "DumpIntake.h"
#include "EditSender.h"
#include "IntakeWake.h"
#include "LinkSelfTest.h"
#include "LinkSettings.h"
#include "MidiDevices.h"
#include "StatusLine.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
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

    /** Message thread, once a second while the USB route is chosen (JUCE has no device-change callback on
        every platform): closes the ports when the open output left the device list, reopens them when a
        device matching the chosen port is back. Edits made meanwhile wait in the sender, a bank on its way
        waits where it stopped. */
    void checkDevices();
    /** The open USB output vanished and has not come back yet. */
    bool disconnected() const noexcept { return portGone.load(); }
    /** Every how many bank-timer ticks (500 ms) the device list is read. */
    static constexpr int pollEveryTicks = 2;
    /** Called on the message thread after a reconnection when the settings ask for the parts to go out. */
    std::function<void()> pushParts;

    //==============================================================================
    /** Sends one SysEx message by the best available way: the USB port, else (host route) the next audio
        block. False when the route is USB and no port is open. */
    bool sendSysEx (const juce::MidiMessage& m);

    /** Asks the synthesizer for the program of `part`; the answer goes to the receiver. When none comes
        within `answerTime`, the status says so and the fetch is no longer pending (see `lateFetch`).
        False when the request could not go out. */
    bool fetch (int part);

    /** The second half of the self-test: `held` (what `part` holds) just went out as a dump; asks it back
        and reports the comparison in the status and in `testResult`. The answer never reaches the receiver. */
    void testLink (int part, const mm2::Program& held);
    bool testingLink() const noexcept { return selfTest.running(); }
    /** The line of the last self-test, empty before the first. */
    const juce::String& testResult() const noexcept { return lastTestLine; }
    /** How many self-test lines were given so far: tells a watcher that a new one came. */
    int testReports() const noexcept { return testReportCount; }
    /** The part a fetch is waiting for, -1 when none. */
    int pendingFetch() const noexcept { return fetchPart.load(); }
    /** The part whose fetch went unanswered in time, -1 when none: a dump arriving later is still its program. */
    int lateFetch() const noexcept { return lateFetchPart.load(); }
    void endFetch();
    /** Takes the next received dump as the answer to a fetch into `part`, whoever asked for it. */
    void awaitFetch (int part) noexcept { fetchPart = part; }

    /** How long an answer may take. Over USB the round trip is a few milliseconds plus the synthesizer's own
        reply time; through the host the request waits for the next audio block, then crosses the host's
        MIDI routing (often a DIN interface at 31250 baud, about 70 ms for a dump) both ways and comes back
        in a later block, and hosts with large buffers or busy projects add hundreds of milliseconds. */
    static constexpr int usbAnswerMs = 1500, hostAnswerMs = 4000;
    /** The wait of the route a request leaves by now. */
    int answerTime() const;
    /** The deadline passed with the fetch unanswered: tells the user why it may have gone unanswered. */
    void answerOverdue();
    bool awaitingAnswer() const { return answerWatch.waiting(); }
    static juce::String noAnswerText()
    {
        return "No answer from the MicroMonsta 2: check the USB cable, the MIDI channel, and that it runs "
               "firmware 2.7 or later";
    }

    /** Replaces the bank being sent and sends its first dump; the rest go one per 500 ms. `skipped`
        programs were left out of it and are counted in the final status. */
    void sendBank (std::vector<std::vector<uint8_t>> dumps, int skipped = 0, int fromBank = -1);
    /** The bank on its way, if any: how far it got. */
    BankSending::Progress bankProgress() const { return bank.progress(); }
    /** Stops the bank on its way; the status line says how many programs went out. */
    void cancelBank();

    /** Messages that went to the synthesizer and came from it, on either route, so far: the activity lights
        read them (any thread). */
    uint32_t sentCount() const noexcept { return outTraffic.load (std::memory_order_relaxed); }
    uint32_t receivedCount() const noexcept { return inTraffic.load (std::memory_order_relaxed); }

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
    void closePorts();

    std::shared_ptr<MidiDevices> devices;
    EditSender& sender;
    StatusLine& status;
    juce::ChangeBroadcaster& changes;
    Receiver& receiver;

    std::atomic<int> shownPart { 0 }, baseChannel { 0 }, routeChoice { 0 }, generation { 3 };
    std::atomic<bool> forwardNotes { false };
    std::atomic<uint32_t> outTraffic { 0 }, inTraffic { 0 };
    bool pushOnLoad = true, pushOnReconnect = false;
    juce::String inPort, outPort;
    juce::String outputId;
    std::atomic<bool> portGone { false };
    int ticksSincePoll = 0;

    std::unique_ptr<MidiOutputPort> output;
    std::unique_ptr<MidiInputPort> input;
    juce::String inputName;
    juce::CriticalSection outputLock;

    BankSending bank;
    std::atomic<int> fetchPart { -1 }, lateFetchPart { -1 };
    AnswerWatch answerWatch { [this] { answerOverdue(); } };
    LinkSelfTest selfTest;
    juce::String lastTestLine;
    int testReportCount = 0;
    void reportTest (const juce::String& line);

    // Received dumps, one queue per producing thread (USB input, audio), merged in arrival order.
    DumpQueue usbIntake;
    DumpFifo hostIntake;
    std::atomic<uint64_t> arrivals { 0 };
    std::atomic<bool> hostDumpWaiting { false };
    IntakeWake hostDumpWake { hostDumpWaiting, *this };
    int reportedLost = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SynthLink)
};
