#pragma once

#include "editor/ProcessorRows.h"
#include "modview/Routing.h"
#include "plugin/PluginProcessor.h"

/** The route edits of the modulation view, applied to a processor through the rows the editor hands its
    views: tests set up and check routes on a processor in one call. */
namespace mmod
{
inline int slotsInUse (KorvidProcessor& p)
{
    const ProcessorRows rows (p);
    return slotsInUse (rows);
}

inline std::vector<Route> routes (KorvidProcessor& p, int part)
{
    const ProcessorRows rows (p);
    return routes (rows, part);
}

inline int assign (KorvidProcessor& p, int part, int source, int dest)
{
    ProcessorRows rows (p);
    return assign (rows, part, source, dest);
}

inline void removeRoute (KorvidProcessor& p, int part, int slot)
{
    ProcessorRows rows (p);
    removeRoute (rows, part, slot);
}

inline void setAmount (KorvidProcessor& p, int part, int slot, int amount)
{
    ProcessorRows rows (p);
    setAmount (rows, part, slot, amount);
}

inline void invertAmount (KorvidProcessor& p, int part, int slot)
{
    ProcessorRows rows (p);
    invertAmount (rows, part, slot);
}

inline juce::String matrixFullText (KorvidProcessor& p)
{
    const ProcessorRows rows (p);
    return matrixFullText (rows);
}
} // namespace mmod
