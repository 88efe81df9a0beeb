/*
 * Relates the firmware-2 parameter set to the firmware-3 catalogue. A compact row table is
 * expanded into full definitions by borrowing from the catalogue, and each catalogue row is then
 * matched with its firmware-2 counterpart and a conversion rule. The link table gathers match,
 * rule and ranges so that dump code can walk all shared values in one loop. The tables are static,
 * built on first use from one another, and hold pointers into each other, so they must not change
 * afterwards.
 */
#include "Firmware2.h"
#include "Firmware2Rules.h"

#include <algorithm>
#include <cstring>

namespace mm2
{
namespace
{
// Holds only what differs by firmware; texts and ranges are borrowed later in paramsV2. A wide row
// takes pos and pos + 1, which is why bpm at 25 is followed by vde at 27.
struct RowV2
{
    const char* key;
    int32_t nrpn, pos;
    bool wide;
};

// key, firmware-2 NRPN, position in the 176-byte dump, two bytes; in dump order.
// clang-format off
const RowV2 rowsV2[] = {
    { "cat", 9, 16, false },
    { "knf", 10, 17, false },
    { "knq", 11, 18, false },
    { "knm", 12, 19, false },
    { "en1", 13, 20, false },
    { "en2", 14, 21, false },
    { "en3", 15, 22, false },
    { "en4", 16, 23, false },
    { "mix", 17, 24, false },
    { "bpm", 18, 25, true },
    { "vde", 19, 27, false },
    { "ode", 20, 28, false },
    { "psp", 21, 29, false },
    { "gld", 22, 30, false },
    { "bdo", 23, 31, false },
    { "bup", 24, 32, false },
    { "vcs", 25, 33, false },
    { "fes", 26, 34, false },
    { "o1a", 27, 35, false },
    { "o1s", 28, 36, false },
    { "o1c", 29, 37, false },
    { "o1f", 30, 38, false },
    { "o2a", 31, 39, false },
    { "o2s", 32, 40, false },
    { "o2c", 33, 41, false },
    { "o2f", 34, 42, false },
    { "o3a", 35, 43, false },
    { "o3s", 36, 44, false },
    { "o3c", 37, 45, false },
    { "o3f", 38, 46, false },
    { "mx1", 39, 47, false },
    { "mx2", 40, 48, false },
    { "mx3", 41, 49, false },
    { "nze", 42, 50, false },
    { "cut", 43, 51, true },
    { "res", 44, 53, false },
    { "fen", 45, 54, true },
    { "fkb", 46, 56, false },
    { "ffm", 47, 57, false },
    { "drv", 48, 58, false },
    { "e1a", 49, 59, false },
    { "e1d", 50, 60, false },
    { "e1s", 51, 61, false },
    { "e1r", 52, 62, false },
    { "e2a", 53, 63, false },
    { "e2d", 54, 64, false },
    { "e2s", 55, 65, false },
    { "e2r", 56, 66, false },
    { "e3a", 57, 67, false },
    { "e3d", 58, 68, false },
    { "e3s", 59, 69, false },
    { "e3r", 60, 70, false },
    { "l1w", 61, 71, false },
    { "l1s", 62, 72, true },
    { "l1m", 63, 74, false },
    { "l2w", 64, 75, false },
    { "l2s", 65, 76, true },
    { "l2m", 66, 78, false },
    { "l3w", 67, 79, false },
    { "l3s", 68, 80, true },
    { "l3m", 69, 82, false },
    { "m1s", 70, 83, false },
    { "m1d", 71, 84, false },
    { "m1a", 72, 85, true },
    { "m2s", 73, 87, false },
    { "m2d", 74, 88, false },
    { "m2a", 75, 89, true },
    { "m3s", 76, 91, false },
    { "m3d", 77, 92, false },
    { "m3a", 78, 93, true },
    { "m4s", 79, 95, false },
    { "m4d", 80, 96, false },
    { "m4a", 81, 97, true },
    { "m5s", 82, 99, false },
    { "m5d", 83, 100, false },
    { "m5a", 84, 101, true },
    { "m6s", 85, 103, false },
    { "m6d", 86, 104, false },
    { "m6a", 87, 105, true },
    { "m7s", 88, 107, false },
    { "m7d", 89, 108, false },
    { "m7a", 90, 109, true },
    { "m8s", 91, 111, false },
    { "m8d", 92, 112, false },
    { "m8a", 93, 113, true },
    { "m9s", 94, 115, false },
    { "m9d", 95, 116, false },
    { "m9a", 96, 117, true },
    { "m0s", 97, 119, false },
    { "m0d", 98, 120, false },
    { "m0a", 99, 121, true },
    { "g1s", 100, 123, false },
    { "g1a", 101, 124, false },
    { "t1a", 102, 125, false },
    { "t1b", 103, 126, false },
    { "t2a", 104, 127, false },
    { "t2b", 105, 128, false },
    { "xeq", 107, 130, true },
    { "xdt", 108, 132, true },
    { "xdf", 109, 134, false },
    { "xdl", 110, 135, false },
    { "xrt", 111, 136, false },
    { "xrm", 112, 137, false },
    { "xrl", 113, 138, false },
    { "ast", 114, 139, false },
    { "agl", 115, 140, false },
    { "asp", 116, 141, false },
    { "vmo", 117, 142, false },
    { "vun", 118, 143, false },
    { "psm", 119, 144, false },
    { "e1x", 120, 145, false },
    { "e2x", 121, 146, false },
    { "e3x", 122, 147, false },
    { "osx", 124, 149, false },
    { "fty", 125, 150, false },
    { "fch", 126, 151, false },
    { "xch", 127, 152, false },
    { "xdm", 128, 153, false },
    { "aen", 130, 155, false },
    { "ala", 131, 156, false },
    { "aos", 132, 157, false },
    { "ale", 133, 158, false },
    { "a01", 134, 159, false },
    { "a02", 135, 160, false },
    { "a03", 136, 161, false },
    { "a04", 137, 162, false },
    { "a05", 138, 163, false },
    { "a06", 139, 164, false },
    { "a07", 140, 165, false },
    { "a08", 141, 166, false },
    { "a09", 142, 167, false },
    { "a10", 143, 168, false },
    { "a11", 144, 169, false },
    { "a12", 145, 170, false },
    { "a13", 146, 171, false },
    { "a14", 147, 172, false },
    { "a15", 148, 173, false },
    { "a16", 149, 174, false },
};
// clang-format on

static_assert (sizeof (rowsV2) / sizeof (rowsV2[0]) == 138);

bool isCoarseTune (const char* key)
{
    return std::strcmp (key, "o1c") == 0 || std::strcmp (key, "o2c") == 0 || std::strcmp (key, "o3c") == 0;
}
} // namespace

// Builds the definitions once, in the order of rowsV2. Each key there must exist in the catalogue,
// because the result of find is dereferenced without a test.
const std::vector<Def>& paramsV2()
{
    static const std::vector<Def> table = [] {
        std::vector<Def> defs;
        defs.reserve (std::size (rowsV2));
        for (const auto& r : rowsV2)
        {
            // Texts and ranges follow the firmware-3 row of the same key, except where firmware 2 differs.
            const bool isResponse = std::strcmp (r.key, "fch") == 0;
            // Firmware 2's "fch" corresponds to the catalogue row "fcv", so it borrows that row's
            // texts and range. The copy carries the key "fcv" until the next line sets it back.
            auto d = *find (isResponse ? "fcv" : r.key);
            d.key = r.key;
            d.nrpn = r.nrpn;
            d.pos = r.pos;
            d.wide = r.wide;
            // Matches the upper limit that v3ToV2 applies to coarse tune.
            if (isCoarseTune (r.key))
                d.max = 76;
            defs.push_back (d);
        }
        return defs;
    }();
    return table;
}

// Takes a catalogue row index and gives the matching firmware-2 definition, or null when there is
// none or the index is out of range. The pointers lead into the static table of paramsV2.
const Def* v2DefFor (int index)
{
    static const std::vector<const Def*> map = [] {
        const auto& defs = params();
        std::vector<const Def*> m (defs.size(), nullptr);
        for (size_t i = 0; i < defs.size(); ++i)
        {
            const char* wanted = defs[i].key;
            // The two firmwares use the key "fch" for different things: the catalogue row of that
            // name gets no counterpart, and "fcv" is matched with firmware 2's "fch" instead.
            // Matching by equal keys would link the wrong rows.
            if (std::strcmp (wanted, "fch") == 0)
                continue;
            if (std::strcmp (wanted, "fcv") == 0)
                wanted = "fch";
            for (const auto& d : paramsV2())
                if (std::strcmp (d.key, wanted) == 0)
                    m[i] = &d;
        }
        return m;
    }();
    return index >= 0 && (size_t) index < map.size() ? map[(size_t) index] : nullptr;
}

// Picks the rule from the spelling of a firmware-3 key. Matrix keys have three characters starting
// with m, and the last one decides: "m1s" is a source, "m1d" a destination, and "m1a" falls
// through to same. "mix" and "mx1" pass the first test too, but neither ends in s or d.
V2Rule v2RuleFor (const juce::String& key)
{
    const bool matrix = key.length() == 3 && key[0] == 'm';
    if (matrix && key[2] == 's')
        return V2Rule::modSource;
    if (key == "g1s" || key == "t1a" || key == "t1b" || key == "t2a" || key == "t2b")
        return V2Rule::operatorSource;
    if (matrix && key[2] == 'd')
        return V2Rule::modDestination;
    if (key == "knf" || key == "knq" || key == "knm" || key.startsWith ("en"))
        return V2Rule::knobAssignment;
    if (isCoarseTune (key.toRawUTF8()))
        return V2Rule::coarseTune;
    // Concerns the catalogue row "fch". The row "fcv", which is linked to firmware 2's "fch", ends
    // at same, so its value passes unchanged.
    if (key == "fch")
        return V2Rule::response;
    return V2Rule::same;
}

// Caches the rule of each row so that loops over values need no text comparisons. An index outside
// the catalogue gives same, which leaves a value as it is.
V2Rule v2RuleOf (int index)
{
    static const std::vector<V2Rule> rules = [] {
        std::vector<V2Rule> r;
        for (const auto& d : params())
            r.push_back (v2RuleFor (d.key));
        return r;
    }();
    return index >= 0 && (size_t) index < rules.size() ? rules[(size_t) index] : V2Rule::same;
}

// Renumbers a firmware-2 value for firmware 3, whose lists have extra entries in the middle. No
// range is enforced here; callers limit the result where they need to.
int v2ToV3 (V2Rule rule, int v)
{
    switch (rule)
    {
        case V2Rule::modSource:
            // Firmware 3 has five more entries at 36 to 40, so 36 becomes 41.
            return v < 36 ? v : v + 5;
        case V2Rule::modDestination:
            // One entry was inserted at 8 and four at 28 to 31: 8 becomes 9, 26 becomes 27, and 27
            // becomes 32.
            return v < 8 ? v : (v <= 26 ? v + 1 : v + 5);
        case V2Rule::knobAssignment:
            // Two entries were inserted at 46 and 47, so 46 becomes 48.
            return v < 46 ? v : v + 2;
        case V2Rule::response:
            // Firmware 2 has no counterpart for this row, so whatever comes in gives 0.
            return 0;
        case V2Rule::operatorSource:
        case V2Rule::coarseTune:
        case V2Rule::same:
            break;
    }
    return v;
}

// The way back: entries that firmware 2 lacks become 0, and those after a gap move down. For
// values from firmware 2's own lists it undoes v2ToV3, so the thresholds in both functions have to
// be changed together.
int v3ToV2 (V2Rule rule, int v)
{
    switch (rule)
    {
        case V2Rule::modSource:
            // 38 lies in the gap and becomes 0, while 41 becomes 36 again.
            return v < 36 ? v : (v <= 40 ? 0 : v - 5);
        case V2Rule::operatorSource:
            // Differs from modSource in that nothing above 35 moves down; such values all become
            // 0.
            return v < 36 ? v : 0;
        case V2Rule::modDestination:
            if (v < 8)
                return v;
            if (v == 8)
                return 0;
            if (v <= 27)
                return v - 1;
            if (v <= 31)
                return 0;
            // 32 becomes 27 and 39 becomes 34; from 40 on, firmware 2 has no equivalent.
            return v <= 39 ? v - 5 : 0;
        case V2Rule::knobAssignment:
            return v < 46 ? v : (v <= 47 ? 0 : v - 2);
        case V2Rule::coarseTune:
            // Out-of-range tunings move to the nearest limit instead of 0: 90 becomes 76 and 20
            // becomes 40.
            return std::clamp (v, 40, 76);
        case V2Rule::response:
        case V2Rule::same:
            break;
    }
    return v;
}

int v2ToV3 (const juce::String& key, int value)
{
    return v2ToV3 (v2RuleFor (key), value);
}

int v3ToV2 (const juce::String& key, int value)
{
    return v3ToV2 (v2RuleFor (key), value);
}

// One link for each catalogue row with a firmware-2 counterpart, in catalogue order. Both ranges
// are looked up once here, so users of a link can limit values without going back to the
// definitions. A linked row may still have no byte in the 216-byte dump, so code that writes one
// has to test its position.
const std::vector<V2Link>& v2Links()
{
    static const std::vector<V2Link> links = [] {
        std::vector<V2Link> l;
        const auto& defs = params();
        for (size_t i = 0; i < defs.size(); ++i)
            if (const auto* d2 = v2DefFor ((int) i))
                l.push_back (
                    { i, d2, v2RuleOf ((int) i), lowOf (defs[i]), highOf (defs[i]), lowOf (*d2), highOf (*d2) });
        return l;
    }();
    return links;
}

// Shows what a firmware-3 value turns into after a trip through firmware 2 and back. For a matrix
// source, 45 goes to 40 and returns as 45, but 38 goes to 0 and stays 0. A result equal to the
// input means the rule loses nothing; an index outside the catalogue returns the value untouched.
int v2Projection (int index, int value)
{
    if (index < 0 || index >= numParams)
        return value;
    const auto rule = v2RuleOf (index);
    return v2ToV3 (rule, v3ToV2 (rule, value));
}
} // namespace mm2
