#pragma once

#include "Program.h"

#include <array>
#include <cstdint>
#include <vector>

namespace mm2
{
/** What makes a program's sound, in one form for both layouts: the dump in the firmware-3 layout with
    the part byte, the layout byte, the name and the category cleared, followed by what only a
    firmware-2 dump holds (its filter response byte and its unused bytes; a firmware-3 dump gives what
    converting it to firmware 2 writes there). Two dumps hold the same sound when these are equal, so a
    firmware-2 dump and the firmware-3 dump it converts to (and back from) are the same sound. */
struct Sound
{
    static constexpr int size = 216 + 4;
    std::array<uint8_t, size> bytes {};
    bool valid = false; // false when the bytes were no dump

    bool operator== (const Sound& other) const { return valid && other.valid && bytes == other.bytes; }
    bool operator!= (const Sound& other) const { return ! (*this == other); }

    /** A 64-bit hash of the bytes (FNV-1a). */
    uint64_t hash() const;
};

/** The sound of a 216- or 176-byte dump; `valid` false for anything else. */
Sound soundOf (const unsigned char* data, int size);

/** The sound of a program record (as held by a part). */
Sound soundOf (const Program& program);

/** One dump among many: where its bytes are. */
struct DumpRef
{
    const unsigned char* data;
    int size;
};

/** The groups of dumps that hold the same sound: indices into `dumps` in ascending order, groups of two
    or more, ordered by their first index. Dumps that are no dump belong to no group. */
std::vector<std::vector<int>> duplicateGroups (const std::vector<DumpRef>& dumps);
} // namespace mm2
