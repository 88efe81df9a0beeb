#pragma once

#include "plugin/PluginProcessor.h"
#include "synth/Catalogue.h"

namespace bench
{
/** Changes `count` rows of both parts, each between its limits, continuing from `next`: every call
    gives the link real differences to send. */
inline void flipRows (KorvidProcessor& proc, int& next, int count)
{
    for (int n = 0; n < count; ++n)
    {
        const auto i = (next++) % (2 * (mm2::numParams - 1));
        const auto p = i / (mm2::numParams - 1), row = i % (mm2::numParams - 1);
        const auto& d = mm2::params()[(size_t) row];
        proc.setValue (p, row, proc.getValue (p, row) == mm2::lowOf (d) ? mm2::highOf (d) : mm2::lowOf (d));
    }
}
} // namespace bench
