#pragma once

#include "Program.h"
#include "SectionLocks.h"

#include <juce_core/juce_core.h>

namespace mm2
{
/** A variation of `base` (amount 0.25 or 0.5), or a new random program (amount 1.0), that leaves the
    global and performance settings alone and stays playable. */
Program randomize (const Program& base, float amount, juce::Random& random);

/** The same with any amount (limited to 0..1) and every row of a locked section left exactly as in `base`;
    a repair that would change a locked row is skipped. */
Program randomize (const Program& base, float amount, const SectionLocks& locks, juce::Random& random);
} // namespace mm2
