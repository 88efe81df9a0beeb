/*
 * Lists what differs between two programs as text ready to show. Dumps and program records are
 * both reduced to Sound records, which share one walk over the catalogue rows and the left-over
 * bytes. Name and category are compared before that, from the dumps or the records themselves,
 * because the walk starts at row 1. Section names come from a table indexed by catalogue row, so
 * its order has to follow the catalogue.
 */
#include "ProgramCompare.h"

#include "DisplayText.h"
#include "Dump.h"
#include "ProgramTextLayout.h"

#include <cstring>

namespace mm2
{
namespace
{
// Lookups go by an entry's position in the table, not by its key, so a new catalogue row needs its
// entry at the same index.
struct SectionRow
{
    const char* key;
    const char* section;
};

/** Every catalogue row with the section the editor shows it in. */
constexpr SectionRow sectionRows[] = {
    { "cat", "Program" },
    { "knf", "Knobs" },
    { "knq", "Knobs" },
    { "knm", "Knobs" },
    { "en1", "Knobs" },
    { "en2", "Knobs" },
    { "en3", "Knobs" },
    { "en4", "Knobs" },
    { "mix", "Filter & Mix" },
    { "bpm", "Program" },
    { "vde", "Voice" },
    { "ode", "Voice" },
    { "psp", "Effects" },
    { "gld", "Voice" },
    { "bdo", "Voice" },
    { "bup", "Voice" },
    { "vcs", "Filter & Mix" },
    { "fes", "Filter & Mix" },
    { "o1a", "Oscillator 1" },
    { "o1s", "Oscillator 1" },
    { "o1c", "Oscillator 1" },
    { "o1f", "Oscillator 1" },
    { "o2a", "Oscillator 2" },
    { "o2s", "Oscillator 2" },
    { "o2c", "Oscillator 2" },
    { "o2f", "Oscillator 2" },
    { "o3a", "Oscillator 3" },
    { "o3s", "Oscillator 3" },
    { "o3c", "Oscillator 3" },
    { "o3f", "Oscillator 3" },
    { "mx1", "Oscillator 1" },
    { "mx2", "Oscillator 2" },
    { "mx3", "Oscillator 3" },
    { "nze", "Filter & Mix" },
    { "cut", "Filter & Mix" },
    { "res", "Filter & Mix" },
    { "fen", "Filter & Mix" },
    { "fkb", "Filter & Mix" },
    { "ffm", "Filter & Mix" },
    { "drv", "Filter & Mix" },
    { "e1a", "Envelope 1" },
    { "e1d", "Envelope 1" },
    { "e1s", "Envelope 1" },
    { "e1r", "Envelope 1" },
    { "e2a", "Envelope 2" },
    { "e2d", "Envelope 2" },
    { "e2s", "Envelope 2" },
    { "e2r", "Envelope 2" },
    { "e3a", "Envelope 3" },
    { "e3d", "Envelope 3" },
    { "e3s", "Envelope 3" },
    { "e3r", "Envelope 3" },
    { "l1w", "LFO 1" },
    { "l1m", "LFO 1" },
    { "l1s", "LFO 1" },
    { "l2w", "LFO 2" },
    { "l2m", "LFO 2" },
    { "l2s", "LFO 2" },
    { "l3w", "LFO 3" },
    { "l3m", "LFO 3" },
    { "l3s", "LFO 3" },
    { "m1s", "Modulation Matrix" },
    { "m1d", "Modulation Matrix" },
    { "m2s", "Modulation Matrix" },
    { "m2d", "Modulation Matrix" },
    { "m3s", "Modulation Matrix" },
    { "m3d", "Modulation Matrix" },
    { "m4s", "Modulation Matrix" },
    { "m4d", "Modulation Matrix" },
    { "m5s", "Modulation Matrix" },
    { "m5d", "Modulation Matrix" },
    { "m6s", "Modulation Matrix" },
    { "m6d", "Modulation Matrix" },
    { "m7s", "Modulation Matrix" },
    { "m7d", "Modulation Matrix" },
    { "m8s", "Modulation Matrix" },
    { "m8d", "Modulation Matrix" },
    { "m9s", "Modulation Matrix" },
    { "m9d", "Modulation Matrix" },
    { "m0s", "Modulation Matrix" },
    { "m0d", "Modulation Matrix" },
    { "mas", "Modulation Matrix" },
    { "mad", "Modulation Matrix" },
    { "mbs", "Modulation Matrix" },
    { "mbd", "Modulation Matrix" },
    { "m1a", "Modulation Matrix" },
    { "m2a", "Modulation Matrix" },
    { "m3a", "Modulation Matrix" },
    { "m4a", "Modulation Matrix" },
    { "m5a", "Modulation Matrix" },
    { "m6a", "Modulation Matrix" },
    { "m7a", "Modulation Matrix" },
    { "m8a", "Modulation Matrix" },
    { "m9a", "Modulation Matrix" },
    { "m0a", "Modulation Matrix" },
    { "maa", "Modulation Matrix" },
    { "mba", "Modulation Matrix" },
    { "t1a", "Operators" },
    { "t1b", "Operators" },
    { "t2a", "Operators" },
    { "t2b", "Operators" },
    { "g1s", "Operators" },
    { "g1a", "Operators" },
    { "mrp", "Knobs" },
    { "xdf", "Delay" },
    { "xdl", "Delay" },
    { "xrt", "Reverb" },
    { "xrm", "Reverb" },
    { "xrl", "Reverb" },
    { "xeq", "Filter & Mix" },
    { "xdt", "Delay" },
    { "ast", "Arpeggiator" },
    { "asp", "Arpeggiator" },
    { "asd", "Arpeggiator" },
    { "asg", "Arpeggiator" },
    { "agl", "Arpeggiator" },
    { "vmo", "Voice" },
    { "vun", "Voice" },
    { "psm", "Effects" },
    { "e1x", "Envelope 1" },
    { "e2x", "Envelope 2" },
    { "e3x", "Envelope 3" },
    { "osx", "Voice" },
    { "fty", "Filter & Mix" },
    { "fch", "Filter & Mix" },
    { "xch", "Effects" },
    { "xdm", "Delay" },
    { "aen", "Arpeggiator" },
    { "ala", "Arpeggiator" },
    { "aos", "Arpeggiator" },
    { "ale", "Arpeggiator" },
    { "a01", "Arpeggiator" },
    { "a02", "Arpeggiator" },
    { "a03", "Arpeggiator" },
    { "a04", "Arpeggiator" },
    { "a05", "Arpeggiator" },
    { "a06", "Arpeggiator" },
    { "a07", "Arpeggiator" },
    { "a08", "Arpeggiator" },
    { "a09", "Arpeggiator" },
    { "a10", "Arpeggiator" },
    { "a11", "Arpeggiator" },
    { "a12", "Arpeggiator" },
    { "a13", "Arpeggiator" },
    { "a14", "Arpeggiator" },
    { "a15", "Arpeggiator" },
    { "a16", "Arpeggiator" },
    { "s01", "Arpeggiator" },
    { "s02", "Arpeggiator" },
    { "s03", "Arpeggiator" },
    { "s04", "Arpeggiator" },
    { "s05", "Arpeggiator" },
    { "s06", "Arpeggiator" },
    { "s07", "Arpeggiator" },
    { "s08", "Arpeggiator" },
    { "s09", "Arpeggiator" },
    { "s10", "Arpeggiator" },
    { "s11", "Arpeggiator" },
    { "s12", "Arpeggiator" },
    { "s13", "Arpeggiator" },
    { "s14", "Arpeggiator" },
    { "s15", "Arpeggiator" },
    { "s16", "Arpeggiator" },
    { "kmi", "Keyboard" },
    { "kky", "Keyboard" },
    { "kce", "Keyboard" },
    { "kot", "Keyboard" },
    { "ksc", "Keyboard" },
    { "c1", "Keyboard" },
    { "c2", "Keyboard" },
    { "c3", "Keyboard" },
    { "c4", "Keyboard" },
    { "c5", "Keyboard" },
    { "c6", "Keyboard" },
    { "c7", "Keyboard" },
    { "fcv", "Filter & Mix" },
};
// This checks the count, not the order: two swapped entries still compile and would put both
// parameters under each other's section. It also makes the index check in sectionOf sufficient.
static_assert (sizeof (sectionRows) / sizeof (sectionRows[0]) == numParams, "one section per catalogue row");

// The range is tested first, so displayText receives only numbers the row can hold. For a row with
// range 0 to 127, a stored 200 is shown as "raw 200".
juce::String shown (const Def& d, int stored)
{
    if (stored < lowOf (d) || stored > highOf (d))
        return "raw " + juce::String (stored);
    return displayText (d, stored);
}

/** Name and category of a dump: its name bytes as read, and its category byte. */
void identity (const unsigned char* a, const unsigned char* b, std::vector<Difference>& out)
{
    // Reads fixed positions without knowing the sizes, so both dumps must already have been
    // recognised as valid.
    const auto nameA = dump::readName (a), nameB = dump::readName (b);
    if (nameA != nameB)
        out.push_back ({ "Program", "Name", nameA, nameB });
    // Row 0 is the category. Its one position is used for both dumps whatever their layout, so a
    // 176-byte dump can be compared with a 216-byte one.
    const auto& cat = params()[0];
    if (a[cat.pos] != b[cat.pos])
        out.push_back ({ sectionRows[0].section, cat.name, shown (cat, a[cat.pos]), shown (cat, b[cat.pos]) });
}

// Expects the Sound bytes in three stretches: 0 to 215 are read through the firmware-3 layout, 216
// holds the value of `fcv`, and 217 up to Sound::size hold firmware-2 bytes that no parameter
// uses. Differences are appended to `out`, after whatever the caller has put there.
void soundDifferences (const Sound& a, const Sound& b, std::vector<Difference>& out)
{
    const auto& v3 = textLayout (3);
    static const auto fcv = indexOf ("fcv");
    // Row 0, the category, is left to the callers, which report it together with the name.
    for (int i = 1; i < numParams; ++i)
    {
        const auto& d = params()[(size_t) i];
        if (i == fcv)
        {
            if (a.bytes[216] != b.bytes[216])
                out.push_back ({ sectionRows[i].section, d.name, shown (d, a.bytes[216]), shown (d, b.bytes[216]) });
            // The value has been compared from its own byte, so the row must not also be looked up
            // through the firmware-3 layout.
            continue;
        }
        // The stored numbers are compared, not their texts, so two values that happen to be
        // displayed alike still count as a difference.
        const auto va = v3.stored (a.bytes.data(), i), vb = v3.stored (b.bytes.data(), i);
        if (va != vb)
            out.push_back ({ sectionRows[i].section, d.name, shown (d, va), shown (d, vb) });
    }
    // Bytes no parameter uses count too: a dump that differs there is not the same dump.
    for (auto byte : v3.freeBytes)
        if (byte != dump::layoutByte && a.bytes[(size_t) byte] != b.bytes[(size_t) byte])
            out.push_back ({ "Dump", "Unused byte " + juce::String (byte), juce::String (a.bytes[(size_t) byte]),
                             juce::String (b.bytes[(size_t) byte]) });
    // Entry k - 216 of the firmware-2 free bytes gives the position to print: k = 217 uses entry
    // 1, so entry 0 is not reported. The Sound record has to be filled in that same order for the
    // printed position to be right.
    for (int k = 217; k < Sound::size; ++k)
        if (a.bytes[(size_t) k] != b.bytes[(size_t) k])
            out.push_back ({ "Dump",
                             "Unused firmware-2 byte " + juce::String (textLayout (2).freeBytes[(size_t) (k - 216)]),
                             juce::String (a.bytes[(size_t) k]), juce::String (b.bytes[(size_t) k]) });
}
} // namespace

// An index outside the catalogue gives an empty string rather than null, so the result can be used
// as text without a check. The pointer refers to a string literal and needs no freeing.
const char* sectionOf (int index)
{
    return index >= 0 && index < numParams ? sectionRows[index].section : "";
}

std::vector<Difference> compareDumps (const unsigned char* a, int sizeA, const unsigned char* b, int sizeB)
{
    std::vector<Difference> out;
    // Each dump is converted on its own, so the two may have different layouts and sizes.
    const auto sa = soundOf (a, sizeA), sb = soundOf (b, sizeB);
    // This has to come before identity, which reads the buffers without a size. An empty result
    // therefore means either no difference or an input that is no dump; a caller that must tell
    // these apart has to check the dumps itself.
    if (! sa.valid || ! sb.valid)
        return out;
    // This call comes first so that name and category head the list, ahead of the rows in
    // catalogue order.
    identity (a, b, out);
    soundDifferences (sa, sb, out);
    return out;
}

std::vector<Difference> comparePrograms (const Program& a, const Program& b)
{
    std::vector<Difference> out;
    // Both records need a value for each catalogue row. With a shorter or longer vector the result
    // is empty, even when the names differ.
    if (a.values.size() != (size_t) numParams || b.values.size() != (size_t) numParams)
        return out;
    if (a.name != b.name)
        out.push_back ({ "Program", "Name", a.name, b.name });
    const auto& cat = params()[0];
    // Taken straight from the records, since the shared walk leaves out row 0.
    if (a.values[0] != b.values[0])
        out.push_back ({ sectionRows[0].section, cat.name, shown (cat, a.values[0]), shown (cat, b.values[0]) });
    // From here on a record is compared as its Sound bytes, by the same walk as a dump, so both
    // public functions word a difference in the same way.
    soundDifferences (soundOf (a), soundOf (b), out);
    return out;
}
} // namespace mm2
