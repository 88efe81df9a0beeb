#include "WireFormat.h"

#include "Catalogue.h"

#include <cstddef>

namespace mm2
{
Wire wireFor (int firmware, int index, int value)
{
    if (index < 0 || index >= numParams)
        return {};
    const auto& d = params()[(size_t) index];
    if (firmware == 2)
        return {}; // firmware-2 numbering arrives with the firmware-2 tables
    if (d.pos < 0)
        return {};
    return { d.nrpn, value, d.wide };
}

int snapForV2 (int, int value)
{
    return value;
}
} // namespace mm2
