#pragma once

#include "../synth/Catalogue.h"

namespace ui
{
/** A numeric row whose max lies below its min: it rises to the left. */
bool isInverted (const mm2::Def& d);

/** The change of the unrounded knob value for a pointer move: right and up raise it, both axes add up,
    spans above 127 are capped so wide rows do not race, `fine` (Shift) slows it tenfold. */
double dragDelta (const mm2::Def& d, float dx, float dy, bool fine);

/** One wheel step whatever the wheel's distance, reversed on inverted rows. */
int wheelStep (const mm2::Def& d, float deltaX, float deltaY);

/** Angles of a knob's value arc, clockwise from 12 o'clock. */
struct ArcAngles
{
    float from = 0.0f;
    float to = 0.0f;
};

constexpr float dialStart = -2.4434612f; // -140 degrees
constexpr float dialSweep = 4.8869224f; // 280 degrees

/** Where the dial stands for a raw value: 0 at the start of the sweep, 1 at its end. */
float dialPosition (const mm2::Def& d, int value);

/** The value arc: signed rows grow from their zero, the others from the start of the dial. */
ArcAngles valueArc (const mm2::Def& d, int value);
} // namespace ui
