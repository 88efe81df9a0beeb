/*
 * Converts a program dump between the 176-byte and 216-byte layouts. The dump is decoded into a
 * scratch program and encoded again in the target layout, which fills the fields the source lacks.
 * The linked values are then written over that result straight from the source bytes, so the
 * limits applied by the decoder do not stick. The name bytes are copied last for the same reason.
 */
#include "DumpLayout.h"

#include "Dump.h"
#include "Firmware2Rules.h"
#include "Program.h"

#include <algorithm>

namespace mm2
{
namespace
{
/** The largest value one or two 7-bit bytes can carry, so nothing wraps around. */
int fits (int value, bool wide)
{
    // A 200 bound for one byte becomes 127, where plain masking would store 72; a negative value
    // becomes 0.
    return std::clamp (value, 0, wide ? 0x3FFF : 0x7F);
}

std::vector<uint8_t> toV3 (const Program& decoded, const unsigned char* v2, int part)
{
    const auto d = decoded.toSysEx (part);
    std::vector<uint8_t> out (d.begin(), d.end());
    static const auto drv = (size_t) indexOf ("drv");
    for (const auto& link : v2Links())
    {
        const auto& row = params()[link.index];
        if (row.pos < 0)
            continue;
        // The value is not limited to low3 and high3 here, so numbers outside the tables survive
        // the conversion.
        auto value = v2ToV3 (link.rule, dump::readValue (v2, link.v2->pos, link.v2->wide));
        // The decoder turns the drive on where firmware 2 would apply drive modulation at drive 0.
        if (link.index == drv && decoded.values[drv] != std::clamp (value, link.low3, link.high3))
            value = decoded.values[drv];
        dump::writeValue (out.data(), row.pos, row.wide, fits (value, row.wide));
    }
    return out;
}

std::vector<uint8_t> toV2 (const Program& decoded, const unsigned char* v3, int part)
{
    auto out = decoded.toSysExV2 (part);
    for (const auto& link : v2Links())
    {
        const auto& row = params()[link.index];
        if (row.pos < 0)
            continue;
        // Taken from the source bytes and not from the decoded program, whose values may already
        // have been limited.
        const auto value = v3ToV2 (link.rule, dump::readValue (v3, row.pos, row.wide));
        dump::writeValue (out.data(), link.v2->pos, link.v2->wide, fits (value, link.v2->wide));
    }
    return out;
}
} // namespace

std::vector<uint8_t> dumpInLayout (const unsigned char* data, int size, int firmware)
{
    if ((size != dump::sizeV2 && size != dump::sizeV3) || ! dump::hasFrame (data, size))
        return {};
    const int wanted = firmware == 2 ? dump::sizeV2 : dump::sizeV3;
    if (size == wanted)
        return { data, data + size };

    auto decoded = scratchProgram();
    if (! decoded.fromSysEx (data, size))
        return {};
    // The frame check guarantees a part byte of 1 to 3, so this is 0 to 2, and writeFrame turns 2
    // back into 3.
    const int part = data[dump::partByte] - 1;
    auto out = wanted == dump::sizeV3 ? toV3 (decoded, data, part) : toV2 (decoded, data, part);
    // Must follow the encoding, which would otherwise replace these bytes with its own form of the
    // name.
    std::copy (data + dump::nameStart, data + dump::nameStart + dump::nameLength, out.begin() + dump::nameStart);
    return out;
}
} // namespace mm2
