/*
 * Holds an ordered table of musical limits and pushes program values back inside them. The keys
 * are resolved to catalogue rows once; applying the table then walks it, skips a limit that is
 * already met, and otherwise picks one row and overwrites it. Values change in place, so a later
 * repair sees what the earlier ones wrote. When two end programs are given, they decide which
 * repairs may run.
 */
#include "MusicalRepairs.h"

#include <algorithm>
#include <cstdlib>

namespace mm2
{
namespace
{
using Kind = Repair::Kind;

struct RepairKeys
{
    Kind kind;
    // Entries left out of an initialiser are null and become row -1. With two keys the order
    // matters: the second names the row that gets changed, the first is only tested.
    const char* keys[3];
    // For pitchAmount this is a distance from the neutral amount, for the other kinds a stored
    // value.
    int limit;
};

const RepairKeys repairKeys[] = {
    { Kind::loudest, { "mx1", "mx2", "mx3" }, 90 },
    { Kind::atMost, { "nze" }, 80 },
    { Kind::atLeast, { "cut" }, 70 },
    { Kind::atMost, { "res" }, 105 },
    { Kind::atMost, { "drv" }, 100 },
    { Kind::atMost, { "ffm" }, 90 },
    { Kind::atMost, { "e1a" }, 90 },
    { Kind::atMost, { "e1r" }, 100 },
    { Kind::decayOrSustain, { "e1s", "e1d" }, 30 },
    { Kind::atMost, { "xdf" }, 100 },
    { Kind::atMost, { "xdl" }, 90 },
    { Kind::atMost, { "xrl" }, 90 },
    // Pitch modulation beyond an octave either way sounds broken.
    { Kind::pitchAmount, { "m1d", "m1a" }, 12 },
    { Kind::pitchAmount, { "m2d", "m2a" }, 12 },
    { Kind::pitchAmount, { "m3d", "m3a" }, 12 },
    { Kind::pitchAmount, { "m4d", "m4a" }, 12 },
    { Kind::pitchAmount, { "m5d", "m5a" }, 12 },
    { Kind::pitchAmount, { "m6d", "m6a" }, 12 },
    { Kind::pitchAmount, { "m7d", "m7a" }, 12 },
    { Kind::pitchAmount, { "m8d", "m8a" }, 12 },
    { Kind::pitchAmount, { "m9d", "m9a" }, 12 },
    { Kind::pitchAmount, { "m0d", "m0a" }, 12 },
    { Kind::pitchAmount, { "mad", "maa" }, 12 },
    { Kind::pitchAmount, { "mbd", "mba" }, 12 },
};

// With a limit of 12 the pitch amounts allowed around it are 116 to 140.
constexpr int neutralAmount = 128;
constexpr int loudestTop = 127;
constexpr int decayTop = 89;

/** "Pitch", "Tune 1", "Tune 2", "Tune 3". */
bool isPitch (int destination)
{
    return destination >= 1 && destination <= 4;
}

// Both ends can come out: nextInt (n) gives 0 to n - 1, hence the + 1. `hi` must not be below
// `lo`.
int between (juce::Random& random, int lo, int hi)
{
    return lo + random.nextInt (hi - lo + 1);
}

bool has (const std::vector<int>& values, int row)
{
    return row >= 0 && (size_t) row < values.size();
}

// Indexes without a bounds check, so hasRows must have passed first. Values 40, 60, 60 give the
// second row.
int loudestRow (const Repair& r, const std::vector<int>& values)
{
    int loudest = r.rows[0];
    for (int row : { r.rows[1], r.rows[2] })
        if (values[(size_t) row] > values[(size_t) loudest]) // on equal values the earlier row
            loudest = row;
    return loudest;
}

// The kind decides how many entries of `rows` are in use; the rest are -1 and must not be tested.
bool hasRows (const Repair& r, const std::vector<int>& values)
{
    const int count = r.kind == Kind::loudest ? 3 : (r.kind == Kind::atMost || r.kind == Kind::atLeast ? 1 : 2);
    for (int k = 0; k < count; ++k)
        if (! has (values, r.rows[k]))
            return false;
    return true;
}

/** Between two programs that both have a loud oscillator: the loudest of the rows that one of them holds
    at the limit or more, so that raising it keeps it between the two. */
int loudestReaching (const Repair& r, const std::vector<int>& values, const std::vector<int>& a,
                     const std::vector<int>& b)
{
    int loudest = -1;
    for (int row : r.rows)
    {
        const auto i = (size_t) row;
        // With limit 90, a row held at 100 and 20 qualifies, while one held at 50 and 60 does not,
        // since 90 would lie above both.
        if (std::max (a[i], b[i]) < r.limit)
            continue;
        if (loudest < 0 || values[i] > values[(size_t) loudest])
            loudest = row;
    }
    return loudest;
}

/** The row a repair would change in `values`. */
int changedRow (const Repair& r, const std::vector<int>& values)
{
    switch (r.kind)
    {
        case Kind::loudest:
            return loudestRow (r, values);
        case Kind::atMost:
        case Kind::atLeast:
            return r.rows[0];
        case Kind::decayOrSustain:
        case Kind::pitchAmount:
            // The sustain or the destination in rows[0] stays as it is; only the decay or the
            // amount moves.
            return r.rows[1];
    }
    return r.rows[0];
}
} // namespace

const std::vector<Repair>& repairs()
{
    static const std::vector<Repair> table = [] {
        std::vector<Repair> list;
        for (const auto& k : repairKeys)
        {
            Repair r { k.kind, { -1, -1, -1 }, k.limit };
            for (int i = 0; i < 3; ++i)
                r.rows[i] = k.keys[i] != nullptr ? indexOf (k.keys[i]) : -1;
            list.push_back (r);
        }
        return list;
    }();
    return table;
}

bool satisfies (const Repair& r, const std::vector<int>& values)
{
    // Guards the unchecked reads below, and also makes applyRepairs skip a repair whose rows are
    // missing.
    if (! hasRows (r, values))
        return true;
    auto value = [&values] (int row) { return values[(size_t) row]; };
    switch (r.kind)
    {
        case Kind::loudest:
            return value (loudestRow (r, values)) >= r.limit;
        case Kind::atMost:
            return value (r.rows[0]) <= r.limit;
        case Kind::atLeast:
            return value (r.rows[0]) >= r.limit;
        case Kind::decayOrSustain:
            return value (r.rows[0]) >= r.limit || value (r.rows[1]) >= r.limit;
        case Kind::pitchAmount:
            // An amount of 116 is 12 away and passes, 115 is 13 away and fails; with a destination
            // outside 1 to 4 the amount is not looked at.
            return ! isPitch (value (r.rows[0])) || std::abs (value (r.rows[1]) - neutralAmount) <= r.limit;
    }
    return true;
}

void applyRepairs (std::vector<int>& values, const std::bitset<numParams>& locked, juce::Random* random,
                   const std::vector<int>* endA, const std::vector<int>* endB)
{
    // The size test keeps row lookups in both ends within bounds. If an end is missing or shorter
    // than `values`, the repairs run as if no ends were given.
    const bool blending =
        endA != nullptr && endB != nullptr && endA->size() >= values.size() && endB->size() >= values.size();
    for (const auto& r : repairs())
    {
        if (satisfies (r, values))
            continue;
        if (blending && (! satisfies (r, *endA) || ! satisfies (r, *endB)))
            continue;
        const auto row =
            blending && r.kind == Kind::loudest ? loudestReaching (r, values, *endA, *endB) : changedRow (r, values);
        // The -1 test has to come before the cast to size_t. A locked row leaves its limit unmet:
        // no other oscillator is raised in place of a locked loudest one.
        if (row < 0 || locked.test ((size_t) row))
            continue;
        auto& v = values[(size_t) row];
        switch (r.kind)
        {
            case Kind::loudest:
                v = random != nullptr ? between (*random, r.limit, loudestTop) : r.limit;
                break;
            case Kind::atMost:
            case Kind::atLeast:
                v = r.limit;
                break;
            case Kind::decayOrSustain:
                v = random != nullptr ? between (*random, r.limit, decayTop) : r.limit;
                break;
            case Kind::pitchAmount:
                // Clamping keeps the direction of the modulation: 200 becomes 140 and 60 becomes
                // 116.
                v = std::clamp (v, neutralAmount - r.limit, neutralAmount + r.limit);
                break;
        }
    }
}
} // namespace mm2
