/*
 * Runs a three-way list merge over a table of cases in which two writers start from one base list
 * and each changes it. Lists are written as strings with one letter per item, which keeps a case
 * on one line. The table fixes both what survives and the order in which the two writers'
 * additions end up.
 */
#include "store/ListMerge.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::vector<char> list (const std::string& s)
{
    return { s.begin(), s.end() };
}

// A rename is one letter swapped for another, so the merge sees it as a removal and an addition at
// one place.
struct MergeCase
{
    const char* what;
    std::string base, mine, theirs, expected;
};

// In the last case mine puts D for c, d and e, while theirs drops a and turns e into E. Items b
// and f survive, E comes before D and T before M, which gives bEDfTM.
const MergeCase mergeCases[] = {
    { "only theirs changed", "abc", "abc", "abcX", "abcX" },
    { "only mine changed", "abc", "abXc", "abc", "abXc" },
    { "both made the same change", "abc", "ab", "ab", "ab" },
    { "both appended", "abc", "abcM", "abcT", "abcTM" },
    { "both inserted at one place", "abc", "aMbc", "aTbc", "aTMbc" },
    { "mine removed the first, theirs appended", "abc", "bc", "abcT", "bcT" },
    { "mine cleared, theirs appended", "abc", "", "abcT", "T" },
    { "mine appended, theirs cleared", "abc", "abcM", "", "M" },
    { "mine renamed one, theirs removed another", "abcd", "abCd", "bcd", "bCd" },
    { "mine sorted, theirs appended", "cab", "abc", "cabT", "abcT" },
    { "mine removed the last, theirs appended", "abc", "ab", "abcT", "abT" },
    // Overlapping edits: theirs stands, mine's additions follow, nothing disappears.
    { "both renamed the same one", "abc", "aMc", "aTc", "aTMc" },
    { "mine removed what theirs renamed", "abc", "ac", "aTc", "aTc" },
    { "theirs removed what mine renamed", "abc", "aMc", "ac", "aMc" },
    { "both removed the same one", "abcd", "acd", "acd", "acd" },
    // What two processes editing one bank do: neither writer's removal comes back, no change is doubled.
    { "theirs removed one and appended, mine renamed a later one", "abcd", "abCd", "acdT", "aCdT" },
    { "mine removed one and appended, theirs renamed a later one", "abcd", "acdM", "abTd", "aTdM" },
    { "both removed one, renamed another and appended", "abcdef", "abDfM", "bcdEfT", "bEDfTM" },
};

class ListMergeCases : public ::testing::TestWithParam<MergeCase>
{};
} // namespace

TEST_P (ListMergeCases, AppliesMineToTheirs)
{
    const auto& c = GetParam();
    const auto merged =
        listmerge::threeWay (list (c.base), list (c.mine), list (c.theirs), [] (char a, char b) { return a == b; });
    EXPECT_EQ (std::string (merged.begin(), merged.end()), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P (ListMerge, ListMergeCases, ::testing::ValuesIn (mergeCases));
