#pragma once

#include "Catalogue.h"

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

namespace mm2
{
/** A section of the editor page that the user can lock against Rand, and the catalogue rows drawn in it
    (a section holding smaller sections also holds their rows: Effects holds Delay and Reverb). The id is the
    section's clipboard name on the editor page. Program, Arpeggiator, Knobs and Keyboard have no lock: Rand
    never changes their rows. */
struct LockSection
{
    const char* id;
    const char* title;
    std::vector<int> rows;
};

/** The lockable sections in editor order (ten). */
const std::vector<LockSection>& lockSections();

/** Number of lockable sections. */
constexpr int numLockSections = 10;

/** Index of a lockable section by id, or -1. */
int lockSectionIndex (const char* id);

/** Which sections of one part are locked against Rand. Saved as a comma-separated list of section ids
    ("osc,filter"); an empty or missing text means no lock. */
class SectionLocks
{
public:
    bool isLocked (int section) const;
    bool isLocked (const char* id) const { return isLocked (lockSectionIndex (id)); }
    /** Out-of-range sections are ignored. */
    void setLocked (int section, bool locked);
    void setLocked (const char* id, bool locked) { setLocked (lockSectionIndex (id), locked); }
    bool none() const { return bits == 0; }

    /** The catalogue rows of every locked section. */
    std::bitset<numParams> lockedRows() const;

    /** The ids of the locked sections, in editor order, joined by commas; "" for none. */
    std::string toString() const;
    /** Reads `toString`'s form; unknown ids, blanks and empty items are skipped. */
    static SectionLocks fromString (const std::string& text);

    bool operator== (const SectionLocks& other) const { return bits == other.bits; }
    bool operator!= (const SectionLocks& other) const { return bits != other.bits; }

private:
    uint32_t bits = 0;
};
} // namespace mm2
