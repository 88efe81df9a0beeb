#pragma once

#include <cstdint>
#include <vector>

namespace mm2
{
/** A dump in the layout of a firmware generation: 176 bytes for 2, 216 for anything else. A dump
    already in that layout comes back byte for byte. Otherwise every value both layouts carry is
    converted by the firmware rules but not limited to the catalogue's ranges (real synthesizers store
    values the tables do not list), and the name bytes are copied as they stand; what the target
    layout lacks comes from the initial program. Empty when the bytes are no dump. */
std::vector<uint8_t> dumpInLayout (const unsigned char* data, int size, int firmware);
} // namespace mm2
