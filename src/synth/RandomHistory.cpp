/*
 * Draws random programs and remembers the start and amount of the last draw, so that another draw
 * can begin from the same start instead of from the previous result. Drawing again leaves the
 * memory unchanged and can be repeated. With nothing remembered, it hands back the current
 * program.
 */
#include "RandomHistory.h"

#include "Randomizer.h"

#include <algorithm>

namespace mm2
{
float amountForPercent (int percent)
{
    return (float) std::clamp (percent, 1, 100) / 100.0f;
}

Program RandomHistory::randomize (const Program& current, float amount, const SectionLocks& locks, juce::Random& random)
{
    lastBase = current;
    // Written as a comparison so that a NaN amount also becomes 0.
    lastAmount = amount > 0.0f ? std::min (amount, 1.0f) : 0.0f;
    remembered = true;
    return mm2::randomize (current, lastAmount, locks, random);
}

Program RandomHistory::again (const Program& current, const SectionLocks& locks, juce::Random& random) const
{
    if (! remembered)
        return current;
    auto start = lastBase;
    const auto locked = locks.lockedRows();
    if (locked.any())
    {
        // A section locked since the Rand keeps what the user sees now, not what the base held.
        start.values.resize ((size_t) numParams, 0);
        for (size_t i = 0; i < (size_t) numParams; ++i)
            if (locked.test (i) && i < current.values.size())
                start.values[i] = current.values[i];
    }
    return mm2::randomize (start, lastAmount, locks, random);
}

void RandomHistory::clear()
{
    remembered = false;
    lastBase = Program();
    lastAmount = 1.0f;
}
} // namespace mm2
