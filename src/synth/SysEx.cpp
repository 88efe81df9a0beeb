#include "Catalogue.h"
#include "Dump.h"
#include "Firmware2.h"
#include "Program.h"

#include <algorithm>
#include <vector>

namespace mm2
{
namespace
{
struct Placed
{
    size_t index;
    int pos;
    bool wide;
    int low, high;
};

/** The rows this layout carries, with their ranges, made once. */
const std::vector<Placed>& placedRows()
{
    static const std::vector<Placed> rows = [] {
        std::vector<Placed> r;
        const auto& defs = params();
        for (size_t i = 0; i < defs.size(); ++i)
            if (defs[i].pos >= 0)
                r.push_back ({ i, defs[i].pos, defs[i].wide, lowOf (defs[i]), highOf (defs[i]) });
        return r;
    }();
    return rows;
}
} // namespace

std::array<uint8_t, 216> Program::toSysEx (int part) const
{
    std::array<uint8_t, dump::sizeV3> out {};
    dump::writeFrame (out.data(), dump::sizeV3, part, dump::layoutV3);
    dump::writeName (out.data(), name);

    for (const auto& row : placedRows())
        if (row.index < values.size())
            dump::writeValue (out.data(), row.pos, row.wide, values[row.index]);
    return out;
}

bool Program::fromSysEx (const unsigned char* data, int size)
{
    int limited = 0;
    return fromSysEx (data, size, limited);
}

bool Program::fromSysEx (const unsigned char* data, int size, int& limited)
{
    if (size == dump::sizeV2)
        return decodeV2 (*this, data, &limited);
    if (size != dump::sizeV3 || ! dump::hasFrame (data, size))
        return false;

    // The layout byte is not trusted: some senders fill it in differently.
    name = dump::readName (data);
    values.resize (params().size(), 0);
    limited = 0;
    for (const auto& row : placedRows())
    {
        const auto raw = dump::readValue (data, row.pos, row.wide);
        values[row.index] = std::clamp (raw, row.low, row.high);
        limited += values[row.index] != raw ? 1 : 0;
    }
    // Rows this layout does not carry (the firmware-2 filter response) keep what the program held.
    return true;
}
} // namespace mm2
