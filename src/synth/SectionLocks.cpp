/*
 * Keeps the set of locked sections as one bit per section and turns it into catalogue rows or into
 * text. A section's position in sectionKeys is its index everywhere: in lockSections(), as the bit
 * number and in the order of the saved text. The text holds ids and not positions, so it can be
 * read back after the table is reordered. randomize takes its locked rows from lockedRows().
 */
#include "SectionLocks.h"

#include <cstring>

namespace mm2
{
namespace
{
// The pointers are copied into LockSection, so they must refer to text that lives as long as the
// process, as the literals below do.
struct SectionKeys
{
    const char* id;
    const char* title;
    std::vector<const char*> keys;
};

// One row per section of the editor page whose rows Rand can change; keys as the section shows them.
const SectionKeys sectionKeys[] = {
    { "osc",
      "Oscillator",
      { "o1a", "o1s", "o1c", "o1f", "mx1", "o2a", "o2s", "o2c", "o2f", "mx2", "o3a", "o3s", "o3c", "o3f", "mx3" } },
    { "voice", "Voice", { "vmo", "osx", "vun", "vde", "ode", "gld", "bdo", "bup" } },
    { "matrices", "Modulation Matrix", { "m1s", "m1d", "m1a", "m2s", "m2d", "m2a", "m3s", "m3d", "m3a",
                                         "m4s", "m4d", "m4a", "m5s", "m5d", "m5a", "m6s", "m6d", "m6a",
                                         "m7s", "m7d", "m7a", "m8s", "m8d", "m8a", "m9s", "m9d", "m9a",
                                         "m0s", "m0d", "m0a", "mas", "mad", "maa", "mbs", "mbd", "mba" } },
    { "filter",
      "Filter & Mix",
      { "cut", "res", "fty", "fch", "fcv", "fen", "fes", "fkb", "ffm", "nze", "drv", "xeq", "vcs", "mix" } },
    { "fx", "Effects", { "psm", "psp", "xch", "xdm", "xdt", "xdf", "xdl", "xrt", "xrm", "xrl" } },
    { "delay", "Delay", { "xdm", "xdt", "xdf", "xdl" } },
    { "reverb", "Reverb", { "xrt", "xrm", "xrl" } },
    { "env",
      "Envelope",
      { "e1a", "e1d", "e1s", "e1r", "e1x", "e2a", "e2d", "e2s", "e2r", "e2x", "e3a", "e3d", "e3s", "e3r", "e3x" } },
    { "lfo", "LFO", { "l1w", "l1m", "l1s", "l2w", "l2m", "l2s", "l3w", "l3m", "l3s" } },
    { "ops", "Operators", { "g1s", "g1a", "t1a", "t1b", "t2a", "t2b", "asd", "asg", "s01", "s02", "s03", "s04",
                            "s05", "s06", "s07", "s08", "s09", "s10", "s11", "s12", "s13", "s14", "s15", "s16" } },
};

// Loops over numLockSections index this table directly, so a new section needs both a row here and
// a higher constant.
static_assert (sizeof (sectionKeys) / sizeof (sectionKeys[0]) == numLockSections);

bool isBlank (char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
} // namespace

const std::vector<LockSection>& lockSections()
{
    static const std::vector<LockSection> table = [] {
        std::vector<LockSection> sections;
        for (const auto& s : sectionKeys)
        {
            LockSection section { s.id, s.title, {} };
            // A key that the catalogue does not know is left out, so the stored rows are
            // non-negative and can be cast to size_t in lockedRows.
            for (const auto* key : s.keys)
                if (const auto row = indexOf (key); row >= 0)
                    section.rows.push_back (row);
            sections.push_back (std::move (section));
        }
        return sections;
    }();
    return table;
}

int lockSectionIndex (const char* id)
{
    if (id == nullptr)
        return -1;
    for (int s = 0; s < numLockSections; ++s)
        if (std::strcmp (sectionKeys[s].id, id) == 0)
            return s;
    return -1;
}

bool SectionLocks::isLocked (int section) const
{
    // The range is tested before the shift, which would be undefined for -1, the index of an
    // unknown id. Section 3, "filter", is tested with the mask 8.
    return section >= 0 && section < numLockSections && (bits & (1u << section)) != 0;
}

void SectionLocks::setLocked (int section, bool locked)
{
    if (section < 0 || section >= numLockSections)
        return;
    if (locked)
        bits |= 1u << section;
    else
        bits &= ~(1u << section);
}

std::bitset<numParams> SectionLocks::lockedRows() const
{
    std::bitset<numParams> rows;
    if (bits == 0)
        return rows;
    const auto& sections = lockSections();
    // Sections may share rows, and the result is their union. With "fx" and "delay" both locked,
    // unlocking "delay" leaves "xdm" locked through "fx", although isLocked ("delay") is then
    // false.
    for (int s = 0; s < numLockSections; ++s)
        if (isLocked (s))
            for (int row : sections[(size_t) s].rows)
                rows.set ((size_t) row);
    return rows;
}

std::string SectionLocks::toString() const
{
    std::string text;
    // Walks the table, so the text does not depend on the order in which the locks were set.
    for (int s = 0; s < numLockSections; ++s)
    {
        if (! isLocked (s))
            continue;
        if (! text.empty())
            text += ',';
        text += sectionKeys[s].id;
    }
    return text;
}

SectionLocks SectionLocks::fromString (const std::string& text)
{
    SectionLocks locks;
    size_t start = 0;
    // With <= an empty text or a trailing comma gives one last empty item, which is skipped; start
    // then becomes size + 1 and ends the loop.
    while (start <= text.size())
    {
        auto end = text.find (',', start);
        if (end == std::string::npos)
            end = text.size();
        auto first = start, last = end;
        while (first < last && isBlank (text[first]))
            ++first;
        while (last > first && isBlank (text[last - 1]))
            --last;
        // An unknown id gives -1, which setLocked ignores: " osc, ,foo,filter" sets bits 0 and 3,
        // so bits is 9. The case of the letters must match.
        if (last > first)
            locks.setLocked (lockSectionIndex (text.substr (first, last - first).c_str()), true);
        start = end + 1;
    }
    return locks;
}
} // namespace mm2
