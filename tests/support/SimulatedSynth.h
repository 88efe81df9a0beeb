#pragma once

#include "synth/Program.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <functional>
#include <mutex>

/** What a firmware-2 synthesizer holds of a processor program: the projection of every row firmware 2
    has, the defaults of the rest. */
mm2::Program heldByFirmware2 (mm2::Program p);

/** The synthesizer's side of the MIDI link, for tests: it takes what the plug-in sends and keeps
    both parts' programs as the synthesizer would. With firmware 2 it understands firmware-2 NRPN
    numbers and widths and holds only what firmware 2 can (the firmware-2 projection of each row,
    defaults for rows firmware 2 lacks). */
class SimulatedSynth
{
public:
    explicit SimulatedSynth (int baseChannel = 0, int firmware = 3);

    /** Feeds one message from the plug-in (any thread). */
    void receive (const juce::MidiMessage& m);
    /** Feeds every message of a buffer, in order. */
    void receive (const juce::MidiBuffer& buffer);

    /** The part's program (name with trailing blanks removed). */
    mm2::Program program (int part) const;
    /** Replaces a part's program, as if edited on the synthesizer itself (under firmware 2, what that
        firmware keeps of it). */
    void setProgram (int part, const mm2::Program& p);

    int nrpnCount() const;

    /** Where the synthesizer's answers go (its USB output). */
    std::function<void (const juce::MidiMessage&)> reply;
    /** Dumps not addressed to a part (a bank being stored), in arrival order. */
    std::vector<std::vector<uint8_t>> stored() const;
    /** Fetch requests seen so far. */
    int fetchCount() const;

    /** Faults injected into the answers to fetch requests. */
    struct Faults
    {
        /** Answers are kept back (see `sendHeld`) instead of sent: a cable or channel that loses them. */
        bool holdAnswers = false;
        /** The part the answer is built from and names, -1 for the part asked for. */
        int answerPart = -1;
        /** A parameter (row index) whose value arrives one step off, -1 for none. */
        int changedParam = -1;
        /** A byte of the answer (index) whose value arrives changed, -1 for none. */
        int damagedByte = -1;
        /** The bits of that byte that flip: a low bit leaves a valid dump with one value changed, the high
            bit gives a byte no dump may hold. */
        int damageMask = 0x01;
    };
    void inject (const Faults& f);
    /** Sends the answers kept back, in order. */
    void sendHeld();

    /** Switches what the simulated unit runs: 2 or 3. */
    void setFirmware (int generation) { firmware = generation; }

private:
    struct ChannelState
    {
        int number = -1, dataHigh = -1;
    };

    void applyNrpn (int part, int number, int value);
    void handleControl (int part, int controller, int value);
    void handleSysEx (const uint8_t* data, int size);
    bool isWide (int number) const;

    int baseChannel, firmware;
    mutable std::mutex mutex;
    std::array<mm2::Program, 2> programs;
    std::array<std::array<char, 8>, 2> nameChars {};
    std::array<ChannelState, 2> state;
    int nrpns = 0, fetches = 0;
    std::vector<std::vector<uint8_t>> storedDumps;
    Faults faults;
    std::vector<juce::MidiMessage> held;
};
