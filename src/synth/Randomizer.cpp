/*
 * Makes a variation of a program by moving its unlocked rows toward random targets. ruleFor picks
 * a Rule for a catalogue row from its key, rules() keeps the results in the order of params(), and
 * varyRows uses one index for definition, rule, lock bit and value. Afterwards the repairs run,
 * values are clamped to their ranges and the program gets a new name. The set of locked rows is
 * worked out once and handed to both varyRows and applyRepairs, so the two agree on what must
 * stay.
 */
#include "Randomizer.h"

#include "MusicalRepairs.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace mm2
{
namespace
{
// Global, performance, arpeggiator and keyboard settings belong to the player, not to the sound.
const char* const keptKeys[] = {
    "cat", "knf", "knq", "knm", "en1", "en2", "en3", "en4", "mix", "bpm", "bdo", "bup", "aen", "ala", "aos", "ale",
    "ast", "agl", "asp", "asd", "asg", "osx", "e1x", "e2x", "e3x", "mrp", "kmi", "kky", "kce", "kot", "ksc", "fcv",
};

// Coarse-tune targets in semitones around the neutral 64: octaves and fifths, unison most often.
const int coarseOffsets[] = { -12, -12, -7, -5, 0, 0, 0, 7, 12 };

// Source and list rows are switched outright, because a position between two names has no meaning;
// coarse, fine, modAmount and numeric rows are blended toward a target by the amount.
enum class Rule
{
    keep,
    modSource,
    opSource,
    list,
    coarse,
    fine,
    modAmount,
    numeric
};

bool isDigit (char c)
{
    return c >= '0' && c <= '9';
}

bool isSlotKey (const char* key, char last)
{
    return std::strlen (key) == 3 && key[0] == 'm' && key[2] == last;
}

// The first match wins, so the order matters. A source row that has a value list must be caught
// before the d.values test, or it would be drawn as a plain list without the weighting toward 0.
Rule ruleFor (const Def& d)
{
    const char* key = d.key;
    for (const auto* kept : keptKeys)
        if (std::strcmp (key, kept) == 0)
            return Rule::keep;
    // Takes in the keys "s01" to "s16", while "cut" passes on because its second character is no
    // digit.
    if ((key[0] == 'a' || key[0] == 's' || key[0] == 'c') && isDigit (key[1]))
        return Rule::keep;
    if (isSlotKey (key, 's'))
        return Rule::modSource;
    if (std::strcmp (key, "g1s") == 0 || std::strncmp (key, "t1", 2) == 0 || std::strncmp (key, "t2", 2) == 0)
        return Rule::opSource;
    if (d.values != nullptr)
        return Rule::list;
    if (std::strcmp (key, "o1c") == 0 || std::strcmp (key, "o2c") == 0 || std::strcmp (key, "o3c") == 0)
        return Rule::coarse;
    if (std::strcmp (key, "o1f") == 0 || std::strcmp (key, "o2f") == 0 || std::strcmp (key, "o3f") == 0)
        return Rule::fine;
    if (isSlotKey (key, 'a'))
        return Rule::modAmount;
    return Rule::numeric;
}

const std::vector<Rule>& rules()
{
    static const std::vector<Rule> table = [] {
        std::vector<Rule> r;
        for (const auto& d : params())
            r.push_back (ruleFor (d));
        return r;
    }();
    return table;
}

/** Uniform integer in lo..hi. */
int between (juce::Random& random, int lo, int hi)
{
    // The + 1 makes hi reachable: 54..74 draws nextInt (21), which is 0..20. hi must not be below
    // lo.
    return lo + random.nextInt (hi - lo + 1);
}

// With amount 0.5 and chanceOfSource 0.4, half the draws keep the current source, 20 % pick an
// entry from 1..lastIndex and 30 % give 0, which is "Off" in matSource and opSource. lastIndex
// must be at least 1.
int randomSource (int current, double amount, double chanceOfSource, int lastIndex, juce::Random& random)
{
    if (random.nextFloat() >= amount)
        return current;
    if (random.nextFloat() < chanceOfSource)
        return between (random, 1, lastIndex);
    return 0;
}

int targetFor (Rule rule, const Def& d, juce::Random& random)
{
    switch (rule)
    {
        case Rule::coarse:
            return 64 + coarseOffsets[random.nextInt ((int) std::size (coarseOffsets))];
        case Rule::fine:
            return between (random, 54, 74);
        case Rule::modAmount:
            return between (random, 58, 198);
        case Rule::keep:
        case Rule::modSource:
        case Rule::opSource:
        case Rule::list:
        case Rule::numeric:
            break;
    }
    return between (random, lowOf (d), highOf (d));
}

void varyRows (Program& p, double amount, const std::bitset<numParams>& locked, juce::Random& random)
{
    const auto& defs = params();
    const auto& rule = rules();
    for (size_t i = 0; i < defs.size(); ++i)
    {
        // Skipped before any draw, so a lock also shifts which random numbers the later rows
        // receive: the same seed with other locks gives other values.
        if (locked.test (i))
            continue;
        const auto& d = defs[i];
        auto& v = p.values[i];
        const int lastIndex = d.values != nullptr ? (int) d.values->size() - 1 : 0;
        switch (rule[i])
        {
            case Rule::keep:
                break;
            case Rule::modSource:
                v = randomSource (v, amount, 0.4, lastIndex, random);
                break;
            case Rule::opSource:
                v = randomSource (v, amount, 0.25, lastIndex, random);
                break;
            case Rule::list:
                if (random.nextFloat() < amount)
                    v = random.nextInt (lastIndex + 1);
                break;
            case Rule::coarse:
            case Rule::fine:
            case Rule::modAmount:
            case Rule::numeric:
            {
                // From 40 toward a target of 100, amount 0.25 gives 40 + 60 * 0.25 = 55; amount
                // 1.0 lands on the target whatever the old value was.
                const int target = targetFor (rule[i], d, random);
                // Default rounding mode: to nearest, ties to even.
                v = (int) std::nearbyint (v + (target - v) * amount);
                break;
            }
        }
    }
}
} // namespace

Program randomize (const Program& base, float amount, juce::Random& random)
{
    return randomize (base, amount, SectionLocks(), random);
}

Program randomize (const Program& base, float amount, const SectionLocks& locks, juce::Random& random)
{
    Program p = base;
    const auto& defs = params();
    // varyRows indexes the values by catalogue row, so a shorter record is filled up with 0 first.
    p.values.resize (defs.size(), 0);
    // Not a number counts as no change at all.
    const double a = amount > 0.0f ? std::min ((double) amount, 1.0) : 0.0;
    const auto locked = locks.lockedRows();

    varyRows (p, a, locked, random);
    applyRepairs (p.values, locked, &random);

    // Rows under Rule::keep are clamped as well; a locked row stays as it was even if it lies
    // outside its range.
    for (size_t i = 0; i < defs.size(); ++i)
        if (! locked.test (i))
            p.values[i] = clampTo (defs[i], p.values[i]);

    p.name = "Rnd " + juce::String (random.nextInt (10000)).paddedLeft ('0', 4);
    return p;
}
} // namespace mm2
