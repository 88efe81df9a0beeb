/*
 * Reads and edits the modulation matrix of a part. The matrix has no storage of its own here: a
 * route is three catalogue rows of the program (source, dest, amount), and its slot counts as used
 * while the source value is not 0. The row numbers come from slotParams, for reading and editing
 * alike. An edit opens a routeStep before it writes, so that its writes belong to one undo step.
 * The remaining functions turn source and destination numbers into names, colours and drag data.
 */
#include "Routing.h"

#include "../ui/Palette.h"
#include "../synth/Firmware2.h"

#include <map>

namespace mmod
{
namespace
{
// A negative lookup result becomes row 0, so what slotParams stores is never a negative row.
int rowOf (const juce::String& key)
{
    return juce::jmax (0, mm2::indexOf (key.toRawUTF8()));
}

// An index outside the list comes back as its own digits, so 99 in a shorter list reads "99"; a
// null entry gives an empty text.
juce::String entryOrNumber (const mm2::List& list, int index)
{
    if (index < 0 || index >= (int) list.size())
        return juce::String (index);
    return list[(size_t) index] != nullptr ? juce::String (list[(size_t) index]) : juce::String();
}
} // namespace

const std::array<SlotRows, numSlots>& slotParams()
{
    // Built on the first call and shared by later ones. Index 0 holds the rows of "m1s", "m1d" and
    // "m1a". "m0" is index 9, with "ma" and "mb" after it, so a loop over the 10 slots of firmware
    // 2 stops before those two.
    static const std::array<SlotRows, numSlots> rows = [] {
        const char* prefixes[numSlots] = { "m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "m9", "m0", "ma", "mb" };
        std::array<SlotRows, numSlots> r {};
        for (int k = 0; k < numSlots; ++k)
        {
            const juce::String p (prefixes[k]);
            r[(size_t) k] = { rowOf (p + "s"), rowOf (p + "d"), rowOf (p + "a") };
        }
        return r;
    }();
    return rows;
}

int slotsInUse (const ui::PartRows& program)
{
    return program.firmware() == 2 ? 10 : 12;
}

std::vector<Route> routes (const ui::PartRows& program, int part)
{
    std::vector<Route> result;
    const auto n = slotsInUse (program);
    for (int k = 0; k < n; ++k)
    {
        const auto& rows = slotParams()[(size_t) k];
        const auto source = program.value (part, rows.source);
        if (source != 0)
            result.push_back (
                { k, source, program.value (part, rows.dest), program.value (part, rows.amount) - rawAmountZero });
    }
    return result;
}

ui::PartRows::Step routeStep (ui::PartRows& program, int part, const juce::String& title)
{
    return ui::PartRows::Step (program, part, title);
}

int assign (ui::PartRows& program, int part, int source, int dest)
{
    if (program.firmware() == 2 && (missingOnV2 ("m1s", source) || missingOnV2 ("m1d", dest)))
        return -1;

    // Checked before the search for a free slot, so a pair already routed does not take a second
    // one and keeps its amount.
    for (const auto& r : routes (program, part))
        if (r.source == source && r.dest == dest)
            return r.slot;

    const auto n = slotsInUse (program);
    for (int k = 0; k < n; ++k)
    {
        const auto& rows = slotParams()[(size_t) k];
        if (program.value (part, rows.source) != 0)
            continue;
        // The source goes last: until it is set the synthesizer sees an unused slot.
        const auto step = routeStep (program, part, "Add route");
        program.setValue (part, rows.dest, dest);
        program.setValue (part, rows.amount, rawAmountNew);
        program.setValue (part, rows.source, source);
        return k;
    }
    return -1;
}

void removeRoute (ui::PartRows& program, int part, int slot)
{
    if (slot < 0 || slot >= numSlots)
        return;
    const auto step = routeStep (program, part, "Remove route");
    // Dest and amount keep their old values: source 0 is enough to free the slot, and assign
    // overwrites the other two when it reuses it.
    program.setValue (part, slotParams()[(size_t) slot].source, 0);
}

void setAmount (ui::PartRows& program, int part, int slot, int amount)
{
    if (slot < 0 || slot >= numSlots)
        return;
    const auto step = routeStep (program, part, amount == 0 ? "Zero route" : "Route amount");
    // Limited first, then shifted: 120 becomes 99 and is stored as 227. Amount 0 is stored as 128
    // and the route stays in use, because the source is not touched.
    program.setValue (part, slotParams()[(size_t) slot].amount, juce::jlimit (-99, 99, amount) + rawAmountZero);
}

void invertAmount (ui::PartRows& program, int part, int slot)
{
    if (slot < 0 || slot >= numSlots)
        return;
    const auto step = routeStep (program, part, "Invert route");
    // This difference is the shown amount with its sign turned: raw 178 (+50) gives 128 - 178 =
    // -50, which setAmount stores as 78. Raw 0 would give 128, which setAmount limits to 99.
    setAmount (program, part, slot, rawAmountZero - program.value (part, slotParams()[(size_t) slot].amount));
}

// The numbers are the values a slot's dest row holds, and destName looks up the same numbers in
// the destination list, so table and list must stay in step. Callers skip a key that gives -1.
int destForKey (const juce::String& key)
{
    // clang-format off
    static const std::map<juce::String, int> table {
        { "o1c", 2 },  { "o2c", 3 },  { "o3c", 4 },  { "o1s", 5 },  { "o2s", 6 },  { "o3s", 7 },
        { "mx1", 9 },  { "mx2", 10 }, { "mx3", 11 }, { "nze", 12 }, { "cut", 13 }, { "res", 14 },
        { "ffm", 15 }, { "drv", 16 }, { "gld", 17 }, { "mix", 18 }, { "psp", 19 },
        { "e1a", 20 }, { "e2a", 21 }, { "e3a", 22 },
        { "e1d", 24 }, { "e2d", 25 }, { "e3d", 26 },
        { "e1s", 28 }, { "e2s", 29 }, { "e3s", 30 },
        { "e1r", 32 }, { "e2r", 33 }, { "e3r", 34 },
        { "l1s", 36 }, { "l2s", 37 }, { "l3s", 38 },
        { "xdt", 40 }, { "xdf", 41 }, { "xdl", 42 }, { "xrl", 43 }, { "agl", 44 },
    };
    // clang-format on
    const auto it = table.find (key);
    return it != table.end() ? it->second : -1;
}

juce::String sourceName (int source)
{
    return entryOrNumber (mm2::matSource(), source);
}

juce::String destName (int dest)
{
    return entryOrNumber (mm2::matDest(), dest);
}

// The ranges include both ends and do not overlap, so their order is free. Whatever none of them
// takes, such as 1 to 7 or a number above 44, gets the oscillator colour.
juce::Colour sourceColour (int source)
{
    if (source >= 12 && source <= 17)
        return ui::Palette::blockEnv;
    if (source >= 18 && source <= 35)
        return ui::Palette::blockLfo;
    if (source >= 36 && source <= 40)
        return ui::Palette::blockArp;
    if (source >= 41 && source <= 43)
        return ui::Palette::blockOps;
    if (source >= 8 && source <= 11)
        return ui::Palette::blockFx;
    if (source == 44)
        return ui::Palette::textDim;
    return ui::Palette::blockOsc;
}

bool missingOnV2 (const juce::String& key, int value)
{
    // A result of 0 for a value other than 0 means that firmware 2 has no counterpart; 0 itself is
    // excluded first because it would otherwise look missing.
    return value != 0 && mm2::v3ToV2 (key, value) == 0;
}

juce::String matrixFullText (const ui::PartRows& program)
{
    return "The modulation matrix is full (" + juce::String (slotsInUse (program)) + " routes): remove one first.";
}

int sourceFromDrag (const juce::String& description)
{
    const auto at = description.indexOf (dragPrefix);
    if (at < 0)
        return 0;
    // For "mod:14" the prefix is found at 0 and is 4 long, so "14" is read. Text without a leading
    // number reads as 0, the same as no prefix.
    return description.substring (at + dragPrefix.length()).getIntValue();
}
} // namespace mmod
