/*
 * Checks UTF-8 by decoding each character up to the first zero byte and comparing it with the
 * smallest value its length may encode.
 */
#include "WellFormedUtf8.h"

#include <cstdint>

bool isWellFormedUtf8 (const void* data, size_t size)
{
    constexpr uint32_t smallestOf[] = { 0, 0x80, 0x800, 0x10000 };
    const auto* bytes = static_cast<const uint8_t*> (data);
    for (size_t i = 0; i < size && bytes[i] != 0;)
    {
        const auto lead = bytes[i++];
        if (lead < 0x80)
            continue;
        const int extra = lead >= 0xF8 ? -1 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
        if (extra < 0)
            return false;
        // Strips the length bits: 0xC3 has one extra byte, so the mask is 0x1F and 3 remains; with
        // 0xA9 that becomes 0xE9.
        auto value = (uint32_t) (lead & (0x3F >> extra));
        for (int k = 0; k < extra; ++k, ++i)
        {
            if (i >= size || (bytes[i] & 0xC0) != 0x80)
                return false;
            value = (value << 6) | (uint32_t) (bytes[i] & 0x3F);
        }
        if (value < smallestOf[extra])
            return false;
    }
    return true;
}
