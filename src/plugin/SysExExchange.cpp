#include "PluginProcessor.h"

#include "../synth/Dump.h"
#include "../synth/ProgramFile.h"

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
    hostQueue.push (m);
    return true;
}

void KorvidProcessor::sendProgram (int p)
{
    // The name is taken as pending before it is read: a rename landing meanwhile stays pending.
    const auto namePending = nameDirty[(size_t) p].exchange (false);
    const auto prog = program (p);
    const auto message = firmware.load() == 2 ? juce::MidiMessage (prog.toSysExV2 (p).data(), 176)
                                              : juce::MidiMessage (prog.toSysEx (p).data(), 216);
    if (sendSysEx (message))
    {
        // The synthesizer now holds exactly what went into the dump; later edits still differ from it.
        markSent (p, prog.values);
        history.sent (p);
        status = "Program sent to part " + partLetter (p);
    }
    else
    {
        if (namePending)
            nameDirty[(size_t) p] = true;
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

void KorvidProcessor::sendBank (std::vector<std::vector<uint8_t>> dumps, int skipped)
{
    bank.start (std::move (dumps), skipped);
    timerCallback();
}

void KorvidProcessor::timerCallback()
{
    hostQueue.collect(); // what the audio thread handed over is freed here, never there
    if (bank.idle())
        return;
    status = bank.sendNext ([this] (const std::vector<uint8_t>& dump) {
        return sendSysEx (juce::MidiMessage (dump.data(), (int) dump.size()));
    });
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
    std::vector<ReceivedDump> dumps;
    usbIntake.takeAll (dumps);
    hostIntake.popAll ([&dumps] (const uint8_t* d, int size, uint64_t order) {
        dumps.push_back ({ std::vector<uint8_t> (d, d + size), order });
    });
    std::sort (dumps.begin(), dumps.end(),
               [] (const ReceivedDump& a, const ReceivedDump& b) { return a.order < b.order; });

    // Everything bound for the Library in this update is stored with one save of the settings file.
    std::vector<std::vector<uint8_t>> forLibrary;
    int refused = 0;
    for (const auto& dump : dumps)
    {
        // Refused before it sets the firmware or reaches a part or a bank.
        if (! mm2::dump::hasFrame (dump.bytes.data(), (int) dump.bytes.size()))
            ++refused;
        else
            takeDump (dump.bytes, forLibrary);
    }
    if (! forLibrary.empty())
    {
        const auto text = library->storeReceived (forLibrary);
        if (text.isNotEmpty())
            status = text;
    }

    if (refused > 0)
    {
        status = mm2::refusedNotice (refused);
        changes.sendChangeMessage();
    }

    const auto lost = lostDumps();
    if (lost > reportedLost)
    {
        status = juce::String (lost - reportedLost) + " programs lost: receiving too fast";
        reportedLost = lost;
        changes.sendChangeMessage();
    }
}

void KorvidProcessor::takeDump (const std::vector<uint8_t>& dump, std::vector<std::vector<uint8_t>>& forLibrary)
{
    const auto size = (int) dump.size();
    setFirmware (size == 176 ? 2 : 3);

    if (librarianShown && receiveIntoLibrary (dump, forLibrary))
    {
        // Stored in the Library's receiving bank at the end of the update.
    }
    else if (getActiveEditor() != nullptr || pendingPart.load() >= 0)
    {
        auto prog = mm2::scratchProgram();
        int limited = 0;
        if (prog.fromSysEx (dump.data(), size, limited))
        {
            const auto fetched = pendingPart.load() >= 0;
            const auto target = fetched ? pendingPart.load() : part.load();
            const ProgramHistory::Gesture step (history, target, fetched ? "Fetch program" : "Receive program",
                                                ProgramHistory::Kind::load);
            loadProgram (target, prog, true);
            status = limited > 0 ? mm2::adjustedNotice (limited) : "Program received in part " + partLetter (target);
        }
    }
    pendingPart = -1;
    changes.sendChangeMessage();
}
