/*
 * Plays the receiving end of the MIDI link in memory: controllers are assembled into NRPN edits of
 * one of two programs, while SysEx is a fetch request, a whole program for a part or a dump to
 * keep. Programs are held as firmware-3 rows whichever firmware is simulated. One non-recursive
 * mutex guards programs, counters, faults and held answers; handleControl, applyNrpn and isWide
 * expect the caller to hold it, while handleSysEx takes it itself.
 */
#include "SimulatedSynth.h"

#include "synth/Catalogue.h"
#include "synth/Firmware2.h"

#include <cstring>

namespace
{
int rowForNrpn (int number)
{
    const auto& defs = mm2::params();
    for (size_t i = 0; i < defs.size(); ++i)
        if (defs[i].nrpn == number)
            return (int) i;
    return -1;
}

const mm2::Def* v2RowForNrpn (int number)
{
    for (const auto& d : mm2::paramsV2())
        if (d.nrpn == number)
            return &d;
    return nullptr;
}

/** What a firmware-2 synthesizer keeps of a program: the firmware-2 projection of every row it has,
    defaults for the rest. */
mm2::Program projectedToV2 (const mm2::Program& prog)
{
    auto held = prog;
    const auto& defs = mm2::params();
    held.values.resize (defs.size(), 0);
    for (size_t i = 0; i < defs.size(); ++i)
        held.values[i] = mm2::v2DefFor ((int) i) != nullptr
            ? mm2::clampTo (defs[i], mm2::v2Projection ((int) i, held.values[i]))
            : mm2::clampTo (defs[i], defs[i].defaultValue);
    return held;
}
} // namespace

SimulatedSynth::SimulatedSynth (int base, int fw) : baseChannel (base), firmware (fw)
{
    for (int p = 0; p < 2; ++p)
    {
        programs[(size_t) p] = mm2::initialProgram();
        // Runs the program through the firmware's projection and fills nameChars, which the
        // assignment alone leaves as zeros.
        setProgram (p, programs[(size_t) p]);
    }
}

void SimulatedSynth::receive (const juce::MidiBuffer& buffer)
{
    for (const auto meta : buffer)
        receive (meta.getMessage());
}

void SimulatedSynth::receive (const juce::MidiMessage& m)
{
    if (m.isSysEx())
    {
        handleSysEx (m.getRawData(), m.getRawDataSize());
        return;
    }
    if (! m.isController())
        return;
    // JUCE numbers channels from 1, baseChannel counts from 0. With baseChannel 15 both parts fall
    // on index 15, and because the loop starts at part 1 that part takes the message.
    const auto ch = m.getChannel() - 1;
    // Part A listens on the base channel, part B on the next one (never above 16).
    for (int p = 1; p >= 0; --p)
        if (ch == juce::jmin (15, baseChannel + p))
        {
            const std::lock_guard<std::mutex> lock (mutex);
            handleControl (p, m.getControllerNumber(), m.getControllerValue());
            return;
        }
}

void SimulatedSynth::handleControl (int p, int controller, int value)
{
    auto& s = state[(size_t) p];
    switch (controller)
    {
        case 99:
            // Controller 99 carries the upper seven bits of the number and 98 the lower seven,
            // each keeping the other half: from the initial state, 99 with 1 gives 128, then 98
            // with 5 gives 133.
            s.number = (value << 7) | (s.number >= 0 ? s.number & 0x7F : 0);
            // A new number drops a waiting high half, which would otherwise be joined to another
            // parameter's low bits.
            s.dataHigh = -1;
            break;
        case 98:
            s.number = ((s.number >= 0 ? s.number : 0) & ~0x7F) | value;
            s.dataHigh = -1;
            break;
        case 6:
        {
            if (isWide (s.number))
                s.dataHigh = value; // the low 7 bits follow on controller 38
            else
                applyNrpn (p, s.number, value);
            break;
        }
        case 38:
            // Ignored unless a high half is waiting; 2 on controller 6 and then 10 here make (2 <<
            // 7) | 10 = 266.
            if (s.dataHigh >= 0)
                applyNrpn (p, s.number, (s.dataHigh << 7) | value);
            s.dataHigh = -1;
            break;
        default:
            break;
    }
}

void SimulatedSynth::applyNrpn (int p, int number, int value)
{
    // Counted before the lookup, so name characters and unknown numbers count too.
    ++nrpns;
    auto& prog = programs[(size_t) p];
    if (number >= 1 && number <= 8)
    {
        // Numbers 1 to 8 address characters 0 to 7. They are kept apart from prog.name, which is
        // trimmed and so loses blanks at the end.
        nameChars[(size_t) p][(size_t) number - 1] = (char) value;
        prog.name = juce::String (nameChars[(size_t) p].data(), 8).trimEnd();
        return;
    }
    if (firmware == 2)
    {
        // Firmware-2 numbering; the firmware-3 rows of that key take the value as firmware 3 reads it.
        const auto* d2 = v2RowForNrpn (number);
        if (d2 == nullptr)
            return;
        // Limited to the firmware-2 range before conversion, then written to every firmware-3 row
        // that maps to this same entry, so the loop does not stop at the first match.
        const auto raw = mm2::clampTo (*d2, value);
        for (int i = 0; i < mm2::numParams; ++i)
            if (mm2::v2DefFor (i) == d2)
                prog.values[(size_t) i] =
                    mm2::clampTo (mm2::params()[(size_t) i], mm2::v2ToV3 (mm2::params()[(size_t) i].key, raw));
        return;
    }
    const auto row = rowForNrpn (number);
    if (row >= 0)
        prog.values[(size_t) row] = mm2::clampTo (mm2::params()[(size_t) row], value);
}

bool SimulatedSynth::isWide (int number) const
{
    if (firmware == 2)
    {
        const auto* d2 = v2RowForNrpn (number);
        return d2 != nullptr && d2->wide;
    }
    const auto row = rowForNrpn (number);
    return row >= 0 && mm2::params()[(size_t) row].wide;
}

mm2::Program SimulatedSynth::program (int p) const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return programs[(size_t) p];
}

void SimulatedSynth::setProgram (int p, const mm2::Program& prog)
{
    const std::lock_guard<std::mutex> lock (mutex);
    programs[(size_t) p] = firmware == 2 ? projectedToV2 (prog) : prog;
    auto padded = prog.name.paddedRight (' ', 8).substring (0, 8);
    for (int k = 0; k < 8; ++k)
        nameChars[(size_t) p][(size_t) k] = (char) (padded[k] & 0x7F);
}

int SimulatedSynth::nrpnCount() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return nrpns;
}

void SimulatedSynth::handleSysEx (const uint8_t* data, int size)
{
    static constexpr uint8_t header[] = { 0xF0, 0x00, 0x21, 0x22, 0x4D, 0x02 };
    if (size < 8 || std::memcmp (data, header, sizeof (header)) != 0 || data[size - 1] != 0xF7)
        return;

    if (size == 8 && (data[6] == 0x41 || data[6] == 0x42))
    {
        juce::MidiMessage answer;
        {
            const std::lock_guard<std::mutex> lock (mutex);
            ++fetches;
            const auto p = faults.answerPart >= 0 ? faults.answerPart : data[6] - 0x41;
            auto prog = programs[(size_t) p];
            if (faults.changedParam >= 0)
            {
                auto& v = prog.values[(size_t) faults.changedParam];
                const auto& d = mm2::params()[(size_t) faults.changedParam];
                // One step up, or down when already at the top, so the value stays in range: with
                // a top of 127, 127 becomes 126.
                v = v < mm2::highOf (d) ? v + 1 : v - 1;
            }
            std::vector<uint8_t> bytes;
            if (firmware == 2)
                bytes = prog.toSysExV2 (p);
            else
            {
                const auto a = prog.toSysEx (p);
                bytes.assign (a.begin(), a.end());
            }
            // Flipped after encoding, so the damage hits the finished bytes; an index past the end
            // does nothing.
            if (faults.damagedByte >= 0 && faults.damagedByte < (int) bytes.size())
                bytes[(size_t) faults.damagedByte] ^= (uint8_t) faults.damageMask;
            answer = juce::MidiMessage (bytes.data(), (int) bytes.size());
            if (faults.holdAnswers)
            {
                held.push_back (answer);
                return;
            }
        }
        // The lock is released by now: a reply that led back into receive would otherwise block on
        // a mutex this thread holds.
        if (reply)
            reply (answer);
        return;
    }

    if ((firmware == 2 && size != 176) || (firmware == 3 && size != 216))
        return;
    const std::lock_guard<std::mutex> lock (mutex);
    if (data[6] == 1 || data[6] == 2)
    {
        auto& prog = programs[(size_t) data[6] - 1];
        prog.fromSysEx (data, size);
        // The characters are rebuilt too, so a later single-character edit works on the name just
        // received.
        auto padded = prog.name.paddedRight (' ', 8);
        for (int k = 0; k < 8; ++k)
            nameChars[(size_t) data[6] - 1][(size_t) k] = (char) (padded[k] & 0x7F);
    }
    else if (data[6] == 3)
    {
        storedDumps.emplace_back (data, data + size);
    }
}

std::vector<std::vector<uint8_t>> SimulatedSynth::stored() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return storedDumps;
}

int SimulatedSynth::fetchCount() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return fetches;
}

// Follows the same rule as projectedToV2 but does not resize, so p must already hold numParams
// values.
mm2::Program heldByFirmware2 (mm2::Program p)
{
    for (int i = 0; i < mm2::numParams; ++i)
    {
        const auto& d = mm2::params()[(size_t) i];
        auto& v = p.values[(size_t) i];
        v = mm2::v2DefFor (i) != nullptr ? mm2::clampTo (d, mm2::v2Projection (i, v))
                                         : mm2::clampTo (d, d.defaultValue);
    }
    return p;
}

void SimulatedSynth::inject (const Faults& f)
{
    const std::lock_guard<std::mutex> lock (mutex);
    // Replaces the whole set, so a default Faults turns them all off; answers already held stay
    // until sendHeld.
    faults = f;
}

void SimulatedSynth::sendHeld()
{
    std::vector<juce::MidiMessage> out;
    {
        const std::lock_guard<std::mutex> lock (mutex);
        // Emptied under the lock but sent outside it, so a reply may cause new requests. Without a
        // reply target the answers taken here are discarded.
        out.swap (held);
    }
    if (reply)
        for (const auto& m : out)
            reply (m);
}
