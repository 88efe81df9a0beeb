#pragma once

#include "synth/Catalogue.h"
#include "synth/Program.h"
#include "synth/SectionLocks.h"

#include <juce_core/juce_core.h>

#include <cstring>

/** A program with every row somewhere inside its range, so that no row sits at its default. */
inline mm2::Program anyProgram (juce::Random& random, const char* name = "Any")
{
    mm2::Program p = mm2::initialProgram();
    for (size_t i = 0; i < mm2::params().size(); ++i)
    {
        const auto& d = mm2::params()[i];
        p.values[i] = mm2::lowOf (d) + random.nextInt (mm2::highOf (d) - mm2::lowOf (d) + 1);
    }
    p.name = name;
    return p;
}

/** Each lockable section locked with even odds. */
inline mm2::SectionLocks anyLocks (juce::Random& random)
{
    mm2::SectionLocks locks;
    for (int s = 0; s < mm2::numLockSections; ++s)
        locks.setLocked (s, random.nextBool());
    return locks;
}

/** Whether a value lies in the span a randomiser step of `amount` can reach from `base` inside the row's range
    (every target lies in the range; rounding may add half a step). */
inline bool withinOneStep (const mm2::Def& d, int base, int value, float amount)
{
    const double lo = base + (mm2::lowOf (d) - base) * (double) amount;
    const double hi = base + (mm2::highOf (d) - base) * (double) amount;
    return value >= lo - 0.5 && value <= hi + 0.5;
}

/** The rows Rand leaves alone: the player's global, performance, arpeggiator and keyboard settings. */
inline bool isKeptRow (const char* key)
{
    static const char* const kept[] = { "cat", "knf", "knq", "knm", "en1", "en2", "en3", "en4", "mix", "bpm", "bdo",
                                        "bup", "aen", "ala", "aos", "ale", "ast", "agl", "asp", "asd", "asg", "osx",
                                        "e1x", "e2x", "e3x", "mrp", "kmi", "kky", "kce", "kot", "ksc", "fcv" };
    if ((key[0] == 'a' || key[0] == 's' || key[0] == 'c') && key[1] >= '0' && key[1] <= '9')
        return true;
    for (const auto* k : kept)
        if (std::strcmp (key, k) == 0)
            return true;
    return false;
}

/** Modulation, lag and multiplier sources. */
inline bool isSourceRow (const char* key)
{
    return (std::strlen (key) == 3 && key[0] == 'm' && key[2] == 's') || std::strcmp (key, "g1s") == 0
        || std::strncmp (key, "t1", 2) == 0 || std::strncmp (key, "t2", 2) == 0;
}
