/*
 * Drives the exchange of SysEx program dumps between the processor and a synthesizer, over USB
 * ports in the UsbLink tests and through audio blocks in the HostLink tests. The tests call the
 * link's callbacks by hand in place of timers and the message loop: hiResTimerCallback sends
 * pending edits over USB, timerCallback sends the next dump of a bank, and handleAsyncUpdate takes
 * in dumps that have arrived. A fetch marks a part as pending, and the answer is loaded into that
 * part or, while the librarian is shown with a receiving bank, stored there.
 */
#include "support/AllocationCounter.h"
#include "support/UsbSynthRig.h"
#include "plugin/SysExRoute.h"

namespace
{
std::vector<uint8_t> bytesOf (const juce::MidiMessage& m)
{
    return { m.getRawData(), m.getRawData() + m.getRawDataSize() };
}

} // namespace

/** A processor linked to a simulated synthesizer over virtual USB ports. */
class UsbLink : public UsbSynthRig
{};

TEST_F (UsbLink, FetchLoadsTheAnswerSilentlyIntoThePartThatAsked)
{
    synth.setProgram (1, seededProgram (7));
    proc->setPart (1);
    proc->fetchProgram();
    // takeSent also empties the list, so the request is gone from it when the end of the test
    // looks for messages sent back.
    EXPECT_EQ (bytesOf (devices->lastOutput->takeSent().at (0)),
               (std::vector<uint8_t> { 0xF0, 0x00, 0x21, 0x22, 0x4D, 0x02, 0x42, 0xF7 }));
    EXPECT_EQ (proc->pendingPart(), 1);
    EXPECT_EQ (proc->status(), "Fetch request sent via USB port MicroMonsta 2 MIDI 1");

    proc->setPart (0); // the user switched parts before the answer was processed
    deliver();
    EXPECT_EQ (valuesBothDumpsCarry (proc->program (1)), valuesBothDumpsCarry (seededProgram (7)));
    EXPECT_EQ (proc->getPartName (1), "Seed7");
    EXPECT_EQ (proc->status(), "Program received in part B");
    EXPECT_EQ (proc->pendingPart(), -1);
    EXPECT_EQ (proc->getValue (0, mm2::indexOf ("cut")), 255);

    // If loading had marked the rows as edited, this tick would send them back to the synthesizer
    // they came from.
    proc->link().hiResTimerCallback();
    EXPECT_TRUE (devices->lastOutput->takeSent().empty()); // nothing is sent back
}

TEST_F (UsbLink, SendProgramPutsTheSynthesizerInTheProcessorsState)
{
    // Loading with true sends nothing by itself, in contrast to the false of the loud load below,
    // so what the synthesizer holds comes from sendProgram.
    proc->loadProgram (0, seededProgram (3), true);
    proc->sendProgram (0);
    EXPECT_EQ (proc->status(), "Program sent to part A via USB port MicroMonsta 2 MIDI 1");
    EXPECT_EQ (valuesBothDumpsCarry (synth.program (0)), valuesBothDumpsCarry (proc->program (0)));
    EXPECT_EQ (synth.program (0).name, "Seed3");
    proc->link().hiResTimerCallback();
    EXPECT_EQ (synth.nrpnCount(), 0); // the dump covered everything
}

TEST_F (UsbLink, AnEditLandingWhileTheDumpGoesOutIsStillTransmitted)
{
    const auto cut = mm2::indexOf ("cut");
    proc->setValue (0, cut, 100);
    // Sends the 100 first, so that no edit of cut is pending when the dump is built.
    proc->link().hiResTimerCallback();
    // Host automation moves the cutoff after the dump was built, while it is on its way.
    devices->lastOutput->sink = [this, cut] (const juce::MidiMessage& m) {
        synth.receive (m);
        // The edit is made on the dump alone; the NRPN of the later tick pass through the same
        // sink and must not trigger it again.
        if (! m.isSysEx())
            return;
        proc->parameter (0, cut).setValueNotifyingHost (proc->parameter (0, cut).convertTo0to1 (180.0f));
        proc->setPartName (0, "Moved");
    };
    // The sink runs inside this call. The processor may therefore mark as sent just the values the
    // dump was built from; marking whatever is current afterwards would lose the 180 and the new
    // name.
    proc->sendProgram (0);
    EXPECT_EQ (synth.program (0).get ("cut"), 100); // what the dump carried
    proc->link().hiResTimerCallback();
    EXPECT_EQ (synth.program (0).get ("cut"), 180);
    EXPECT_EQ (synth.program (0).name, "Moved");
}

TEST_F (UsbLink, LoudLoadGoesAsOneDumpOverUsb)
{
    proc->loadProgram (1, seededProgram (11), false);
    EXPECT_EQ (valuesBothDumpsCarry (synth.program (1)), valuesBothDumpsCarry (seededProgram (11)));
    proc->link().hiResTimerCallback();
    EXPECT_EQ (synth.nrpnCount(), 0);
}

TEST_F (UsbLink, NrpnReachesTheSynthesizerOverTheUsbRoute)
{
    proc->setValue (0, mm2::indexOf ("fen"), 200);
    proc->link().hiResTimerCallback();
    EXPECT_EQ (synth.program (0).get ("fen"), 200);
}

TEST_F (UsbLink, BankGoesOutOneDumpPerTick)
{
    std::vector<std::vector<uint8_t>> bank;
    for (int i = 0; i < 5; ++i)
    {
        const auto d = seededProgram (i).toSysEx (-1);
        bank.emplace_back (d.begin(), d.end());
    }
    std::vector<juce::String> statuses;
    // sendBank sends the first dump itself, hence 4 left before a tick has run. Ticks 1 to 4 send
    // the other four, and ticks 5 and 6 must neither send nor change the status.
    proc->sendBank (bank);
    statuses.push_back (proc->status());
    for (int tick = 0; tick < 6; ++tick)
    {
        proc->link().timerCallback();
        statuses.push_back (proc->status());
    }
    EXPECT_EQ (
        statuses,
        (std::vector<juce::String> { "Sending... 4 left", "Sending... 3 left", "Sending... 2 left", "Sending... 1 left",
                                     "Bank sent: 5 programs", "Bank sent: 5 programs", "Bank sent: 5 programs" }));
    EXPECT_EQ (synth.stored(), bank);
}

TEST_F (UsbLink, BankStatusSaysWhatReallyWentOut)
{
    const auto bankOf = [] (int damagedEvery) {
        std::vector<std::vector<uint8_t>> bank;
        for (int i = 0; i < 5; ++i)
        {
            const auto d = seededProgram (i).toSysEx (-1);
            bank.emplace_back (d.begin(), d.end());
            // With 2, programs 1 and 3 are cut short, which leaves 3 of 5 to send. The check for a
            // positive number comes first because a remainder by 0 is undefined.
            if (damagedEvery > 0 && i % damagedEvery == 1)
                bank.back().pop_back(); // cut short: no longer a program dump
        }
        return bank;
    };
    struct Case
    {
        const char* what;
        int damagedEvery;
        int portLostAfterTicks; // -1: the port stays
        const char* status;
        size_t stored;
    };
    const Case cases[] = {
        { "all go out", 0, -1, "Bank sent: 5 programs", 5 },
        { "two damaged", 2, -1, "3 of 5 programs sent", 3 },
        { "no port from the start", 0, 0, "Bank send stopped: no USB port; 0 of 5 programs sent", 0 },
        { "port gone half way", 0, 2, "Bank send stopped: no USB port; 2 of 5 programs sent", 2 },
    };
    for (const auto& c : cases)
    {
        SimulatedSynth target;
        devices->outputSink = [&target] (const juce::MidiMessage& m) { target.receive (m); };
        // A case may end with the port set to none, so the next one chooses it again. The choice
        // takes effect in openPorts, and outputSink is set before that so that the reopened port
        // delivers to this case's synthesizer.
        proc->setOutPort ("");
        proc->openPorts();
        proc->setRoute (1);
        if (c.portLostAfterTicks == 0)
        {
            proc->setOutPort ("none");
            proc->openPorts();
        }
        proc->sendBank (bankOf (c.damagedEvery));
        for (int tick = 1; tick <= 6; ++tick)
        {
            // The port goes just before this tick's callback. With 2, sendBank has sent one dump
            // and tick 1 another, so 2 of 5 are out when tick 2 finds no port.
            if (tick == c.portLostAfterTicks)
            {
                proc->setOutPort ("none");
                proc->openPorts();
            }
            proc->link().timerCallback();
        }
        EXPECT_EQ (proc->status(), c.status) << c.what;
        EXPECT_EQ (target.stored().size(), c.stored) << c.what;
    }
}

TEST_F (UsbLink, DumpsNobodyAskedForAreDroppedButTellTheFirmware)
{
    const auto beforeA = proc->program (0).values, beforeB = proc->program (1).values;
    // No fetch came before, so no part is pending and the dump is not loaded; its 176-byte form is
    // still enough to recognise firmware 2.
    devices->lastInput->inject (juce::MidiMessage (seededProgram (5).toSysExV2 (1).data(), 176));
    deliver();
    EXPECT_EQ (proc->program (0).values, beforeA);
    EXPECT_EQ (proc->program (1).values, beforeB);
    EXPECT_EQ (proc->firmware(), 2);
    EXPECT_EQ (proc->status(), "MicroMonsta firmware 2");
}

TEST_F (UsbLink, Firmware2AnswerSwitchesTheFirmwareOnce)
{
    SimulatedSynth old (0, 2);
    old.setProgram (0, seededProgram (9));
    devices->lastOutput->sink = [&old] (const juce::MidiMessage& m) { old.receive (m); };
    old.reply = [this] (const juce::MidiMessage& m) { devices->lastInput->inject (m); };

    struct Counter final : juce::ChangeListener
    {
        int calls = 0;
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++calls; }
    } counter;
    proc->changes().addChangeListener (&counter);

    // Delivers waiting change messages at once and returns how many callbacks that made. Several
    // messages sent before one dispatch arrive as a single callback, so the 1 expected below
    // covers a firmware switch and a dump together.
    const auto announced = [this, &counter] {
        counter.calls = 0;
        proc->changes().dispatchPendingMessages();
        return counter.calls;
    };
    const auto firmwareNotices = [this] (std::vector<juce::String>& seen) {
        if (proc->status().startsWith ("MicroMonsta firmware"))
            seen.push_back (proc->status());
    };

    announced(); // nothing from before counts

    // Two answers from a firmware-2 synthesizer: the first switches the firmware, the second finds it set.
    std::vector<juce::String> notices;
    for (int answer = 0; answer < 2; ++answer)
    {
        // Clears the notice of the previous pass, which firmwareNotices would otherwise pick up a
        // second time.
        proc->setStatus ("");
        proc->setFirmware (proc->firmware()); // no change: must announce nothing
        firmwareNotices (notices);
        EXPECT_EQ (announced(), 0) << answer;

        devices->lastInput->inject (juce::MidiMessage (seededProgram (9).toSysExV2 (3).data(), 176));
        proc->link().handleAsyncUpdate();
        firmwareNotices (notices);
        EXPECT_EQ (proc->firmware(), 2);
        EXPECT_EQ (announced(), 1) << answer; // the dump's own change message; coalesced with a switch
    }
    proc->fetchProgram();
    deliver();
    EXPECT_EQ (proc->status(), "Program received in part A");
    EXPECT_EQ (proc->getPartName (0), "Seed9");

    // Dumps nobody asked for only set the firmware: its notice is what the status line shows.
    EXPECT_EQ (notices, std::vector<juce::String> { "MicroMonsta firmware 2" });
    proc->changes().removeChangeListener (&counter);
}

TEST_F (UsbLink, IntakeRefusesAnythingButAProgramDump)
{
    auto good = seededProgram (1).toSysEx (1);
    const auto variant = [&good] (int at, uint8_t value) {
        auto d = good;
        d[(size_t) at] = value;
        return std::vector<uint8_t> (d.begin(), d.end());
    };
    // In order: a wrong end byte, a part byte outside 1 to 3 (twice), two wrong header bytes, a
    // dump one byte short, and a message shaped like a fetch request.
    const std::vector<std::vector<uint8_t>> refused = {
        variant (215, 0x7E),
        variant (6, 0),
        variant (6, 4),
        variant (1, 0x01),
        variant (5, 0x03),
        std::vector<uint8_t> (good.begin(), good.begin() + 215),
        { 0xF0, 0x00, 0x21, 0x22, 0x4D, 0x02, 0x41, 0xF7 },
    };
    const auto before = proc->program (0).values;
    for (const auto& bytes : refused)
    {
        // A part has to be waiting, or a dump would be dropped for that reason and the test would
        // show nothing. The refused message must not use up the wait, so part 0 is still pending
        // after both the USB input and the host buffer have delivered it.
        proc->link().awaitFetch (0);
        juce::MidiMessage m (bytes.data(), (int) bytes.size());
        devices->lastInput->inject (m);
        deliver();
        juce::MidiBuffer host;
        host.addEvent (m, 0);
        runBlock (host);
        deliver();
        EXPECT_EQ (proc->pendingPart(), 0);
        EXPECT_EQ (proc->program (0).values, before);
    }
}

TEST_F (UsbLink, DirectModeSendsTheTracksNotesOnTheShownPartsChannel)
{
    proc->setForward (true);
    proc->setChannel (2);
    proc->setPart (1);
    juce::MidiBuffer host;
    host.addEvent (juce::MidiMessage::noteOn (1, 64, (uint8_t) 90), 3);
    host.addEvent (juce::MidiMessage::controllerEvent (16, 1, 5), 4);
    const auto out = runBlock (host);
    const auto sent = devices->lastOutput->takeSent();
    ASSERT_EQ (sent.size(), 2u);
    EXPECT_TRUE (sent[0].isNoteOn());
    // setChannel counts from 0 and part B uses the channel after part A's: 2 + 1 is 3, which a
    // MIDI message numbers as 4. The events came in on channels 1 and 16, so their own channel has
    // no influence.
    EXPECT_EQ (sent[0].getChannel(), 4);
    EXPECT_EQ (sent[1].getChannel(), 4);
    EXPECT_EQ (out.getNumEvents(), 2); // the host's own events stay in the buffer

    proc->setForward (false);
    runBlock (host);
    EXPECT_TRUE (devices->lastOutput->takeSent().empty());
}

using HostLink = ProcessorFixture;

TEST_F (HostLink, SysExLeavesThroughTheNextAudioBlock)
{
    proc->sendProgram (0);
    EXPECT_EQ (proc->status(), "Program sent to part A via the host");
    const auto out = messages (runBlock());
    ASSERT_EQ (out.size(), 1u);
    EXPECT_EQ (out[0].size(), 216u);
    EXPECT_EQ (out[0][6], 1);
    EXPECT_TRUE (runBlock().isEmpty());

    proc->setFirmware (2);
    proc->setPart (1);
    proc->fetchProgram();
    proc->sendProgram (1);
    // Both messages wait for the same block and keep the order of the calls, the request ahead of
    // the dump. Byte 6 of a dump is the part counted from 1, so part 1 gives 2.
    const auto both = messages (runBlock());
    ASSERT_EQ (both.size(), 2u);
    EXPECT_EQ (both[0].size(), 8u);
    EXPECT_EQ (both[1].size(), 176u);
    EXPECT_EQ (both[1][6], 2);
}

TEST_F (HostLink, AnEditAfterASendIsNotUndoneByTheQueuedDump)
{
    SimulatedSynth synth;
    proc->setValue (0, index ("cut"), 100);
    proc->sendProgram (0); // the dump carries 100 and waits for the next block
    proc->setValue (0, index ("cut"), 180); // the user goes on turning the knob
    // The edit has to arrive after the queued dump, or the dump's 100 would overwrite the 180. Two
    // blocks leave room for it to follow in the same block or the next.
    synth.receive (runBlock());
    synth.receive (runBlock());
    EXPECT_EQ (synth.program (0).get ("cut"), 180);
}

TEST_F (HostLink, UsbRouteWithoutPortRefusesSysEx)
{
    proc->setRoute (1);
    proc->sendProgram (0);
    EXPECT_EQ (proc->status(), "No USB port open: choose one in SETUP");
    proc->setStatus ("");
    proc->fetchProgram();
    EXPECT_EQ (proc->status(), "No USB port open: choose one in SETUP");
    EXPECT_EQ (proc->pendingPart(), -1); // a request that could not go out waits for no answer
    // Back on the host route, a refused message that had been queued after all would come out in
    // the next block.
    proc->setRoute (0);
    EXPECT_TRUE (runBlock().isEmpty());
}

TEST_F (HostLink, DumpFromTheTrackLoadsIntoThePendingPart)
{
    proc->link().awaitFetch (1);
    juce::MidiBuffer host;
    host.addEvent (juce::MidiMessage (seededProgram (4).toSysEx (3).data(), 216), 17);
    const auto out = runBlock (host);
    EXPECT_EQ (out.getNumEvents(), 1); // the dump stays in the host buffer
    // processBlock merely sets the dump aside; it is loaded here, outside the audio callback.
    proc->link().handleAsyncUpdate();
    EXPECT_EQ (valuesBothDumpsCarry (proc->program (1)), valuesBothDumpsCarry (seededProgram (4)));
    EXPECT_EQ (proc->status(), "Program received in part B");
}

TEST_F (HostLink, IntakeNeitherWaitsNorAllocatesAndCountsWhatItLoses)
{
    const auto dump = seededProgram (2).toSysEx (1);
    juce::MidiBuffer host;
    host.addEvent (juce::MidiMessage (dump.data(), 216), 0);
    juce::AudioBuffer<float> audio (2, 64);
    // A first block and update let one-time allocations happen before counting starts, and leave
    // the queue empty so that the losses below come out exact.
    runBlock (host);
    proc->link().handleAsyncUpdate();

    for (int i = 0; i < DumpFifo::maxDumps + 8; ++i)
    {
        // Copying the buffer allocates, so it is done before the counter starts.
        juce::MidiBuffer midi (host);
        const AllocationCounter counter;
        proc->processBlock (audio, midi);
        EXPECT_EQ (counter.count(), 0);
    }
    // The queue takes maxDumps dumps; the 8 beyond that are dropped and counted, and the ones it
    // kept can still be loaded below.
    EXPECT_EQ (proc->lostDumps(), 8);
    proc->link().awaitFetch (0);
    proc->link().handleAsyncUpdate();
    EXPECT_EQ (proc->getPartName (0), "Seed2");
}

TEST_F (UsbLink, WhileTheLibrarianIsShownDumpsGoIntoTheReceivingBank)
{
    SimulatedSynth old (0, 2);
    old.setProgram (1, seededProgram (21));
    devices->lastOutput->sink = [&old] (const juce::MidiMessage& m) { old.receive (m); };
    old.reply = [this] (const juce::MidiMessage& m) { devices->lastInput->inject (m); };

    auto& library = proc->library();
    library.banks[1].name = "Inbox";
    const auto before = library.banks[1].programs.size();
    const auto partB = proc->program (1).values;
    proc->setLibrarianShown (true);
    library.receiveBank = 1;

    proc->setPart (1);
    proc->fetchProgram();
    deliver();
    EXPECT_EQ (proc->status(), "Program received into Inbox");
    ASSERT_EQ (library.banks[1].programs.size(), before + 1);
    const auto& stored = library.banks[1].programs.back();
    EXPECT_EQ (stored.data[6], 3); // not addressed to a part
    EXPECT_TRUE (stored.isFirmware2()); // kept as it came
    EXPECT_EQ (library.banks[1].programs.back().name(), "Seed21");
    EXPECT_EQ (proc->program (1).values, partB); // the part itself is untouched
    EXPECT_EQ (proc->pendingPart(), -1);

    library.receiveBank = -1; // no receiving bank: the answer goes to the part again
    proc->fetchProgram();
    deliver();
    EXPECT_EQ (proc->status(), "Program received in part B");
    EXPECT_EQ (library.banks[1].programs.size(), before + 1);
    // Takes the received program out again and saves, so that the saved banks do not keep it.
    library.banks[1].programs.resize (before);
    library.saveBanks();
}

TEST_F (HostLink, AloneWithoutAMidiOutputSendAndFetchSayHowToChooseOne)
{
    // The Standalone's own MIDI output reaches only the device chosen in its Options; none is chosen here.
    proc.reset();
    // The type is read while a processor is being constructed and stays set for later ones. It is
    // therefore put in place just before and set back right after, or processors made afterwards
    // would also count as standalone.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    proc = std::make_unique<KorvidProcessor> (devices);
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    proc->setRateAndBufferSizeDetails (48000.0, 512);
    proc->prepareToPlay (48000.0, 512);
    proc->sendProgram (0);
    EXPECT_EQ (proc->status(), "No MIDI output: choose one in Options");
    proc->setStatus ("");
    proc->fetchProgram();
    EXPECT_EQ (proc->status(), "No MIDI output: choose one in Options");
    EXPECT_EQ (proc->pendingPart(), -1) << "no answer can come";
    EXPECT_TRUE (runBlock().isEmpty()) << "nothing waits for an output that is not there";
}

TEST (SysExRoute, SaysWhereSysExGoesOrHowToMendItsAbsence)
{
    struct Case
    {
        bool usbRoute;
        const char* usbOutput;
        bool alone;
        const char* aloneOutput;
        const char* destination;
        const char* notice;
    };
    // The notice follows the route alone, even in rows that have a destination. A standalone
    // without an output of its own falls back on an open USB port; the USB route, in turn, does
    // not fall back on the standalone's output.
    const Case cases[] = {
        { false, "", false, "", "the host", "No MIDI output: choose one in Options" },
        { false, "", true, "", "", "No MIDI output: choose one in Options" },
        { false, "", true, "Midi Through Port-0", "MIDI output Midi Through Port-0",
          "No MIDI output: choose one in Options" },
        { false, "MicroMonsta 2", true, "", "USB port MicroMonsta 2", "No MIDI output: choose one in Options" },
        { true, "", true, "Midi Through Port-0", "", "No USB port open: choose one in SETUP" },
        { true, "MicroMonsta 2", false, "", "USB port MicroMonsta 2", "No USB port open: choose one in SETUP" },
    };
    for (const auto& c : cases)
    {
        const SysExRoute r { c.usbRoute, c.usbOutput, c.alone, c.aloneOutput };
        EXPECT_EQ (r.destination(), c.destination) << c.usbRoute << c.usbOutput << c.alone << c.aloneOutput;
        EXPECT_EQ (r.nowhereNotice(), c.notice);
    }
}
