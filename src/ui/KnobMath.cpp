/*
 * Holds the knob's arithmetic without any drawing: pointer and wheel movement to value change, and
 * value to dial angle. Rows with a value list are counted by index, the others by `min` and `max`.
 */
#include "KnobMath.h"

#include <algorithm>
#include <cmath>

namespace ui
{
bool isInverted (const mm2::Def& d)
{
    return d.values == nullptr && d.max < d.min;
}

double dragDelta (const mm2::Def& d, float dx, float dy, bool fine)
{
    // A list of three values has a span of 2, as the steps between them count.
    const auto span = d.values != nullptr ? (int) d.values->size() - 1 : std::abs (d.max - d.min);
    const auto direction = isInverted (d) ? -1.0 : 1.0;
    const auto pixels = (double) dx - (double) dy;
    const auto factor = fine ? 0.0007 : 0.007;
    return std::min (span, 127) * pixels * factor * direction;
}

int wheelStep (const mm2::Def& d, float deltaX, float deltaY)
{
    const auto step = deltaX + deltaY > 0.0f ? 1 : -1;
    return isInverted (d) ? -step : step;
}

float dialPosition (const mm2::Def& d, int value)
{
    // A list with fewer than two values has no span to divide by.
    if (d.values != nullptr)
        return d.values->size() < 2 ? 0.0f : (float) value / (float) (d.values->size() - 1);
    if (d.max == d.min)
        return 0.0f;
    return std::clamp ((float) (value - d.min) / (float) (d.max - d.min), 0.0f, 1.0f);
}

ArcAngles valueArc (const mm2::Def& d, int value)
{
    auto start = dialStart;
    // With min 0, max 127 and offset 64, value 32 draws from about -69 to 1 degrees, and value 96
    // from 1 to 72.
    const auto signedRow = d.values == nullptr && ! isInverted (d) && d.offset > d.min && d.offset < d.max;
    if (signedRow)
        start = dialStart + dialSweep * (float) (d.offset - d.min) / (float) (d.max - d.min);
    const auto a = dialStart + dialSweep * dialPosition (d, value);
    // Sorting the two angles keeps `from` at or below `to` on either side of the origin.
    return { std::min (a, start), std::max (a, start) };
}
} // namespace ui
