#pragma once

#include "../link/EditSender.h"
#include "../link/LinkSettings.h"
#include "../link/MidiDevices.h"
#include "../link/StatusLine.h"
#include "../link/SynthLink.h"
#include "../store/Library.h"
#include "../synth/Program.h"
#include "../synth/RandomHistory.h"
#include "../synth/SectionLocks.h"
#include "HostParameters.h"
#include "ProgramHistory.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <vector>

/** The plug-in: both synthesizer parts as host parameters, their names and history, and the saved state.
    It composes the link to the synthesizer and its share of the Library. Every edit goes through the host
    parameters and out to the synthesizer as NRPN. */
class KorvidProcessor final : public juce::AudioProcessor,
                              private SynthLink::Receiver
{
public:
    static constexpr int numParts = 2;
    static constexpr int maxChangesPerScan = EditSender::maxChangesPerScan;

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
    juce::uint32 valueRevision() const { return sender.revision(); }

    /** The value revision, the part shown and the firmware: what a view of the shown part reads can only
        have changed when one of these has. */
    using ViewRevision = std::array<juce::uint32, 3>;
    ViewRevision viewRevision() const { return { valueRevision(), (juce::uint32) part(), (juce::uint32) firmware() }; }

    /** The host parameter of a part and catalogue row. */
    juce::RangedAudioParameter& parameter (int partIndex, int index) const
    {
        return *params[(size_t) partIndex][(size_t) index];
    }

    juce::String getPartName (int partIndex) const;
    /** Renames a part and marks the name for transmission. */
    void setPartName (int partIndex, const juce::String& name);

    /** Sends one SysEx message by the best available way: the USB port, else (host route) the next
        audio block. False when the route is USB and no port is open. */
    bool sendSysEx (const juce::MidiMessage& m) { return synthLink.sendSysEx (m); }

    /** Sends a part's current program as one dump addressed to that part; false when no port took it. */
    bool sendProgram (int partIndex);

    /** Asks the synthesizer for the program of the shown part; the answer is loaded silently. */
    void fetchProgram();
    /** Sends the shown part's program and asks it back; the outcome is the link's `testResult`. */
    void testLink();

    /** Replaces the bank being sent and sends its first dump; the rest go one per 500 ms. `skipped`
        programs were left out of it and are counted in the final status. */
    void sendBank (std::vector<std::vector<uint8_t>> dumps, int skipped = 0, int fromBank = -1)
    {
        synthLink.sendBank (std::move (dumps), skipped, fromBank);
    }

    /** Sets the firmware generation (2, anything else 3), announcing a change. */
    void setFirmware (int generation) { synthLink.setFirmware (generation); }

    /** Dumps lost because the audio thread's intake queue was full. */
    int lostDumps() const { return synthLink.lostDumps(); }

    /** Closes the USB ports and opens the ones `inPort` and `outPort` describe. */
    void openPorts() { synthLink.openPorts(); }
    bool hasUsbOutput() const { return synthLink.hasUsbOutput(); }
    juce::String usbOutputName() const { return synthLink.usbOutputName(); }
    /** Name of the open USB input device, empty when none is open. */
    juce::String usbInputName() const { return synthLink.usbInputName(); }
    /** Where the USB ports are listed and opened. */
    MidiDevices& midiDevices() const { return synthLink.midiDevices(); }

    //==============================================================================
    /** How the plug-in talks to the synthesizer, as one value; changes are announced through `changes()`. */
    LinkSettings settings() const { return synthLink.settings(); }
    void applySettings (const LinkSettings& s) { synthLink.apply (s); }

    /** The part the editor shows: 0 (A) or 1 (B). */
    int part() const noexcept { return synthLink.part(); }
    int channel() const noexcept { return synthLink.channel(); }
    /** Where edits go: the host's MIDI output (0) or the USB port (1). */
    int route() const noexcept { return synthLink.route(); }
    bool forward() const noexcept { return synthLink.forward(); }
    int firmware() const noexcept { return synthLink.firmware(); }
    bool pushOnLoad() const { return settings().pushOnLoad; }
    juce::String inPort() const { return settings().inPort; }
    juce::String outPort() const { return settings().outPort; }

    void setPart (int p)
    {
        change ([p] (LinkSettings& s) { s.part = p; });
    }
    void setChannel (int c)
    {
        change ([c] (LinkSettings& s) { s.channel = c; });
    }
    void setRoute (int r)
    {
        change ([r] (LinkSettings& s) { s.route = r; });
    }
    void setForward (bool f)
    {
        change ([f] (LinkSettings& s) { s.forward = f; });
    }
    void setPushOnLoad (bool push)
    {
        change ([push] (LinkSettings& s) { s.pushOnLoad = push; });
    }
    bool pushOnReconnect() const { return settings().pushOnReconnect; }
    void setPushOnReconnect (bool push)
    {
        change ([push] (LinkSettings& s) { s.pushOnReconnect = push; });
    }
    /** Chooses a USB port; the choice takes effect with `openPorts`. */
    void setInPort (const juce::String& in)
    {
        change ([&in] (LinkSettings& s) { s.inPort = in; });
    }
    void setOutPort (const juce::String& out)
    {
        change ([&out] (LinkSettings& s) { s.outPort = out; });
    }

    /** The part a fetch waits for, -1 when none. */
    int pendingPart() const noexcept { return synthLink.pendingFetch(); }

    //==============================================================================
    /** What the editor's status line says. */
    const juce::String& status() const noexcept { return statusLine.text(); }
    void setStatus (const juce::String& text) { statusLine.show (text); }

    /** Tells the editors that the status, the settings, a name or a program changed. Message thread. */
    juce::ChangeBroadcaster& changes() noexcept { return announcer; }

    /** The banks and clipboards shared by every instance. */
    Library& library() const noexcept { return *sharedLibrary; }
    /** How many processors of this process share the Library. */
    int libraryShares() const noexcept { return sharedLibrary.getReferenceCount(); }

    /** Undo, redo and compare for both parts; every edit made through this processor is reported to it. */
    ProgramHistory& history() noexcept { return programHistory; }
    const ProgramHistory& history() const noexcept { return programHistory; }

    /** Which sections of a part Rand leaves alone; saved with the state. Any thread may read them (hosts
        save state off the message thread). Changes are announced through `changes()`. */
    mm2::SectionLocks locks (int partIndex) const noexcept;
    void setLocks (int partIndex, const mm2::SectionLocks& l);
    void setSectionLocked (int partIndex, int section, bool locked);

    /** What the last Rand of a part started from, for "Again". Message thread. */
    mm2::RandomHistory& randomHistory (int partIndex) noexcept
    {
        return randomHistories[(size_t) juce::jlimit (0, numParts - 1, partIndex)];
    }

    /** The link to the synthesizer: ports, ticks, SysEx, received dumps. */
    SynthLink& link() noexcept { return synthLink; }
    const SynthLink& link() const noexcept { return synthLink; }

    /** Which page and panels the editor showed last: a reopened window shows them again. */
    bool librarianShown() const noexcept { return showingLibrarian; }
    void setLibrarianShown (bool shown) noexcept { showingLibrarian = shown; }
    bool advancedShown() const noexcept { return showingAdvanced; }
    void setAdvancedShown (bool shown) noexcept { showingAdvanced = shown; }

private:
    template <typename Edit>
    void change (Edit&& edit)
    {
        auto s = settings();
        edit (s);
        applySettings (s);
    }

    void dumpReceived (const std::vector<uint8_t>& dump) override;
    void deliveryDone() override;
    bool receiveIntoLibrary (const std::vector<uint8_t>& dump);

    template <typename Sample>
    void process (juce::AudioBuffer<Sample>& buffer, juce::MidiBuffer& midi);
    void pushPart (int partIndex);

    std::array<std::vector<juce::RangedAudioParameter*>, numParts> params;
    juce::SharedResourcePointer<Library> sharedLibrary;
    juce::ChangeBroadcaster announcer;
    StatusLine statusLine;
    bool showingLibrarian = false, showingAdvanced = false;
    /** Set in the constructor: a default-constructed atomic holds no value yet. */
    std::array<std::atomic<mm2::SectionLocks>, numParts> partLocks;
    std::array<mm2::RandomHistory, numParts> randomHistories;
    /** The rows' changes, names and what went out as NRPN; counts every host parameter's changes. */
    EditSender sender;
    ProgramHistory programHistory { *this };
    /** Received dumps bound for the Library in this delivery: stored with one save of the settings file. */
    std::vector<std::vector<uint8_t>> forLibrary;
    /** Last: its threads stop before anything they use goes. */
    SynthLink synthLink;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KorvidProcessor)
};
