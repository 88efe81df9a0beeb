#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

/** Three-way merge of ordered lists: the changes one writer made to a common starting list (`base` to
    `mine`) are applied to what another writer made of it (`theirs`). Edits that touch different stretches
    of the list both take effect; two additions at the same place are both kept (theirs first). Where the
    stretches overlap, the stretch is merged element by element: an element of the base stays only if
    neither writer removed it (a changed element counts as removed and added), and what either added is
    kept at its place, theirs first. Nothing either writer added is lost, and a removal is never undone
    by the other writer's unrelated edits. */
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

/** For each element of `base[b0, b1)`, the index in `other[o0, o1)` it is matched to by a longest common
    subsequence, or -1 where the other list no longer holds it. Empty when the stretch is too large to
    align (the table would not fit in a sensible amount of memory). */
template <typename T, typename Same>
std::vector<std::ptrdiff_t> alignment (const std::vector<T>& base, size_t b0, size_t b1, const std::vector<T>& other,
                                       size_t o0, size_t o1, Same same)
{
    const size_t n = b1 - b0, m = o1 - o0;
    constexpr size_t maxCells = size_t { 4 } * 1024 * 1024;
    if ((n + 1) * (m + 1) > maxCells)
        return {};
    // lengths[i][j]: the longest common subsequence of base[b0 + i ...] and other[o0 + j ...].
    std::vector<unsigned> lengths ((n + 1) * (m + 1), 0u);
    const auto at = [m] (size_t i, size_t j) { return i * (m + 1) + j; };
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            lengths[at (i, j)] = same (base[b0 + i], other[o0 + j])
                ? lengths[at (i + 1, j + 1)] + 1
                : std::max (lengths[at (i + 1, j)], lengths[at (i, j + 1)]);
    std::vector<std::ptrdiff_t> matched (n, -1);
    for (size_t i = 0, j = 0; i < n && j < m;)
    {
        if (same (base[b0 + i], other[o0 + j]) && lengths[at (i, j)] == lengths[at (i + 1, j + 1)] + 1)
            matched[i++] = (std::ptrdiff_t) (o0 + j++);
        else if (lengths[at (i + 1, j)] >= lengths[at (i, j + 1)])
            ++i;
        else
            ++j;
    }
    return matched;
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
    const auto copy = [&out] (const std::vector<T>& from, size_t a, size_t b) {
        out.insert (out.end(), from.begin() + (std::ptrdiff_t) a, from.begin() + (std::ptrdiff_t) b);
    };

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

    // Overlapping stretches [a, e) of the base, merged element by element.
    const size_t a = std::min (m.from, t.from), e = std::max (m.to, t.to), tail = base.size() - e;
    const size_t mineEnd = mine.size() - tail, theirsEnd = theirs.size() - tail;
    const auto inMine = alignment (base, a, e, mine, a, mineEnd, same);
    const auto inTheirs = alignment (base, a, e, theirs, a, theirsEnd, same);
    copy (base, 0, a);
    if (e > a && (inMine.empty() || inTheirs.empty()))
    {
        // Too large to align: theirs stands, and whatever mine added there that theirs lacks follows it.
        copy (theirs, a, theirsEnd);
        std::vector<bool> used (theirsEnd - a, false);
        for (size_t i = a; i < mineEnd; ++i)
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

    // Walk the base stretch; before each base element (and after the last) come what each writer added
    // there, theirs first.
    size_t nextMine = a, nextTheirs = a;
    for (size_t i = a; i <= e; ++i)
    {
        const auto mineAt = i < e ? inMine[i - a] : -1, theirsAt = i < e ? inTheirs[i - a] : -1;
        const size_t theirsStop = i < e ? (theirsAt >= 0 ? (size_t) theirsAt : nextTheirs) : theirsEnd;
        const size_t mineStop = i < e ? (mineAt >= 0 ? (size_t) mineAt : nextMine) : mineEnd;
        copy (theirs, nextTheirs, theirsStop);
        copy (mine, nextMine, mineStop);
        nextTheirs = theirsAt >= 0 ? (size_t) theirsAt + 1 : theirsStop;
        nextMine = mineAt >= 0 ? (size_t) mineAt + 1 : mineStop;
        if (mineAt >= 0 && theirsAt >= 0)
            out.push_back (base[i]);
    }
    copy (base, e, base.size());
    return out;
}
} // namespace listmerge
