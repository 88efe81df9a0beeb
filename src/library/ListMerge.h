#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

/** Three-way merge of ordered lists: the changes one writer made to a common starting list (`base` to
    `mine`) are applied to what another writer made of it (`theirs`). Edits that touch different stretches
    of the list both take effect; two additions at the same place are both kept (theirs first). Where the
    stretches overlap, nothing is lost: theirs stands, and whatever mine added there that theirs lacks
    follows it, so a removal of mine in that stretch may be undone but no element disappears. */
namespace listmerge
{
/** The stretch `[from, to)` of the base replaced by `[from, newTo)` of the other list: common start and
    end trimmed, the end never overlapping the start. */
struct Edit
{
    size_t from = 0, to = 0, newTo = 0;
    bool isInsertion() const { return from == to; }
};

template <typename T, typename Same>
Edit editBetween (const std::vector<T>& base, const std::vector<T>& other, Same same)
{
    const size_t n = base.size(), m = other.size();
    size_t p = 0;
    while (p < n && p < m && same (base[p], other[p]))
        ++p;
    size_t s = 0;
    while (s < n - p && s < m - p && same (base[n - 1 - s], other[m - 1 - s]))
        ++s;
    return { p, n - s, m - s };
}

template <typename T, typename Same>
bool sameLists (const std::vector<T>& a, const std::vector<T>& b, Same same)
{
    return a.size() == b.size() && std::equal (a.begin(), a.end(), b.begin(), same);
}

template <typename T, typename Same>
std::vector<T> threeWay (const std::vector<T>& base, const std::vector<T>& mine, const std::vector<T>& theirs,
                         Same same)
{
    if (sameLists (mine, base, same))
        return theirs;
    if (sameLists (theirs, base, same) || sameLists (mine, theirs, same))
        return mine;

    const auto m = editBetween (base, mine, same);
    const auto t = editBetween (base, theirs, same);
    std::vector<T> out;
    out.reserve (mine.size() + theirs.size());
    const auto copy = [&out] (const std::vector<T>& from, size_t a, size_t b)
    { out.insert (out.end(), from.begin() + (std::ptrdiff_t) a, from.begin() + (std::ptrdiff_t) b); };

    // Two additions at one place meet the first test, so theirs come first.
    const bool theirsFirst = t.to <= m.from;
    const bool mineFirst = m.to <= t.from;
    if (theirsFirst || mineFirst)
    {
        const auto& first = theirsFirst ? t : m;
        const auto& second = theirsFirst ? m : t;
        const auto& firstList = theirsFirst ? theirs : mine;
        const auto& secondList = theirsFirst ? mine : theirs;
        copy (base, 0, first.from);
        copy (firstList, first.from, first.newTo);
        copy (base, first.to, second.from);
        copy (secondList, second.from, second.newTo);
        copy (base, second.to, base.size());
        return out;
    }

    // Overlapping stretches [a, e) of the base: theirs' version, then what only mine added there.
    const size_t a = std::min (m.from, t.from), e = std::max (m.to, t.to), tail = base.size() - e;
    copy (base, 0, a);
    const size_t theirsEnd = theirs.size() - tail;
    copy (theirs, a, theirsEnd);
    std::vector<bool> used (theirsEnd - a, false);
    for (size_t i = a; i < mine.size() - tail; ++i)
    {
        bool found = false;
        for (size_t j = a; j < theirsEnd && ! found; ++j)
            if (! used[j - a] && same (mine[i], theirs[j]))
                used[j - a] = found = true;
        if (! found)
            out.push_back (mine[i]);
    }
    copy (base, e, base.size());
    return out;
}
} // namespace listmerge
