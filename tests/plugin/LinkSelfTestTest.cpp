/*
 * Runs the link test against a simulated synthesizer on virtual USB ports, with faults injected
 * into its answers, and checks the one-line result. The test is asynchronous: testLink asks and
 * returns, deliver passes the answer on, and answerOverdue plays the deadline when the answer is
 * held back. Faults must be injected before testLink, as they shape the answer to that request.
 * Beyond the result, the tests check that the part, its undo history and the wait for an answer
 * are left in order.
 */
#include "support/UsbSynthRig.h"

namespace
{
/** A narrow row in the dump whose value, with its lowest bit flipped, is still in range. */
int damageableRow (const mm2::Program& p)
{
    // The offset and minimum must be 0 so that the row's byte is its value, and the flipped value
    // must be in range so that the damage shows as a different value. With a range of 0 to 2, a 1
    // becomes 0 and qualifies, while a 2 becomes 3 and does not. The last row is not tried.
    for (int i = 0; i < mm2::numParams - 1; ++i)
    {
        const auto& d = mm2::params()[(size_t) i];
        const auto flipped = p.values[(size_t) i] ^ 1;
        if (! d.wide && d.pos >= 0 && d.offset == 0 && d.min == 0 && flipped >= mm2::lowOf (d)
            && flipped <= mm2::highOf (d))
            return i;
    }
    // The caller asserts on this before using it as an index.
    return -1;
}

struct TestCase
{
    const char* name;
    SimulatedSynth::Faults faults;
    // Given to the synthesizer alone; the processor is not told, so a 2 here tests how it copes
    // with an answer in the other layout.
    int synthFirmware;
    /** The line, or its start when `prefix` (the time varies). */
    juce::String line;
    bool prefix;
    int firmwareAfter;
};
} // namespace

class SelfTestRig : public UsbSynthRig
{};

class LinkSelfTestCase : public SelfTestRig,
                         public ::testing::WithParamInterface<TestCase>
{};

TEST_P (LinkSelfTestCase, ReportsInOneLineAndLeavesThePartAsItWas)
{
    // A copy, because the damaged byte and the expected line are completed below from the program
    // under test.
    auto c = GetParam();
    const auto held = seededProgram (21);
    proc->loadProgram (1, held, true);
    proc->setPart (1);
    synth.setFirmware (c.synthFirmware);
    // Part A gets a different program, so an answer from the wrong part cannot pass for the right
    // one.
    synth.setProgram (0, seededProgram (3));
    if (c.faults.damagedByte == 0) // stands for "a byte of some row": the row is chosen from the program
    {
        const auto row = damageableRow (held);
        ASSERT_GE (row, 0);
        c.faults.damagedByte = mm2::params()[(size_t) row].pos;
        c.line << mm2::params()[(size_t) row].name;
    }
    // The table cannot hold the row's name, so it is added here: for row 60 the expected line ends
    // with the name of parameter 60.
    if (c.faults.changedParam >= 0)
        c.line << mm2::params()[(size_t) c.faults.changedParam].name;
    synth.inject (c.faults);
    // Loading the program may have left a step of its own, so the count is compared with this one,
    // not with 0.
    const auto steps = proc->history().steps (1).size();

    proc->testLink();
    EXPECT_EQ (proc->status(), "Testing the link...");
    EXPECT_TRUE (proc->link().testingLink());
    deliver();
    if (c.faults.holdAnswers)
    {
        // One missed deadline reports the silence but keeps the test open, which is why the held
        // answer can still replace that report with a proper result.
        proc->link().answerOverdue();
        EXPECT_TRUE (proc->status().startsWith ("Link test: nothing came back: check the USB cable"));
        synth.sendHeld(); // a late answer still finishes the test
        deliver();
    }

    const auto line = proc->link().testResult();
    if (c.prefix)
        EXPECT_TRUE (line.startsWith (c.line) && line.endsWith (" ms")) << line;
    else
        EXPECT_EQ (line, c.line);
    EXPECT_EQ (proc->status(), line);
    EXPECT_FALSE (proc->link().testingLink());
    EXPECT_EQ (proc->firmware(), c.firmwareAfter);

    EXPECT_EQ (proc->program (1).values, held.values) << "the part is unchanged";
    EXPECT_EQ (proc->getPartName (1), held.name);
    EXPECT_EQ (proc->history().steps (1).size(), steps) << "no undo step";
    EXPECT_EQ (proc->pendingPart(), -1);
    EXPECT_EQ (synth.fetchCount(), 1) << "asked once";
    // One more scan after the result: had the test left rows marked as changed, they would go out
    // here as NRPN.
    proc->link().hiResTimerCallback();
    EXPECT_EQ (synth.nrpnCount(), 0) << "nothing sent again";
}

// In the fault lists the fourth number picks a byte of the dump and the fifth the bits to change.
// 0x80 sets the top bit, which no SysEx data byte may have, so the whole answer is refused;
// without it a single parameter comes back different. The case names become part of the test
// names, where googletest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P (
    Faults, LinkSelfTestCase,
    ::testing::Values (
        TestCase { "AllBack", {}, 3, "Link OK: all 176 parameters came back, ", true, 3 },
        TestCase { "AllBackFirmware2",
                   {},
                   2,
                   "Link test: the answer came in the firmware 2 layout; the firmware "
                   "setting is now 2",
                   false,
                   2 },
        TestCase {
            "ChangedInTransit", { false, -1, 60, -1 }, 3, "Link test: 1 parameter came back different: ", false, 3 },
        TestCase { "DamagedByte", { false, -1, -1, 0 }, 3, "Link test: 1 parameter came back different: ", false, 3 },
        TestCase { "DamagedFrame",
                   { false, -1, -1, 40, 0x80 },
                   3,
                   "Link test: the answer came back damaged: check the USB cable",
                   false,
                   3 },
        TestCase {
            "OtherPart", { false, 0, -1, -1 }, 3, "Link test: the answer came from part A, not part B", false, 3 },
        TestCase { "LateAnswer", { true, -1, -1, -1 }, 3, "Link OK: all 176 parameters came back, ", true, 3 }),
    [] (const ::testing::TestParamInfo<TestCase>& c) { return std::string (c.param.name); });

TEST_F (SelfTestRig, UnderFirmware2TheSecondTestPassesInItsLayout)
{
    // Both sides are on firmware 2 beforehand, so the layout is the expected one and the result is
    // a pass, not the notice about a changed setting.
    synth.setFirmware (2);
    proc->setFirmware (2);
    proc->loadProgram (0, seededProgram (8), true);
    proc->testLink();
    deliver();
    EXPECT_TRUE (proc->link().testResult().startsWith ("Link OK: all 176 parameters came back, "))
        << proc->link().testResult();
}

TEST_F (SelfTestRig, WithoutAPortNothingIsAskedAndTheStatusSaysWhy)
{
    proc->setOutPort ("none");
    proc->openPorts();
    proc->setRoute (1);
    proc->testLink();
    // The refusal comes at once, without deliver, and must leave no wait behind that could later
    // report a missing answer.
    EXPECT_EQ (proc->status(), "No USB port open: choose one in SETUP");
    EXPECT_FALSE (proc->link().testingLink());
    EXPECT_FALSE (proc->link().awaitingAnswer());
    EXPECT_EQ (synth.fetchCount(), 0);
}

TEST_F (SelfTestRig, AnAnswerLaterThanTwoWaitsIsNoLongerTakenForTheTest)
{
    proc->setPart (0);
    synth.inject ({ true, -1, -1, -1 });
    proc->testLink();
    // The first deadline leaves the test open, the second closes it. An answer after that goes the
    // way of a normal received program.
    proc->link().answerOverdue();
    EXPECT_TRUE (proc->link().testingLink()) << "a late answer may still come";
    EXPECT_TRUE (proc->link().awaitingAnswer());
    proc->link().answerOverdue();
    EXPECT_FALSE (proc->link().testingLink());
    EXPECT_FALSE (proc->link().awaitingAnswer());
    const auto line = proc->link().testResult();
    EXPECT_TRUE (line.startsWith ("Link test: nothing came back")) << line;

    // What comes now is an ordinary program from the synthesizer: not judged, not swallowed.
    std::unique_ptr<juce::AudioProcessorEditor> editor (proc->createEditorIfNeeded()); // an open editor takes it
    // Counted after the editor opens and before the answer is released, so the one extra step
    // belongs to the received program.
    const auto steps = proc->history().steps (0).size();
    synth.sendHeld();
    deliver();
    EXPECT_EQ (proc->link().testResult(), line);
    EXPECT_EQ (proc->status(), "Program received in part A");
    ASSERT_EQ (proc->history().steps (0).size(), steps + 1);
    EXPECT_EQ (proc->history().steps (0).nextUndo()->title, "Receive program");
    // The processor keeps a pointer to its active editor and has to be told first; JUCE's editor
    // destructor asserts that it is no longer the active one.
    proc->editorBeingDeleted (editor.get());
    editor.reset();
}

TEST_F (SelfTestRig, EveryRecordedProgramComesBackWhole)
{
    // Programs dumped from real synthesizers (firmware 2), each held by part A and tested as it is.
    const juce::File bank (juce::String (KORVID_FIXTURES_DIR) + "/bank-151-fw2.syx");
    if (! bank.existsAsFile())
        GTEST_SKIP() << "no recorded bank at " << bank.getFullPathName();
    juce::MemoryBlock bytes;
    ASSERT_TRUE (bank.loadFileAsData (bytes));
    // 176 is the length of one dump in bytes here. The exact size keeps the pointer in the loop
    // inside the block: the last dump starts at 150 * 176 = 26400 and ends at 26576.
    ASSERT_EQ (bytes.getSize(), (size_t) 151 * 176);
    synth.setFirmware (2);
    proc->setFirmware (2);
    proc->setPart (0);
    for (int k = 0; k < 151; ++k)
    {
        auto prog = mm2::scratchProgram();
        int limited = 0;
        ASSERT_TRUE (prog.fromSysEx (static_cast<const uint8_t*> (bytes.getData()) + k * 176, 176, limited)) << k;
        proc->loadProgram (0, prog, true);
        // Read back from the processor, since loading under firmware 2 may replace values; the
        // test must preserve what the part really holds.
        const auto held = proc->program (0);
        proc->testLink();
        deliver();
        EXPECT_TRUE (proc->link().testResult().startsWith ("Link OK: all 176 parameters came back, "))
            << k << ": " << proc->link().testResult();
        EXPECT_EQ (proc->program (0).values, held.values) << k;
    }
    // One request for each of the 151 programs: no test asked twice or ended without asking.
    EXPECT_EQ (synth.fetchCount(), 151);
}
