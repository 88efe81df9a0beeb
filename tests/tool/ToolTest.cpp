// The korvid tool run as a process, as a user runs it, on the recorded dumps.

#include "store/BankFiles.h"
#include "synth/Dump.h"
#include "synth/DumpLayout.h"
#include "synth/ProgramText.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
struct Run
{
    int exitCode = -1;
    juce::String out, err;
};

/** Runs the tool in `dir` with its output and its errors captured apart. */
Run korvid (const juce::File& dir, const juce::StringArray& args)
{
    const auto errFile = dir.getChildFile ("stderr.txt");
    juce::StringArray command { "/bin/sh", "-c", "cd \"$0\" && exec \"$@\" 2>\"$0/stderr.txt\"", dir.getFullPathName(),
                                KORVID_TOOL };
    command.addArray (args);
    juce::ChildProcess process;
    Run r;
    if (! process.start (command, juce::ChildProcess::wantStdOut))
        return r;
    r.out = process.readAllProcessOutput();
    process.waitForProcessToFinish (60000);
    r.exitCode = (int) process.getExitCode();
    // A debug build of JUCE names its version on standard error at start.
    r.err = errFile.loadFileAsString().replace ("JUCE v7.0.5\n", "");
    errFile.deleteFile();
    return r;
}

class Tool : public ::testing::Test
{
protected:
    juce::TemporaryFile tempDir;
    juce::File dir;

    void SetUp() override
    {
        dir = tempDir.getFile();
        ASSERT_TRUE (dir.createDirectory());
        for (const auto* name : { "bank-151-fw2.syx", "generated-10-fw2.syx", "init-fw2.syx" })
            ASSERT_TRUE (juce::File (KORVID_FIXTURES_DIR).getChildFile (name).copyFileTo (dir.getChildFile (name)));
        dir.getChildFile ("garbage.syx").replaceWithText ("no dumps here, only text\n");
    }
    void TearDown() override { dir.deleteRecursively(); }

    juce::MemoryBlock bytesOf (const char* name) const
    {
        juce::MemoryBlock b;
        dir.getChildFile (name).loadFileAsData (b);
        return b;
    }
};
} // namespace

TEST_F (Tool, ListShowsEveryProgramAndRefusesAFileWithoutOne)
{
    const auto r = korvid (dir, { "list", "bank-151-fw2.syx", "init-fw2.syx" });
    EXPECT_EQ (r.exitCode, 0) << r.err;
    const auto lines = juce::StringArray::fromLines (r.out.trimEnd());
    ASSERT_EQ (lines.size(), 1 + 151 + 1 + 1);
    EXPECT_EQ (lines[0], "# bank-151-fw2.syx: 151 programs");
    EXPECT_EQ (lines[1], "    1  Haarp     Arp         firmware-2");
    EXPECT_EQ (lines[5], "    5  Waxxy     Arp         firmware-2");
    EXPECT_EQ (lines[152], "# init-fw2.syx: 1 program");
    EXPECT_EQ (lines[153], "    1  INIT      User1       firmware-2");
    EXPECT_TRUE (r.err.isEmpty());

    const auto bad = korvid (dir, { "list", "bank-151-fw2.syx", "garbage.syx" });
    EXPECT_EQ (bad.exitCode, 2);
    EXPECT_TRUE (bad.out.isEmpty()) << "nothing is listed when one input is bad";
    EXPECT_TRUE (bad.err.contains ("garbage.syx: not a MicroMonsta 2 SysEx file")) << bad.err;

    // A damaged stretch is skipped like the librarian skips it, and named by its byte offset.
    auto damaged = bytesOf ("bank-151-fw2.syx");
    damaged.insert ("xyz", 3, 176);
    dir.getChildFile ("damaged.syx").replaceWithData (damaged.getData(), damaged.getSize());
    const auto skipped = korvid (dir, { "list", "damaged.syx" });
    EXPECT_EQ (skipped.exitCode, 0);
    EXPECT_TRUE (skipped.out.startsWith ("# damaged.syx: 151 programs"));
    EXPECT_TRUE (skipped.err.contains ("damaged.syx: byte offset 176: skipped 3 bytes")) << skipped.err;

    EXPECT_EQ (korvid (dir, { "list" }).exitCode, 2);
    EXPECT_EQ (korvid (dir, { "list", "missing.syx" }).exitCode, 2);
    EXPECT_EQ (korvid (dir, { "frobnicate" }).exitCode, 2);
}

TEST_F (Tool, TextAndSyxGiveBackTheRecordedBytes)
{
    const auto r = korvid (dir, { "text", "bank-151-fw2.syx", "--index", "5", "-o", "waxxy.txt" });
    EXPECT_EQ (r.exitCode, 0) << r.err;
    const auto text = dir.getChildFile ("waxxy.txt").loadFileAsString();
    EXPECT_TRUE (text.contains ("name = \"Waxxy\"")) << text;

    const auto toStdout = korvid (dir, { "text", "init-fw2.syx" });
    EXPECT_EQ (toStdout.exitCode, 0);
    EXPECT_TRUE (toStdout.out.startsWith ("# MicroMonsta 2 program"));

    const auto back = korvid (dir, { "syx", "waxxy.txt", "-o", "waxxy.syx" });
    EXPECT_EQ (back.exitCode, 0) << back.err;
    const auto bank = bytesOf ("bank-151-fw2.syx");
    EXPECT_EQ (bytesOf ("waxxy.syx"), juce::MemoryBlock (static_cast<const char*> (bank.getData()) + 4 * 176, 176));

    EXPECT_EQ (korvid (dir, { "syx", "waxxy.txt", "waxxy.txt", "-o", "two.syx", "--firmware", "3" }).exitCode, 0);
    EXPECT_EQ (bytesOf ("two.syx").getSize(), 432u);

    // Refusals: which program, a bad text (with its line), and no output file left behind.
    EXPECT_EQ (korvid (dir, { "text", "bank-151-fw2.syx" }).exitCode, 2);
    EXPECT_TRUE (korvid (dir, { "text", "bank-151-fw2.syx", "--index", "152" }).err.contains ("has no program 152"));
    dir.getChildFile ("bad.txt").replaceWithText (text.replace ("fty = \"Lowpass", "fty = \"Lowpas"));
    const auto bad = korvid (dir, { "syx", "waxxy.txt", "bad.txt", "-o", "out.syx" });
    EXPECT_EQ (bad.exitCode, 2);
    EXPECT_TRUE (bad.err.contains ("bad.txt:")) << bad.err;
    EXPECT_TRUE (bad.err.contains (": fty: \"Lowpas")) << bad.err;
    EXPECT_FALSE (dir.getChildFile ("out.syx").exists());
    EXPECT_EQ (korvid (dir, { "syx", "waxxy.txt" }).exitCode, 2) << "no -o";
}

TEST_F (Tool, ConvertWritesABankTheLibrarianLoads)
{
    const auto r = korvid (dir, { "convert", "--firmware", "3", "bank-151-fw2.syx", "-o", "fw3.MM2-BANK.syx" });
    EXPECT_EQ (r.exitCode, 0) << r.err;
    // Firmware 3 has no place for the firmware-2 filter response; values out of range are kept as stored.
    EXPECT_TRUE (r.out.trimEnd().endsWith ("Converted 151 programs to firmware 3 (15 with changes): fw3.MM2-BANK.syx"))
        << r.out;
    EXPECT_TRUE (r.out.contains ("   22  Journey1: firmware 3 cannot hold fcv \"Soft\" (dropped)\n")) << r.out;
    EXPECT_TRUE (r.out.contains ("  147  citrus: 4 values outside the editor's range, kept as stored; firmware 3 "
                                 "cannot hold fcv \"Hard\" (dropped)\n"))
        << r.out;

    std::vector<Library::BankProgram> loaded;
    EXPECT_TRUE (librarian::readBankFile (dir.getChildFile ("fw3.MM2-BANK.syx"), loaded).isEmpty());
    ASSERT_EQ (loaded.size(), 151u);
    const auto bank = bytesOf ("bank-151-fw2.syx");
    const auto* recorded = static_cast<const uint8_t*> (bank.getData());
    for (size_t k = 0; k < loaded.size(); ++k)
    {
        EXPECT_EQ (loaded[k].size(), 216);
        EXPECT_EQ (loaded[k].name(), mm2::dump::readName (recorded + k * 176));
    }

    // And back to firmware 2: the recorded bytes, but for the layout byte the synthesizer wrote (0x09).
    EXPECT_EQ (korvid (dir, { "convert", "--firmware", "2", "fw3.MM2-BANK.syx", "-o", "fw2.syx" }).exitCode, 0);
    auto again = bytesOf ("fw2.syx");
    ASSERT_EQ (again.getSize(), bank.getSize());
    auto* b = static_cast<uint8_t*> (again.getData());
    // Differences by byte of the dump: the layout byte everywhere; the unused byte 129, which 24 recorded
    // programs hold non-zero; the filter response of the 12 programs not at "Mean"; and the drive of 3
    // programs that modulate drive at drive 0, which firmware 3 plays only above 0.
    std::map<int, int> differences;
    for (size_t k = 0; k < bank.getSize(); ++k)
        if (b[k] != recorded[k])
            ++differences[(int) (k % 176)];
    EXPECT_EQ (differences, (std::map<int, int> { { 7, 151 }, { 58, 3 }, { 129, 24 }, { 151, 12 } }));

    // What firmware 2 cannot hold is named per program.
    auto fw3Only = bytesOf ("fw3.MM2-BANK.syx");
    static_cast<uint8_t*> (fw3Only.getData())[85] = 36; // program 1, slot 1 source "Arp Seq"
    static_cast<uint8_t*> (fw3Only.getData())[208] = 2; // program 1, chord 1 "Triad inv1"
    dir.getChildFile ("fw3only.syx").replaceWithData (fw3Only.getData(), fw3Only.getSize());
    const auto limited = korvid (dir, { "convert", "--firmware", "2", "fw3only.syx", "-o", "g.syx" });
    EXPECT_EQ (limited.exitCode, 0);
    EXPECT_TRUE (limited.out.startsWith (
        "    1  Haarp: firmware 2 cannot hold m1s \"Arp Seq\" (now \"Off\"), c1 \"Triad inv1\" (dropped)\n"))
        << limited.out;

    const auto existing = dir.getChildFile ("keep.syx");
    existing.replaceWithText ("keep me");
    EXPECT_EQ (korvid (dir, { "convert", "--firmware", "3", "garbage.syx", "-o", "keep.syx" }).exitCode, 2);
    EXPECT_EQ (existing.loadFileAsString(), "keep me");
    EXPECT_EQ (korvid (dir, { "convert", "--firmware", "4", "bank-151-fw2.syx", "-o", "x.syx" }).exitCode, 2);
    EXPECT_EQ (korvid (dir, { "convert", "bank-151-fw2.syx", "-o", "x.syx" }).exitCode, 2);
    EXPECT_FALSE (dir.getChildFile ("x.syx").exists());
}

TEST_F (Tool, SplitAndMergeGiveBackTheBank)
{
    const auto r = korvid (dir, { "split", "bank-151-fw2.syx", "-o", "programs" });
    EXPECT_EQ (r.exitCode, 0) << r.err;
    const auto files = dir.getChildFile ("programs").findChildFiles (juce::File::findFiles, false, "*.MM2-PGM.syx");
    ASSERT_EQ (files.size(), 151);
    EXPECT_TRUE (dir.getChildFile ("programs/001 Haarp.MM2-PGM.syx").existsAsFile());
    EXPECT_TRUE (dir.getChildFile ("programs/005 Waxxy.MM2-PGM.syx").existsAsFile());

    juce::StringArray mergeArgs { "merge" };
    for (int k = 1; k <= 151; ++k)
        for (const auto& f : files)
            if (f.getFileName().startsWith (juce::String (k).paddedLeft ('0', 3) + " "))
                mergeArgs.add ("programs/" + f.getFileName());
    mergeArgs.addArray ({ "-o", "merged.syx" });
    const auto m = korvid (dir, mergeArgs);
    EXPECT_EQ (m.exitCode, 0) << m.err;
    EXPECT_EQ (bytesOf ("merged.syx"), bytesOf ("bank-151-fw2.syx"));

    EXPECT_EQ (korvid (dir, { "split", "garbage.syx", "-o", "none" }).exitCode, 2);
    EXPECT_FALSE (dir.getChildFile ("none").exists());
    EXPECT_EQ (korvid (dir, { "merge", "init-fw2.syx", "garbage.syx", "-o", "m2.syx" }).exitCode, 2);
    EXPECT_FALSE (dir.getChildFile ("m2.syx").exists());
}

TEST_F (Tool, DiffNamesWhatDiffersAndSaysSoByItsExitCode)
{
    const auto r =
        korvid (dir, { "diff", "bank-151-fw2.syx", "bank-151-fw2.syx", "--index", "31", "--b-index", "143" });
    EXPECT_EQ (r.exitCode, 1) << r.err;
    const auto lines = juce::StringArray::fromLines (r.out.trimEnd());
    ASSERT_EQ (lines.size(), 5) << r.out;
    EXPECT_EQ (lines[0], "4 parameters differ (bank-151-fw2.syx #31, bank-151-fw2.syx #143)");
    EXPECT_EQ (lines[3].trimEnd(), "Delay               Delay level                           24            66");

    const auto same = korvid (dir, { "diff", "init-fw2.syx", "init-fw2.syx" });
    EXPECT_EQ (same.exitCode, 0);
    EXPECT_EQ (same.out, "The programs are the same\n");
    EXPECT_EQ (korvid (dir, { "diff", "init-fw2.syx", "garbage.syx" }).exitCode, 2);
    EXPECT_EQ (korvid (dir, { "diff", "init-fw2.syx" }).exitCode, 2);
}

TEST_F (Tool, DupesFindsTheSameSoundAcrossFilesAndLayouts)
{
    // A firmware-3 twin of Waxxy under another name, made with the tool itself.
    ASSERT_EQ (korvid (dir, { "text", "bank-151-fw2.syx", "--index", "5", "-o", "w.txt" }).exitCode, 0);
    const auto text = dir.getChildFile ("w.txt").loadFileAsString().replace ("name = \"Waxxy\"", "name = \"Twin\"");
    dir.getChildFile ("w.txt").replaceWithText (text);
    ASSERT_EQ (korvid (dir, { "syx", "w.txt", "-o", "twin.syx", "--firmware", "3" }).exitCode, 0);

    const auto r = korvid (dir, { "dupes", "bank-151-fw2.syx", "twin.syx" });
    EXPECT_EQ (r.exitCode, 0) << r.err;
    EXPECT_EQ (r.out,
               "Same sound (2 programs):\n"
               "  bank-151-fw2.syx #5             Waxxy\n"
               "  twin.syx #1                     Twin\n"
               "1 group of the same sound among 152 programs\n");
    // Real data: two programs of the recorded bank are, renamed, among the ten generated ones.
    const auto recorded = korvid (dir, { "dupes", "bank-151-fw2.syx", "generated-10-fw2.syx" });
    EXPECT_EQ (recorded.exitCode, 0);
    EXPECT_EQ (recorded.out,
               "Same sound (2 programs):\n"
               "  bank-151-fw2.syx #38            boom\n"
               "  generated-10-fw2.syx #2         Boom\n"
               "Same sound (2 programs):\n"
               "  bank-151-fw2.syx #146           chrome\n"
               "  generated-10-fw2.syx #9         Chrome\n"
               "2 groups of the same sound among 161 programs\n");
    EXPECT_EQ (korvid (dir, { "dupes", "garbage.syx" }).exitCode, 2);
}

TEST_F (Tool, EveryCommandExplainsItself)
{
    for (const auto* command : { "list", "text", "syx", "convert", "split", "merge", "diff", "dupes" })
    {
        const auto r = korvid (dir, { command, "--help" });
        EXPECT_EQ (r.exitCode, 0) << command;
        EXPECT_TRUE (r.out.startsWith ("Usage: korvid " + juce::String (command))) << r.out;
    }
    EXPECT_EQ (korvid (dir, { "--help" }).exitCode, 0);
    EXPECT_EQ (korvid (dir, {}).exitCode, 2);
    EXPECT_EQ (korvid (dir, { "list", "--bogus", "x" }).exitCode, 2);
}

TEST_F (Tool, TheDocumentedExampleIsWhatTheToolWrites)
{
    const auto doc = juce::File (KORVID_DOCS_DIR).getChildFile ("program-text.md").loadFileAsString();
    const auto example = doc.fromFirstOccurrenceOf ("## Example", false, false)
                             .fromFirstOccurrenceOf ("```\n", false, false)
                             .upToFirstOccurrenceOf ("```", false, false);
    const auto r = korvid (dir, { "text", "bank-151-fw2.syx", "--index", "5" });
    EXPECT_EQ (r.exitCode, 0);
    EXPECT_TRUE (example.isNotEmpty());
    EXPECT_EQ (example, r.out);
}
