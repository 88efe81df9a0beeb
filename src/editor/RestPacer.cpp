/*
 * Fifty unchanged signatures in a row switch the poll to the slower interval; a changed one
 * restarts the count.
 */
#include "RestPacer.h"

namespace ui
{
int RestPacer::next (uint64_t signature)
{
    if (signature != lastSignature)
    {
        lastSignature = signature;
        quietTicks = 0;
    }
    else if (quietTicks < ticksBeforeRest)
    {
        ++quietTicks;
    }
    return quietTicks < ticksBeforeRest ? activeMs : restMs;
}
} // namespace ui
