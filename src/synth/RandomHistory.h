#pragma once

#include "Program.h"
#include "SectionLocks.h"

#include <juce_core/juce_core.h>

namespace mm2
{
/** The amount of a percentage chosen by the user, limited to 1..100 %. */
float amountForPercent (int percent);

/** What the last Rand of one part started from, so that "Again" draws another sibling of the same base
    with the same amount instead of drifting further with every press. */
class RandomHistory
{
public:
    /** Rand: a variation of `current` by `amount` (limited to 0..1), locked sections kept; remembers
        `current` and the amount. */
    Program randomize (const Program& current, float amount, const SectionLocks& locks, juce::Random& random);

    /** Again: another variation of the remembered base by the remembered amount. Locked sections keep what
        `current` holds now, as they would for a Rand. Without a Rand before, `current` unchanged. */
    Program again (const Program& current, const SectionLocks& locks, juce::Random& random) const;

    bool canRepeat() const { return remembered; }
    float amount() const { return lastAmount; }
    const Program& base() const { return lastBase; }
    void clear();

private:
    bool remembered = false;
    Program lastBase;
    float lastAmount = 1.0f;
};
} // namespace mm2
