/*
 * Checks the conversion between 176-byte program dumps and their editable text, in both
 * directions. Dumps from fixture files are worded by dumpToText and read back by textToDump, and
 * the bytes must match exactly. Hand-written texts go through the same reader to pin its grammar,
 * its defaults for missing keys and the line and message of its errors. The helpers report
 * failures with EXPECT, so a test goes on after a failed conversion and then compares what it got.
 */
#include "synth/DisplayText.h"
#include "synth/Dump.h"
#include "synth/DumpLayout.h"
#include "synth/Firmware2.h"
#include "synth/ProgramText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mm2;

namespace
{
using Bytes = std::vector<uint8_t>;

/** The dumps of a recorded file, as the librarian's reader finds them (back to back, 176 bytes each). */
std::vector<Bytes> fixtureDumps (const char* name)
{
    juce::MemoryBlock block;
    juce::File (KORVID_FIXTURES_DIR).getChildFile (name).loadFileAsData (block);
    const auto* data = static_cast<const uint8_t*> (block.getData());
    std::vector<Bytes> dumps;
    // A tail shorter than one dump is dropped: 400 bytes give two dumps and leave 48 unread.
    for (size_t at = 0; at + dump::sizeV2 <= block.getSize(); at += dump::sizeV2)
        dumps.emplace_back (data + at, data + at + dump::sizeV2);
    return dumps;
}

juce::String textOf (const Bytes& dump)
{
    juce::String text, error;
    EXPECT_TRUE (dumpToText (dump.data(), (int) dump.size(), text, error)) << error;
    return text;
}

bool read (const std::string& text, ReadText& out, TextError& error)
{
    return textToDump (text.data(), text.size(), out, error);
}

Bytes readBack (const juce::String& text)
{
    ReadText out;
    TextError error;
    const auto utf8 = text.toStdString();
    // ASSERT macros need a function that returns void, so this uses EXPECT and hands back whatever
    // dump the reader left.
    EXPECT_TRUE (read (utf8, out, error)) << error.line << ": " << error.message;
    return out.dump;
}

const std::string header = "format = mm2-program 1\nlayout = firmware-3\n";
} // namespace

TEST (ProgramText, EveryRecordedAndGeneratedProgramComesBackByteForByteInBothLayouts)
{
    std::vector<Bytes> dumps;
    for (const auto* file : { "bank-151-fw2.syx", "generated-10-fw2.syx", "init-fw2.syx" })
        for (auto& d : fixtureDumps (file))
            dumps.push_back (d);
    // 151 recorded, 10 generated and 1 initial program; a missing or shortened fixture stops the
    // test here instead of leaving it fewer dumps to check.
    ASSERT_EQ (dumps.size(), 162u);
    const auto init = initialProgram().toSysEx (-1);
    dumps.emplace_back (init.begin(), init.end());

    for (size_t k = 0; k < dumps.size(); ++k)
    {
        const auto v3 = dumpInLayout (dumps[k].data(), (int) dumps[k].size(), 3);
        const auto v2 = dumpInLayout (dumps[k].data(), (int) dumps[k].size(), 2);
        // The cast gives the list one element type: dumps[k] is not const while v3 and v2 are, so
        // their pointers would otherwise differ in type.
        for (const Bytes* d : { (const Bytes*) &dumps[k], &v3, &v2 })
        {
            const auto text = textOf (*d);
            EXPECT_EQ (readBack (text), *d) << "dump " << k << "\n" << text;
        }
    }
}

TEST (ProgramText, InitialProgramReadsAsTheEditorShowsIt)
{
    const auto text = programToText (initialProgram(), 3);
    const auto lines = juce::StringArray::fromLines (text);
    // A line matches when it is equal or goes on with a space, which lets a trailing comment
    // follow yet keeps "bpm = 120" from matching "bpm = 1200".
    const auto hasLine = [&lines] (const juce::String& wanted) {
        for (const auto& l : lines)
            if (l == wanted || l.startsWith (wanted + " "))
                return true;
        return false;
    };
    for (const auto* line :
         { "name = \"INIT\"", "category = \"User1\"", "layout = firmware-3", "part = none", "bpm = 120", "o2f = -5",
           "o3a = \"Square to Pulse\"", "o3c = -12", "m1s = \"LFO1*Wheel\"", "m1a = 8", "xdt = \"84\"",
           "asp = \"1/16\"", "fty = \"Lowpass 4\"", "xdm = \"Modulated 1\"", "drv = \"Off\"", "ale = 16", "kky = \"C\"",
           "byte58 = 0x00", "byte7 = 0x30" })
        EXPECT_TRUE (hasLine (line)) << line << "\n" << text;
    EXPECT_TRUE (text.contains ("# Filter algorithm"));
    EXPECT_FALSE (text.contains ("fcv =")) << "the firmware-3 layout has no place for the firmware-2 response";
    EXPECT_TRUE (programToText (initialProgram(), 2).contains ("fcv = \"Mean\""));
}

TEST (ProgramText, ReadsKeysInAnyOrderAndKeepsTheInitialProgramForMissingOnes)
{
    ReadText out;
    TextError error;
    // The # in C# and in Dorian #4 belongs to the value, while one followed by a space starts a
    // comment. Values with spaces may stand without quotes, and category fills the row cat.
    ASSERT_TRUE (read (header
                           + "kky = C#   # a comment\ncut = 100\nname = \"Waxxy\"\nksc = Dorian #4\n"
                             "category = \"Pad\"\nfen = -24\n\n# the end\n",
                       out, error))
        << error.message;
    // Rows hold stored numbers, not shown ones: fen is stored 128 higher than it reads, so -24
    // becomes 104. Comparing all rows also shows that the keys left out kept their initial values.
    auto expected = initialProgram();
    expected.name = "Waxxy";
    expected.set ("kky", 1);
    expected.set ("cut", 100);
    expected.set ("ksc", 17);
    expected.set ("cat", 2);
    expected.set ("fen", 104);
    EXPECT_EQ (out.program.name, expected.name);
    EXPECT_EQ (out.program.values, expected.values);
}

TEST (ProgramText, StoredNumbersKeepValuesNoRowCanShow)
{
    auto dump = fixtureDumps ("init-fw2.syx")[0];
    dump[56] = 0x7F; // fkb, range 0..100
    dump[151] = 9; // firmware-2 filter response beyond "Mean"
    dump[129] = 0x55; // an unused byte
    dump[8] = '{'; // a name character the synthesizer cannot show
    dump[14] = 0; // a zero byte in the name field
    const auto text = textOf (dump);
    EXPECT_TRUE (text.contains ("fkb = raw 127 ")) << text;
    EXPECT_TRUE (text.contains ("fcv = raw 9 ")) << text;
    EXPECT_TRUE (text.contains ("byte129 = 0x55 ")) << text;
    EXPECT_TRUE (text.contains ("name-bytes = 7B 4E 49 54 20 20 00 20")) << text;
    EXPECT_EQ (readBack (text), dump);

    // Firmware 2 applies drive modulation at drive 0; the decoder sets drive 1, the text keeps the 0.
    auto drive = fixtureDumps ("init-fw2.syx")[0];
    drive[83] = 3;
    drive[84] = 15;
    drive[85] = 1;
    drive[86] = 72;
    drive[58] = 0;
    const auto driveText = textOf (drive);
    EXPECT_TRUE (driveText.contains ("drv = raw 0 ")) << driveText;
    EXPECT_EQ (readBack (driveText), drive);
}

TEST (ProgramText, BadTextsAreRefusedWithTheirLineAndLoadNothing)
{
    const std::string tenMegabytes (10 * 1024 * 1024, 'a');
    std::string garbage = header;
    for (int k = 0; k < 64; ++k)
        garbage += (char) (k * 37 + 1);
    const struct
    {
        const char* what;
        std::string text;
        int line;
        const char* message;
    } cases[] = {
        { "unknown key", header + "cut = 100\nzzz = 1\n", 4, "unknown key zzz" },
        { "number out of range", header + "o1c = 30\n", 3, "o1c: \"30\" is not -24 to 24" },
        { "list value misspelt", header + "fty = \"Lowpas 4\"\n", 3, "fty: \"Lowpas 4\" is not one of its 8 values" },
        { "duplicate key", header + "cut = 1\n\ncut = 2\n", 5, "duplicate key cut (first on line 3)" },
        { "category twice under two keys", header + "category = Pad\ncat = Bass\n", 4, "duplicate key category" },
        { "missing header", "layout = firmware-3\ncut = 1\n", 1, "missing header" },
        { "empty text", "", 0, "missing header" },
        { "other version", "format = mm2-program 2\n", 1, "unsupported format" },
        { "missing layout", "format = mm2-program 1\ncut = 1\n", 0, "missing header line layout" },
        { "10 MB", tenMegabytes, 0, "too large" },
        { "binary garbage", garbage, 3, "not text" },
        { "invalid UTF-8", header + "name = \"\xC3\x28\"\n", 3, "not UTF-8" },
        { "no equals sign", header + "cut 100\n", 3, "expected key = value" },
        { "unclosed quote", header + "fty = \"Lowpass 4\n", 3, "no closing quote" },
        { "text after quote", header + "fty = \"Lowpass 4\" x\n", 3, "after the closing quote" },
        { "missing value", header + "cut =   # nothing\n", 3, "value is missing" },
        { "raw too large", header + "cut = raw 20000\n", 3, "cut: a raw value is a number from 0 to 16383" },
        { "raw not a number", header + "res = raw x\n", 3, "res: a raw value" },
        { "row firmware 2 lacks", "format = mm2-program 1\nlayout = firmware-2\nc1 = Triad\n", 3,
          "c1 has no place in the firmware-2 layout" },
        { "value firmware 2 lacks", "format = mm2-program 1\nlayout = firmware-2\nm1s = \"Arp Seq\"\n", 3,
          "firmware 2 cannot hold" },
        { "response in firmware 3", header + "fcv = Soft\n", 3, "fcv has no place in the firmware-3 layout" },
        { "byte a row covers", header + "byte16 = 0x01\n", 3, "unknown key byte16" },
        { "byte above 0x7F", header + "byte58 = 0x80\n", 3, "a byte from 0x00 to 0x7F" },
        { "bad part", header + "part = C\n", 3, "part: A, B or none" },
        { "name bytes that do not hold the name", header + "name = \"Bass\"\nname-bytes = 41 41 41 41 41 41 41 41\n", 4,
          "do not hold the name" },
    };
    for (const auto& c : cases)
    {
        ReadText out;
        // A marker in the output shows whether a refused text overwrote the program: the caller's
        // name must survive the failure.
        out.program.name = "untouched";
        TextError error;
        EXPECT_FALSE (read (c.text, out, error)) << c.what;
        EXPECT_EQ (error.line, c.line) << c.what << ": " << error.message;
        EXPECT_TRUE (error.message.contains (c.message)) << c.what << ": " << error.message;
        EXPECT_TRUE (out.dump.empty()) << c.what;
        EXPECT_EQ (out.program.name, "untouched") << c.what;
    }
}

TEST (ProgramText, DumpsThatAreNoDumpAreRefused)
{
    auto dump = fixtureDumps ("init-fw2.syx")[0];
    juce::String text, error;
    // 175 is one byte less than a dump, so the length alone must refuse it.
    EXPECT_FALSE (dumpToText (dump.data(), 175, text, error));
    dump[100] = 0x90;
    EXPECT_FALSE (dumpToText (dump.data(), (int) dump.size(), text, error));
    // A byte of 0x80 or above inside is refused by the decoder, before any row is worded.
    EXPECT_TRUE (error.contains ("not a MicroMonsta 2 program dump")) << error;
    EXPECT_TRUE (text.isEmpty());
}

TEST (ProgramText, TheEditorWordsValuesWithTheSharedFunction)
{
    // Stored numbers differ from shown ones by an offset of the row: bdo 62 is 62 - 64 = -2, bpm
    // 80 is 80 + 40 = 120, m1a 29 is 29 - 128 = -99. fty has 8 values, 0 to 7, so 8 lies past the
    // list and gives an empty string.
    const struct
    {
        const char* key;
        int value;
        const char* shown;
    } cases[] = { { "drv", 0, "Off" },  { "drv", 5, "5" },     { "bdo", 62, "-2" },       { "bpm", 80, "120" },
                  { "m1a", 29, "-99" }, { "l1s", 157, "64t" }, { "fty", 3, "Lowpass 4" }, { "fty", 8, "" } };
    for (const auto& c : cases)
        EXPECT_EQ (displayText (*find (c.key), c.value), c.shown) << c.key << " " << c.value;
}
