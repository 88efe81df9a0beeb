#include "PluginProcessor.h"

#include <algorithm>

namespace
{
juce::String partLetter (int p)
{
    return p == 1 ? "B" : "A";
}
} // namespace

bool KorvidProcessor::sendSysEx (const juce::MidiMessage& m)
{
    {
        const juce::ScopedLock sl (outputLock);
        if (output != nullptr)
        {
            output->sendMessageNow (m);
            return true;
        }
    }
    if (mode.load() == 1)
        return false;
    const juce::ScopedLock sl (hostQueueLock);
    hostQueue.push_back (m);
    return true;
}

void KorvidProcessor::sendProgram (int p)
{
    const auto prog = program (p);
    const auto message = firmware.load() == 2 ? juce::MidiMessage (prog.toSysExV2 (p).data(), 176)
                                              : juce::MidiMessage (prog.toSysEx (p).data(), 216);
    if (sendSysEx (message))
    {
        // The synthesizer now holds exactly this program.
        markSent (p);
        nameDirty[(size_t) p] = false;
        history.sent (p);
        status = "Program sent to part " + partLetter (p);
    }
    else
    {
        status = "No MIDI port for SysEx";
    }
}

void KorvidProcessor::fetchProgram()
{
    const auto p = part.load();
    pendingPart = p;
    const uint8_t request[] = { 0xF0, 0x00, 0x21, 0x22, 0x4D, 0x02, (uint8_t) (0x41 + p), 0xF7 };
    status = sendSysEx (juce::MidiMessage (request, (int) sizeof (request))) ? "Fetch request sent"
                                                                              : "No MIDI port for SysEx";
}

void KorvidProcessor::sendBank (std::vector<std::vector<uint8_t>> dumps)
{
    bankQueue = std::move (dumps);
    timerCallback();
}

void KorvidProcessor::timerCallback()
{
    if (bankQueue.empty())
        return;
    const auto dump = std::move (bankQueue.front());
    bankQueue.erase (bankQueue.begin());
    sendSysEx (juce::MidiMessage (dump.data(), (int) dump.size())); // a dump that cannot go is still dropped
    status = bankQueue.empty() ? juce::String ("Bank sent")
                               : "Sending... " + juce::String ((int) bankQueue.size()) + " left";
    changes.sendChangeMessage();
}

void KorvidProcessor::setFirmware (int f)
{
    const auto generation = f == 2 ? 2 : 3;
    if (firmware.exchange (generation) == generation)
        return;
    status = "MicroMonsta firmware " + juce::String (generation);
    changes.sendChangeMessage();
}

void KorvidProcessor::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& m)
{
    if (m.isSysEx() && isProgramDump (m.getRawData(), m.getRawDataSize()))
    {
        usbIntake.push (m.getRawData(), m.getRawDataSize(), arrivals.fetch_add (1));
        triggerAsyncUpdate();
    }
}

void KorvidProcessor::takeHostDump (const uint8_t* data, int size)
{
    if (isProgramDump (data, size))
    {
        // Posting a message takes a lock, so the 3 ms timer thread does it for the audio thread.
        hostIntake.push (data, size, arrivals.fetch_add (1));
        hostDumpWaiting = true;
    }
}

void KorvidProcessor::handleAsyncUpdate()
{
    struct Dump
    {
        std::vector<uint8_t> bytes;
        uint64_t order;
    };
    std::vector<Dump> dumps;
    const auto take = [&dumps] (const uint8_t* d, int size, uint64_t order) {
        dumps.push_back ({ std::vector<uint8_t> (d, d + size), order });
    };
    usbIntake.popAll (take);
    hostIntake.popAll (take);
    std::sort (dumps.begin(), dumps.end(), [] (const Dump& a, const Dump& b) { return a.order < b.order; });

    for (const auto& dump : dumps)
        takeDump (dump.bytes);
}

void KorvidProcessor::takeDump (const std::vector<uint8_t>& dump)
{
    const auto size = (int) dump.size();
    setFirmware (size == 176 ? 2 : 3);

    if (librarianShown && receiveIntoLibrary (dump))
    {
        // Stored in the Library's receiving bank.
    }
    else if (getActiveEditor() != nullptr || pendingPart.load() >= 0)
    {
        auto prog = mm2::scratchProgram();
        if (prog.fromSysEx (dump.data(), size))
        {
            const auto fetched = pendingPart.load() >= 0;
            const auto target = fetched ? pendingPart.load() : part.load();
            const ProgramHistory::Gesture step (history, target, fetched ? "Fetch program" : "Receive program",
                                                ProgramHistory::Kind::load);
            loadProgram (target, prog, true);
            status = "Program received in part " + partLetter (target);
        }
    }
    pendingPart = -1;
    changes.sendChangeMessage();
}
