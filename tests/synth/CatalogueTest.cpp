#include "synth/Catalogue.h"
#include "synth/Program.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace mm2;

TEST (Catalogue, HasTheRowsInOrderWithUniqueKeys)
{
    const auto& defs = params();
    ASSERT_EQ ((int) defs.size(), 176);
    EXPECT_STREQ (defs.front().key, "cat");
    EXPECT_STREQ (defs.back().key, "fcv");
    std::set<std::string> keys;
    for (const auto& d : defs)
        EXPECT_TRUE (keys.insert (d.key).second) << d.key;
}
