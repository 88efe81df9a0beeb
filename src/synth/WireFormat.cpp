#include "WireFormat.h"

#include "Catalogue.h"
#include "Firmware2.h"
#include "Firmware2Rules.h"

#include <cstddef>
#include <cstring>

namespace mm2
{
Wire wireFor (int firmware, int index, int value)
{
    if (index < 0 || index >= numParams)
        return {};
    const auto& d = params()[(size_t) index];
    if (firmware == 2)
    {
        // Firmware 2 numbers its rows differently and lacks some; the filter response travels as its `fch`.
        const auto* d2 = v2DefFor (index);
        if (d2 == nullptr)
            return {};
        return { d2->nrpn, clampTo (*d2, v3ToV2 (v2RuleOf (index), value)), d2->wide };
    }
    if (d.pos < 0)
        return {};
    return { d.nrpn, value, d.wide };
}

int snapForV2 (int index, int value)
{
    if (index < 0 || index >= numParams)
        return value;
    // The firmware-3 filter character is edited freely: firmware 2 never receives it.
    if (std::strcmp (params()[(size_t) index].key, "fch") == 0)
        return value;
    return v2Projection (index, value);
}
} // namespace mm2
