/*
 * Checks the initial program from two sides: its values against the parameter defaults plus a list
 * of exceptions, and its origin in the built-in firmware-2 dump. Decoding that dump must give
 * initialProgram(), encoding must give the same bytes back, and scratchProgram() must start out
 * equal to it.
 */
#include "synth/Catalogue.h"
#include "synth/Firmware2.h"
#include "synth/Program.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace mm2;

TEST (InitialProgram, IsTheDefaultsWithTheSynthesizersInitSettings)
{
    const std::map<std::string, int> differences {
        { "mix", 67 }, { "o2f", 59 }, { "o3a", 10 },  { "o3c", 52 }, { "e2a", 42 }, { "e2d", 64 }, { "e2s", 32 },
        { "e2r", 32 }, { "e3a", 42 }, { "e3d", 64 },  { "e3s", 32 }, { "e3r", 32 }, { "l1m", 3 },  { "l1s", 64 },
        { "m1s", 21 }, { "m1d", 1 },  { "m1a", 136 }, { "xdf", 48 }, { "xrt", 42 }, { "xrm", 42 }, { "xdt", 84 },
        { "asp", 7 },  { "fty", 3 },  { "xdm", 3 },   { "fcv", 3 },
    };
    const auto& init = initialProgram();
    EXPECT_EQ (init.name, "INIT");
    ASSERT_EQ (init.values.size(), params().size());
    for (size_t i = 0; i < params().size(); ++i)
    {
        const auto& d = params()[i];
        const auto it = differences.find (d.key);
        // A default is limited to its row's range first, as decoded values are.
        const auto expected = it != differences.end() ? it->second : clampTo (d, d.defaultValue);
        EXPECT_EQ (init.values[i], expected) << d.key;
    }
}

TEST (InitialProgram, IsDecodedFromTheBuiltInDumpAndEncodesBackToIt)
{
    const auto& bytes = initProgramV2();
    ASSERT_EQ (bytes.size(), 176u);
    Program decoded;
    // Sets a response other than the expected 3, so the comparison shows that decoding replaces
    // it.
    decoded.set ("fcv", 1);
    ASSERT_TRUE (decoded.fromSysEx (bytes.data(), (int) bytes.size()));
    EXPECT_EQ (decoded.values, initialProgram().values);
    // Part -1 writes 3 as the part byte, which the built-in dump must carry too.
    EXPECT_EQ (initialProgram().toSysExV2 (-1), bytes);

    const auto scratch = scratchProgram();
    EXPECT_EQ (scratch.values, initialProgram().values);
    EXPECT_EQ (scratch.name, "INIT");
}
