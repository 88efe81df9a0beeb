#include "Randomizer.h"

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
    "cat", "knf", "knq", "knm", "en1", "en2", "en3", "en4", "mix", "bpm", "bdo",
    "bup", "aen", "ala", "aos", "ale", "ast", "agl", "asp", "asd", "asg", "osx",
    "e1x", "e2x", "e3x", "mrp", "kmi", "kky", "kce", "kot", "ksc", "fcv",
};

// Coarse-tune targets in semitones around the neutral 64: octaves and fifths, unison most often.
const int coarseOffsets[] = { -12, -12, -7, -5, 0, 0, 0, 7, 12 };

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

bool isDigit (char c) { return c >= '0' && c <= '9'; }

bool isSlotKey (const char* key, char last)
{
    return std::strlen (key) == 3 && key[0] == 'm' && key[2] == last;
}

Rule ruleFor (const Def& d)
{
    const char* key = d.key;
    for (const auto* kept : keptKeys)
        if (std::strcmp (key, kept) == 0)
            return Rule::keep;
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
    static const std::vector<Rule> table = []
    {
        std::vector<Rule> r;
        for (const auto& d : params())
            r.push_back (ruleFor (d));
        return r;
    }();
    return table;
}

struct Rows
{
    int mx[3], nze, cut, res, drv, ffm, e1a, e1d, e1s, e1r, xdf, xdl, xrl;
    int slotDest[12], slotAmount[12];
};

const Rows& rows()
{
    static const Rows r = []
    {
        Rows x {};
        x.mx[0] = indexOf ("mx1");
        x.mx[1] = indexOf ("mx2");
        x.mx[2] = indexOf ("mx3");
        x.nze = indexOf ("nze");
        x.cut = indexOf ("cut");
        x.res = indexOf ("res");
        x.drv = indexOf ("drv");
        x.ffm = indexOf ("ffm");
        x.e1a = indexOf ("e1a");
        x.e1d = indexOf ("e1d");
        x.e1s = indexOf ("e1s");
        x.e1r = indexOf ("e1r");
        x.xdf = indexOf ("xdf");
        x.xdl = indexOf ("xdl");
        x.xrl = indexOf ("xrl");
        const char slots[] = "1234567890ab";
        for (int s = 0; s < 12; ++s)
        {
            const char dest[] = { 'm', slots[s], 'd', 0 };
            const char amount[] = { 'm', slots[s], 'a', 0 };
            x.slotDest[s] = indexOf (dest);
            x.slotAmount[s] = indexOf (amount);
        }
        return x;
    }();
    return r;
}

/** Uniform integer in lo..hi. */
int between (juce::Random& random, int lo, int hi)
{
    return lo + random.nextInt (hi - lo + 1);
}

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
        case Rule::coarse: return 64 + coarseOffsets[random.nextInt ((int) std::size (coarseOffsets))];
        case Rule::fine: return between (random, 54, 74);
        case Rule::modAmount: return between (random, 58, 198);
        case Rule::keep:
        case Rule::modSource:
        case Rule::opSource:
        case Rule::list:
        case Rule::numeric: break;
    }
    return between (random, lowOf (d), highOf (d));
}

void varyRows (Program& p, double amount, juce::Random& random)
{
    const auto& defs = params();
    const auto& rule = rules();
    for (size_t i = 0; i < defs.size(); ++i)
    {
        const auto& d = defs[i];
        auto& v = p.values[i];
        const int lastIndex = d.values != nullptr ? (int) d.values->size() - 1 : 0;
        switch (rule[i])
        {
            case Rule::keep: break;
            case Rule::modSource: v = randomSource (v, amount, 0.4, lastIndex, random); break;
            case Rule::opSource: v = randomSource (v, amount, 0.25, lastIndex, random); break;
            case Rule::list:
                if (random.nextFloat() < amount)
                    v = random.nextInt (lastIndex + 1);
                break;
            case Rule::coarse:
            case Rule::fine:
            case Rule::modAmount:
            case Rule::numeric:
            {
                const int target = targetFor (rule[i], d, random);
                // Default rounding mode: to nearest, ties to even.
                v = (int) std::nearbyint (v + (target - v) * amount);
                break;
            }
        }
    }
}

void atMost (Program& p, int row, int limit) { p.values[(size_t) row] = std::min (p.values[(size_t) row], limit); }
void atLeast (Program& p, int row, int limit) { p.values[(size_t) row] = std::max (p.values[(size_t) row], limit); }

/** Keeps a result audible and tame: something loud enough, an open filter, no runaway levels. */
void repair (Program& p, juce::Random& random)
{
    const auto& r = rows();
    auto value = [&p] (int row) -> int& { return p.values[(size_t) row]; };

    int loudest = r.mx[0];
    for (int row : { r.mx[1], r.mx[2] })
        if (value (row) > value (loudest))
            loudest = row;
    if (value (loudest) <= 89)
        value (loudest) = between (random, 90, 127);

    atMost (p, r.nze, 80);
    atLeast (p, r.cut, 70);
    atMost (p, r.res, 105);
    atMost (p, r.drv, 100);
    atMost (p, r.ffm, 90);
    atMost (p, r.e1a, 90);
    atMost (p, r.e1r, 100);

    if (value (r.e1s) <= 29 && value (r.e1d) <= 29)
        value (r.e1d) = between (random, 30, 89);

    atMost (p, r.xdf, 100);
    atMost (p, r.xdl, 90);
    atMost (p, r.xrl, 90);

    // Pitch modulation beyond an octave either way sounds broken.
    for (int s = 0; s < 12; ++s)
    {
        const int dest = value (r.slotDest[s]);
        if (dest >= 1 && dest <= 4)
            value (r.slotAmount[s]) = juce::jlimit (116, 140, value (r.slotAmount[s]));
    }
}
} // namespace

Program randomize (const Program& base, float amount, juce::Random& random)
{
    Program p = base;
    const auto& defs = params();
    p.values.resize (defs.size(), 0);

    varyRows (p, (double) amount, random);
    repair (p, random);

    for (size_t i = 0; i < defs.size(); ++i)
        p.values[i] = clampTo (defs[i], p.values[i]);

    p.name = "Rnd " + juce::String (random.nextInt (10000)).paddedLeft ('0', 4);
    return p;
}
} // namespace mm2
