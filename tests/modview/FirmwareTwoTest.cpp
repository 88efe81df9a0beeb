/*
 * Checks the conversion of parameter values between firmware 3 and firmware 2 in both directions,
 * and the separate question of whether a value has no counterpart on firmware 2.
 */
#include "modview/FirmwareTwo.h"

#include <gtest/gtest.h>

TEST (FirmwareTwoConversion, TableOfCases)
{
    struct Case
    {
        const char* key;
        int v3, v2;
    };
    const Case cases[] = {
        { "m1s", 35, 35 }, { "m1s", 36, 0 },  { "m0s", 40, 0 },  { "m4s", 41, 36 }, { "m1s", 44, 39 },
        { "g1s", 35, 35 }, { "t2b", 38, 0 },  { "m1d", 7, 7 },   { "m1d", 8, 0 },   { "m1d", 9, 8 },
        { "m2d", 27, 26 }, { "m1d", 30, 0 },  { "m1d", 35, 30 }, { "m1d", 40, 0 },  { "m1d", 44, 0 },
        { "knf", 45, 45 }, { "en3", 47, 0 },  { "knm", 59, 57 }, { "o1c", 88, 76 }, { "o2c", 40, 40 },
        { "fch", 1, 1 },   { "cut", 200, 200 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (mmod::toV2 (c.key, c.v3), c.v2) << c.key << " " << c.v3;

    EXPECT_EQ (mmod::toV3 ("m1s", 39), 44);
    EXPECT_EQ (mmod::toV3 ("m1d", 30), 35);
    EXPECT_EQ (mmod::toV3 ("m1d", 15), 16);
    EXPECT_EQ (mmod::toV3 ("knq", 57), 59);
    // The two directions need not mirror each other: "fch" 1 stays 1 in the table above, yet 1
    // comes back as 0.
    EXPECT_EQ (mmod::toV3 ("fch", 1), 0);
}

TEST (FirmwareTwoConversion, MissingEntries)
{
    // toV2 gives 0 for m1s 36, but 0 is also a real value, so this call tells the two apart.
    EXPECT_TRUE (mmod::missingOnV2 ("m1s", 36));
    EXPECT_TRUE (mmod::missingOnV2 ("m1d", 28));
    EXPECT_FALSE (mmod::missingOnV2 ("m1s", 0));
    EXPECT_FALSE (mmod::missingOnV2 ("m1d", 0));
    EXPECT_FALSE (mmod::missingOnV2 ("m1s", 43));
}
