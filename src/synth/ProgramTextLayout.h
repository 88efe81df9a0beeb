#pragma once

#include "Catalogue.h"

#include <cstdint>
#include <vector>

namespace mm2
{
/** Where the rows of the catalogue stand in one dump layout, as the program text needs it. */
struct TextLayout
{
    int firmware; // 2 or 3
    int size; // 176 or 216
    const char* name; // "firmware-2", "firmware-3"
    std::vector<int> pos; // per catalogue row: byte in this layout, -1 when the layout lacks the row
    std::vector<bool> wide; // per catalogue row
    std::vector<int> freeBytes; // bytes after the part byte that no row and no name covers: the layout
        // byte and the unused ones
    std::vector<uint8_t> initial; // the initial program in this layout, addressed to no part

    /** The bytes of row `index` for a firmware-3 value, converted to this layout. */
    void write (uint8_t* dump, int index, int value) const;
    /** The number stored for row `index`, as it stands in the dump. */
    int stored (const uint8_t* dump, int index) const;
    /** Whether the layout holds this firmware-3 value of the row as it is. */
    bool holds (int index, int value) const;
};

/** The layout of a dump size (176 or 216), or null. */
const TextLayout* textLayoutForSize (int size);

/** The layout of a firmware generation (2, else 3). */
const TextLayout& textLayout (int firmware);
} // namespace mm2
