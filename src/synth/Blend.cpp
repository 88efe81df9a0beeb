/*
 * Mixes two programs row by row after filling both up to numParams rows, then repairs the result
 * and fits each row to the firmware and its range.
 */
#include "Blend.h"

#include "MusicalRepairs.h"
#include "WireFormat.h"

#include <algorithm>
#include <cmath>

namespace mm2
{
namespace
{
std::vector<int> fullValues (const Program& p)
{
    // Rows a damaged record lacks come from the initial program, as for any assembled program.
    if (p.values.size() >= (size_t) numParams)
        return std::vector<int> (p.values.begin(), p.values.begin() + numParams);
    auto values = initialProgram().values;
    std::copy (p.values.begin(), p.values.end(), values.begin());
    return values;
}
} // namespace

Program blend (const Program& from, const Program& to, float t, int firmware, const SectionLocks& locks)
{
    // Not a number counts as the start.
    const double share = t > 0.0f ? std::min ((double) t, 1.0) : 0.0;
    const bool second = share >= 0.5;
    const auto a = fullValues (from);
    const auto b = fullValues (to);
    const auto locked = locks.lockedRows();
    const auto& defs = params();

    Program p;
    p.name = second ? to.name : from.name;
    p.values.resize ((size_t) numParams);
    for (size_t i = 0; i < (size_t) numParams; ++i)
    {
        // The lock is tested first, so it wins over the row's kind. A numeric row going from 40 to
        // 64 at a share of 0.25 gives 46.
        if (locked.test (i))
            p.values[i] = a[i];
        else if (defs[i].values != nullptr)
            p.values[i] = second ? b[i] : a[i];
        else
            p.values[i] = (int) std::nearbyint (a[i] + (b[i] - a[i]) * share);
    }

    applyRepairs (p.values, locked, nullptr, &a, &b);

    // Runs after the repairs, so values they changed are fitted too. Locked rows also pass through
    // here, and the clamp comes last so that it has the final say.
    for (size_t i = 0; i < (size_t) numParams; ++i)
    {
        auto& v = p.values[i];
        if (firmware == 2)
            v = snapForV2 ((int) i, v);
        v = clampTo (defs[i], v);
    }
    return p;
}
} // namespace mm2
