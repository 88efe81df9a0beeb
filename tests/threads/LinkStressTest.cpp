#include "LinkThreads.h"
#include "store/Library.h"
#include "support/SimulatedSynth.h"

#include <gtest/gtest.h>

namespace
{
constexpr int seconds = 10;

/** Values as they travel under firmware 3 (fcv never does). */
std::vector<int> travelling (mm2::Program p)
{
    p.values.pop_back();
    return p.values;
}
} // namespace

// All four threads of the link at once: the audio thread with the track's notes and dumps, the 3 ms
// tick, the synthesizer answering and sending on the USB input thread, and the message thread editing,
// automating, restoring, sending, fetching, sending banks and re-opening ports.
TEST (LinkStress, FourThreadsKeepTheSynthesizerInStepAndLoseNothingUncounted)
{
    auto devices = VirtualDevices::withSynth();
    SimulatedSynth synth;
    threads::UsbCable cable (*devices);
    synth.reply = [&cable] (const juce::MidiMessage& m) { cable.send (m); };
    std::atomic<int> fromKorvid { 0 }, nrpnFromKorvid { 0 };
    devices->outputSink = [&] (const juce::MidiMessage& m) {
        fromKorvid += threads::fromKorvid (m) ? 1 : 0;
        nrpnFromKorvid += m.isController() ? 1 : 0;
        synth.receive (m);
    };

    const auto silent = threads::savedState (7000, false, 1);
    const auto pushed = threads::savedState (8000, true, 1);

    auto proc = std::make_unique<KorvidProcessor> (devices);
    auto& library = proc->library();
    library.banks[0].name = "Inbox";
    library.banks[0].programs.clear();
    library.receiveBank = 0;
    proc->setLibrarianShown (true);
    proc->setForward (true);
    proc->setStateInformation (pushed.getData(), (int) pushed.getSize()); // start in step
    synth.setProgram (0, proc->program (0));
    synth.setProgram (1, proc->program (1));

    std::atomic<int> hostDumps { 0 };
    threads::AudioThread audio (*proc);
    audio.feed = [&hostDumps] (juce::MidiBuffer& midi, int block) {
        if (block % 8 == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, 40 + block % 40, (uint8_t) 100), 3);
        if (block % 8 == 4)
            midi.addEvent (juce::MidiMessage::noteOff (1, 40 + (block - 4) % 40), 9);
        if (block % 97 == 0)
        {
            midi.addEvent (juce::MidiMessage (threads::seededProgram (block).toSysEx (3).data(), 216), 20);
            ++hostDumps;
        }
    };
    audio.start();

    // The synthesizer sends a program of its own now and then, besides answering fetches.
    std::atomic<bool> synthQuiet { false };
    std::thread synthSends ([&] {
        for (int n = 0; ! synthQuiet.load(); ++n)
        {
            cable.send (juce::MidiMessage (threads::seededProgram (20000 + n).toSysEx (3).data(), 216));
            std::this_thread::sleep_for (std::chrono::milliseconds (60));
        }
    });

    juce::Random random (99);
    int silentRestores = 0, leakyRestores = 0;
    const auto inStep = [&] {
        for (int p = 0; p < 2; ++p)
        {
            const auto held = synth.program (p);
            if (travelling (held) != travelling (proc->program (p)) || held.name != proc->getPartName (p))
                return false;
        }
        return true;
    };
    const auto quietFor = [&] (int ms) {
        // Nothing pending: no message for a while and the synthesizer holds what the parts hold. Silence
        // alone proves nothing on a busy machine, where the tick can be held off the processor for longer
        // than that and still have the last edits to send. With the port closed nothing can go out, and
        // whatever waits is for the restore to drop.
        for (int tries = 0; tries < 200; ++tries)
        {
            const auto before = fromKorvid.load();
            threads::pump (ms);
            if (fromKorvid.load() == before && (! proc->hasUsbOutput() || inStep()))
                return true;
        }
        return false;
    };

    const auto end = juce::Time::getMillisecondCounter() + seconds * 1000;
    for (int step = 0; juce::Time::getMillisecondCounter() < end; ++step)
    {
        const auto p = random.nextInt (2);
        switch (step % 10)
        {
            case 0:
            case 1:
                for (int e = 0; e < 30; ++e)
                {
                    const auto i = random.nextInt (mm2::numParams - 1);
                    const auto& d = mm2::params()[(size_t) i];
                    proc->setValue (p, i, mm2::lowOf (d) + random.nextInt (mm2::highOf (d) - mm2::lowOf (d) + 1));
                }
                break;
            case 2: // host automation, in normalised values
                for (int e = 0; e < 30; ++e)
                    proc->parameter (p, random.nextInt (mm2::numParams - 1)).setValueNotifyingHost (random.nextFloat());
                proc->setPartName (p, "E" + juce::String (step % 1000));
                break;
            case 3:
                if (quietFor (15))
                {
                    // Parameter messages only: a queued bank goes on with its one dump every 500 ms meanwhile.
                    const auto before = nrpnFromKorvid.load();
                    proc->setStateInformation (silent.getData(), (int) silent.getSize());
                    std::this_thread::sleep_for (std::chrono::milliseconds (10)); // ticks and blocks run on
                    ++silentRestores;
                    leakyRestores += nrpnFromKorvid.load() != before ? 1 : 0;
                }
                // The synthesizer keeps what it had: bring it back in step the way a user would.
                proc->setStateInformation (pushed.getData(), (int) pushed.getSize());
                break;
            case 4:
                proc->sendProgram (p);
                break;
            case 5:
                proc->setPart (p);
                proc->fetchProgram();
                break;
            case 6:
                if (step % 30 == 6)
                {
                    std::vector<std::vector<uint8_t>> bank;
                    for (int b = 0; b < 3; ++b)
                    {
                        const auto d = threads::seededProgram (step + b).toSysEx (-1);
                        bank.emplace_back (d.begin(), d.end());
                    }
                    proc->sendBank (std::move (bank));
                }
                break;
            case 7: // the ports are chosen again, now and then to none
                proc->setOutPort (step % 40 == 7 ? "none" : "");
                proc->setInPort (step % 50 == 7 ? "none" : "");
                proc->openPorts();
                break;
            default:
                threads::pump (5);
                break;
        }
    }

    // Final drain: ports back, the synthesizer quiet, every queue emptied.
    synthQuiet = true;
    synthSends.join();
    proc->setOutPort ("");
    proc->setInPort ("");
    proc->openPorts();
    for (int p = 0; p < 2; ++p)
        proc->sendProgram (p); // a pushed state may have met a closed port: the parts go out once more
    for (int e = 0; e < 60; ++e)
        proc->setValue (e % 2, e, mm2::lowOf (mm2::params()[(size_t) e]));
    ASSERT_TRUE (quietFor (30)) << "the link never went quiet";
    cable.flush();
    threads::pump (100);
    audio.stop();
    threads::pump (100);

    EXPECT_EQ (leakyRestores, 0) << "of " << silentRestores << " silent restores";
    EXPECT_GT (silentRestores, 10);
    for (int p = 0; p < 2; ++p)
    {
        EXPECT_EQ (travelling (synth.program (p)), travelling (proc->program (p))) << p;
        EXPECT_EQ (synth.program (p).name, proc->getPartName (p)) << p;
    }
    const auto received = cable.deliveredDumps.load() + hostDumps.load();
    EXPECT_EQ ((int) library.banks[0].programs.size() + proc->lostDumps(), received)
        << library.banks[0].programs.size() << " stored, " << proc->lostDumps() << " lost";
    EXPECT_GT (synth.fetchCount(), 10);
    EXPECT_GT (cable.deliveredDumps.load(), 50);
    EXPECT_EQ (devices->wire->sentWhileReplacing.load(), 0);

    library.receiveBank = -1;
    library.banks[0].programs.clear();
    library.saveBanks();
    proc.reset();
}
