#include "PluginProcessor.h"
#include "SysExRoute.h"

#include "../synth/ProgramFile.h"

namespace
{
juce::String partLetter (int p)
{
    return p == 1 ? "B" : "A";
}
} // namespace

bool KorvidProcessor::sendProgram (int p)
{
    const auto route = sysExRouteOf (*this);
    const auto destination = route.destination();
    if (destination.isEmpty())
    {
        // Nothing would carry the dump: say so and how to mend it, rather than claim it was sent.
        statusLine.show (route.nowhereNotice());
        return false;
    }
    // The name is taken as pending before it is read: a rename landing meanwhile stays pending.
    const auto namePending = sender.takeNameMark (p);
    const auto prog = program (p);
    const auto message = firmware() == 2 ? juce::MidiMessage (prog.toSysExV2 (p).data(), 176)
                                         : juce::MidiMessage (prog.toSysEx (p).data(), 216);
    if (sendSysEx (message))
    {
        // The synthesizer now holds exactly what went into the dump; later edits still differ from it.
        sender.markSent (p, prog.values);
        programHistory.sent (p);
        statusLine.show ("Program sent to part " + partLetter (p) + " via " + destination);
        return true;
    }
    if (namePending)
        sender.markNameUnsent (p);
    statusLine.show (route.nowhereNotice());
    return false;
}

void KorvidProcessor::fetchProgram()
{
    const auto route = sysExRouteOf (*this);
    const auto destination = route.destination();
    if (destination.isEmpty() && ! route.usbRoute)
    {
        statusLine.show (route.nowhereNotice());
        return;
    }
    // The link starts the wait for the answer; the status names where the request went.
    statusLine.show (synthLink.fetch (part()) && destination.isNotEmpty() ? "Fetch request sent via " + destination
                                                                          : route.nowhereNotice());
}

void KorvidProcessor::testLink()
{
    // The part's own program goes out and comes back: nothing of the part changes, no undo step.
    const auto p = part();
    const auto held = program (p);
    if (sendProgram (p))
        synthLink.testLink (p, held);
    announcer.sendChangeMessage();
}

void KorvidProcessor::dumpReceived (const std::vector<uint8_t>& dump)
{
    const auto size = (int) dump.size();
    const auto pending = synthLink.pendingFetch();
    // An answer that came after the wait ran out is still the program that part asked for.
    const auto late = synthLink.lateFetch();

    if (showingLibrarian && receiveIntoLibrary (dump))
    {
        // Stored in the Library's receiving bank at the end of the delivery.
    }
    else if (getActiveEditor() != nullptr || pending >= 0 || late >= 0)
    {
        auto prog = mm2::scratchProgram();
        int limited = 0;
        if (prog.fromSysEx (dump.data(), size, limited))
        {
            const auto fetched = pending >= 0;
            const auto target = fetched ? pending : late >= 0 ? late : part();
            const ProgramHistory::Gesture step (programHistory, target, fetched ? "Fetch program" : "Receive program",
                                                ProgramHistory::Kind::load);
            loadProgram (target, prog, true);
            // The dump names the part it came from (1 or 2; 3 is a stored program): a different one means
            // the synthesizer answered another request or was asked on the wrong terms.
            const auto from = dump[6] - 1;
            const auto otherPart = (fetched || late >= 0) && (from == 0 || from == 1) && from != target;
            statusLine.show (limited > 0     ? mm2::adjustedNotice (dump.data(), size)
                                 : otherPart ? "Program received in part " + partLetter (target)
                                     + ": the MicroMonsta 2 sent part " + partLetter (from)
                                             : "Program received in part " + partLetter (target));
        }
    }
    synthLink.endFetch();
    announcer.sendChangeMessage();
}

bool KorvidProcessor::receiveIntoLibrary (const std::vector<uint8_t>& dump)
{
    if (library().receiveBank < 0)
        return false;
    // Stored as it arrived: a librarian never changes what it only keeps.
    auto prog = mm2::scratchProgram();
    if (prog.fromSysEx (dump.data(), (int) dump.size()))
        forLibrary.push_back (dump);
    return true;
}

void KorvidProcessor::deliveryDone()
{
    // Everything bound for the Library in one delivery is stored with one save of the settings file.
    if (forLibrary.empty())
        return;
    const auto text = library().storeReceived (forLibrary);
    forLibrary.clear();
    if (text.isNotEmpty())
        statusLine.show (text);
}
