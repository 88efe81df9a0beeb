/*
 * Saves programs to files in either dump layout, loads them back and checks what each layout
 * loses. Loading takes a file with exactly one valid dump; anything else must return false and
 * leave the program passed in as it was. sample() supplies values that tell the layouts apart,
 * marker() a program whose survival can be recognised.
 */
#include "synth/Catalogue.h"
#include "synth/ProgramFile.h"

#include <gtest/gtest.h>

using namespace mm2;

namespace
{
Program sample()
{
    auto p = scratchProgram();
    p.name = "Bass 7";
    p.set ("cut", 200);
    p.set ("m2s", 44);
    // Step modifiers exist only in the firmware-3 layout, and the response set next only in the
    // firmware-2 one.
    p.set ("s03", 2);
    p.set ("fcv", 1);
    return p;
}

Program marker()
{
    auto p = scratchProgram();
    p.name = "Marker";
    p.set ("res", 99);
    return p;
}
} // namespace

TEST (ProgramFile, SavesEitherLayoutWithoutPartAndLoadsItBack)
{
    juce::TemporaryFile temp (programFileSuffix);
    const auto& file = temp.getFile();

    ASSERT_TRUE (saveProgramFile (file, sample(), 3));
    // The size shows which layout was written: 216 bytes for firmware 3, 176 for firmware 2.
    EXPECT_EQ (file.getSize(), 216);
    Program loaded;
    ASSERT_TRUE (loadProgramFile (file, loaded));
    EXPECT_EQ (loaded.name, "Bass 7");
    EXPECT_EQ (loaded.get ("cut"), 200);
    EXPECT_EQ (loaded.get ("s03"), 2);
    EXPECT_EQ (loaded.get ("fcv"), 3); // not in this layout: the initial program's response

    ASSERT_TRUE (saveProgramFile (file, sample(), 2));
    EXPECT_EQ (file.getSize(), 176);
    // Loads into the program already filled above, so the response must change from 3 to 1 and the
    // step from 2 to 1.
    ASSERT_TRUE (loadProgramFile (file, loaded));
    EXPECT_EQ (loaded.name, "Bass 7");
    EXPECT_EQ (loaded.get ("cut"), 200);
    EXPECT_EQ (loaded.get ("fcv"), 1);
    EXPECT_EQ (loaded.get ("s03"), 1); // firmware 2 has no step modifiers

    for (int firmware : { 2, 3 })
        EXPECT_EQ (programFileBytes (sample(), firmware)[6], 3) << firmware;
}

TEST (ProgramFile, RefusesAnythingButOneDump)
{
    EXPECT_STREQ (programFileRefusal, "Error loading file: not a MicroMonsta 2 program");

    const auto dump = sample().toSysEx (-1);
    juce::MemoryBlock twoDumps (dump.data(), dump.size());
    twoDumps.append (dump.data(), dump.size());
    auto badHeader = dump;
    badHeader[4] = 0x4E;

    juce::TemporaryFile temp (programFileSuffix);
    const auto& file = temp.getFile();
    // In order: an empty file, a dump cut short, two valid dumps in a row and a dump with one
    // wrong header byte.
    const std::vector<juce::MemoryBlock> contents {
        {},
        juce::MemoryBlock (dump.data(), 100),
        twoDumps,
        juce::MemoryBlock (badHeader.data(), badHeader.size()),
    };
    for (const auto& bytes : contents)
    {
        ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
        auto p = marker();
        EXPECT_FALSE (loadProgramFile (file, p)) << bytes.getSize();
        EXPECT_EQ (p.name, "Marker");
        EXPECT_EQ (p.values, marker().values);
    }

    auto p = marker();
    EXPECT_FALSE (loadProgramFile (file.getSiblingFile ("missing.MM2-PGM.syx"), p));
    EXPECT_FALSE (loadProgramFile (file.getParentDirectory(), p));
    // A null pointer is refused even with the size of a complete dump.
    EXPECT_FALSE (programFromFileBytes (nullptr, 216, p));
    EXPECT_EQ (p.name, "Marker");
}
