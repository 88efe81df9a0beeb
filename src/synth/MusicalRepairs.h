#pragma once

#include "Catalogue.h"

#include <juce_core/juce_core.h>

#include <bitset>
#include <vector>

namespace mm2
{
/** One of the repairs that keep a made-up program audible and tame (something loud enough, an open
    filter, no runaway levels, no pitch modulation beyond an octave). */
struct Repair
{
    enum class Kind
    {
        loudest, // the loudest of three rows at least `limit`; raised to a value limit..127
        atMost, // rows[0] at most `limit`
        atLeast, // rows[0] at least `limit`
        decayOrSustain, // rows[0] (sustain) or rows[1] (decay) at least `limit`; else the decay limit..89
        pitchAmount // while rows[0] (a slot's destination) is a pitch, rows[1] (its amount) within
            // `limit` of the neutral 128
    };

    Kind kind;
    int rows[3];
    int limit;
};

/** The repairs in the order they apply. */
const std::vector<Repair>& repairs();

/** Whether `values` already satisfy a repair (missing values count as satisfying). */
bool satisfies (const Repair& r, const std::vector<int>& values);

/** Applies the repairs in order to `values`, except one whose changed row is locked. With a generator the
    raised values are drawn as the randomiser does; without one each takes the least value that satisfies it.
    Given two programs `endA` and `endB` that `values` lies between, a repair applies only when both of them
    satisfy it, and the value it sets stays between theirs. */
void applyRepairs (std::vector<int>& values, const std::bitset<numParams>& locked, juce::Random* random,
                   const std::vector<int>* endA = nullptr, const std::vector<int>* endB = nullptr);
} // namespace mm2
