#include "Dump.h"
#include "Firmware2.h"
#include "Program.h"

namespace mm2
{
std::array<uint8_t, 216> Program::toSysEx (int part) const
{
    std::array<uint8_t, dump::sizeV3> out {};
    dump::writeFrame (out.data(), dump::sizeV3, part, dump::layoutV3);
    dump::writeName (out.data(), name);

    const auto& defs = params();
    for (size_t i = 0; i < defs.size() && i < values.size(); ++i)
        if (defs[i].pos >= 0)
            dump::writeValue (out.data(), defs[i].pos, defs[i].wide, values[i]);
    return out;
}

bool Program::fromSysEx (const unsigned char* data, int size)
{
    if (size == dump::sizeV2)
        return decodeV2 (*this, data);
    if (size != dump::sizeV3 || ! dump::hasFrame (data, size))
        return false;

    // The layout byte is not trusted: some senders fill it in differently.
    name = dump::readName (data);
    const auto& defs = params();
    values.resize (defs.size(), 0);
    for (size_t i = 0; i < defs.size(); ++i)
        if (defs[i].pos >= 0)
            values[i] = clampTo (defs[i], dump::readValue (data, defs[i].pos, defs[i].wide));
    // Rows this layout does not carry (the firmware-2 filter response) keep what the program held.
    return true;
}
} // namespace mm2
