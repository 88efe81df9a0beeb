#include "BankTwins.h"

#include "../synth/SameSound.h"

#include <map>

namespace librarian
{
Twins findTwins (const Library& library)
{
    Twins twins;
    struct Where
    {
        int bank, index;
    };
    std::vector<mm2::DumpRef> dumps;
    std::vector<Where> where;
    for (int b = 0; b < Library::numBanks; ++b)
    {
        const auto& programs = library.banks[(size_t) b].programs;
        for (auto* marks :
             { &twins.twin[(size_t) b], &twins.laterCopy[(size_t) b], &twins.sameNameOtherSound[(size_t) b] })
            marks->assign (programs.size(), 0);
        for (size_t i = 0; i < programs.size(); ++i)
        {
            dumps.push_back ({ programs[i].bytes(), programs[i].size() });
            where.push_back ({ b, (int) i });
        }
    }

    // Each program's group (-1: none), so that names can be compared by sound below.
    std::vector<int> groupOf (dumps.size(), -1);
    const auto groups = mm2::duplicateGroups (dumps);
    for (size_t g = 0; g < groups.size(); ++g)
    {
        std::array<bool, Library::numBanks> seenInBank {};
        for (auto d : groups[g])
        {
            const auto& w = where[(size_t) d];
            groupOf[(size_t) d] = (int) g;
            twins.twin[(size_t) w.bank][(size_t) w.index] = 1;
            // Indices ascend, so the first met in a bank is its first copy there.
            if (seenInBank[(size_t) w.bank])
                twins.laterCopy[(size_t) w.bank][(size_t) w.index] = 1;
            seenInBank[(size_t) w.bank] = true;
        }
    }

    // A program with no twin is a sound of its own: it gets a group number of its own.
    auto next = (int) groups.size();
    for (auto& g : groupOf)
        if (g < 0)
            g = next++;

    std::map<juce::String, std::vector<size_t>> byName;
    for (size_t d = 0; d < dumps.size(); ++d)
    {
        const auto& w = where[d];
        byName[library.banks[(size_t) w.bank].programs[(size_t) w.index].name()].push_back (d);
    }
    for (const auto& entry : byName)
    {
        const auto& members = entry.second;
        if (members.size() < 2)
            continue;
        for (auto d : members)
            for (auto other : members)
                if (groupOf[other] != groupOf[d])
                {
                    const auto& w = where[d];
                    twins.sameNameOtherSound[(size_t) w.bank][(size_t) w.index] = 1;
                    break;
                }
    }
    return twins;
}
} // namespace librarian
