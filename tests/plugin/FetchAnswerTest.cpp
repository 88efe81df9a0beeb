#include "support/UsbSynthRig.h"

namespace juce
{
// JUCE's own message pump step (the test binary may not run modal loops).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
bool pumpUntil (const std::function<bool()>& condition, int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;
        while (juce::dispatchNextMessageOnSystemQueue (true))
        {}
        juce::Thread::sleep (5);
    }
    return true;
}

struct FetchCase
{
    const char* name;
    SimulatedSynth::Faults faults;
    int firmware;
    /** Status once the answer (or its absence) is handled. */
    juce::String status;
    /** Part B's program afterwards: 0 unchanged, 1 the synthesizer's part B, 2 its part A, 3 its part B
        with the row changed in transit (a fetch cannot tell; the self-test can). */
    int loaded;
};
} // namespace

/** A processor linked over virtual USB ports to a simulated synthesizer whose answers can go wrong. */
class FetchRig : public UsbSynthRig
{};

class FetchAnswer : public FetchRig,
                    public ::testing::WithParamInterface<FetchCase>
{};

TEST_P (FetchAnswer, EachAnswerOrItsAbsenceGivesItsMessageAndNothingIsLost)
{
    const auto& c = GetParam();
    synth.setFirmware (c.firmware);
    synth.setProgram (0, seededProgram (4));
    synth.setProgram (1, seededProgram (9));
    synth.inject (c.faults);
    const auto before = proc->program (1);
    const auto otherBefore = proc->program (0);

    proc->setPart (1);
    proc->fetchProgram();
    ASSERT_TRUE (proc->link().awaitingAnswer());
    EXPECT_EQ (proc->link().answerTime(), SynthLink::usbAnswerMs) << "USB: a quick round trip";
    deliver();
    if (c.faults.holdAnswers)
    {
        EXPECT_EQ (proc->pendingPart(), 1) << "still waiting";
        proc->link().answerOverdue(); // the deadline, as the watch on the message thread calls it
        EXPECT_EQ (proc->status(), SynthLink::noAnswerText());
        EXPECT_EQ (proc->pendingPart(), -1) << "no longer waiting";
        EXPECT_EQ (valuesBothDumpsCarry (proc->program (1)), valuesBothDumpsCarry (before));
        synth.sendHeld(); // the answer comes after all
        deliver();
    }
    EXPECT_FALSE (proc->link().awaitingAnswer());
    EXPECT_EQ (proc->pendingPart(), -1);
    EXPECT_EQ (proc->link().lateFetch(), -1);
    EXPECT_EQ (proc->status(), c.status);
    EXPECT_EQ (proc->link().firmware(), c.firmware);
    auto fromSynth = c.loaded == 2 ? synth.program (0) : synth.program (1);
    if (c.loaded == 3)
    {
        auto& v = fromSynth.values[(size_t) c.faults.changedParam];
        v = v < mm2::highOf (mm2::params()[(size_t) c.faults.changedParam]) ? v + 1 : v - 1;
    }
    EXPECT_EQ (valuesBothDumpsCarry (proc->program (1)), valuesBothDumpsCarry (c.loaded == 0 ? before : fromSynth));
    EXPECT_EQ (valuesBothDumpsCarry (proc->program (0)), valuesBothDumpsCarry (otherBefore))
        << "the other part untouched";
    EXPECT_EQ (synth.fetchCount(), 1) << "asked once, never again";

    // The deadline passing after the answer changes nothing.
    proc->link().answerOverdue();
    EXPECT_EQ (proc->status(), c.status);
}

INSTANTIATE_TEST_SUITE_P (
    Faults, FetchAnswer,
    ::testing::Values (
        FetchCase { "Answered", {}, 3, "Program received in part B", 1 },
        FetchCase { "NoAnswerThenLate", { true, -1, -1, -1 }, 3, "Program received in part B", 1 },
        FetchCase {
            "OtherPart", { false, 0, -1, -1 }, 3, "Program received in part B: the MicroMonsta 2 sent part A", 2 },
        FetchCase { "Firmware2", {}, 2, "Program received in part B", 1 },
        FetchCase { "ChangedInTransit", { false, -1, 60, -1 }, 3, "Program received in part B", 3 },
        // A byte no dump may hold: refused whole, and the wait ends with that rather than with
        // "no answer" a second later.
        FetchCase {
            "DamagedByte", { false, -1, -1, 40, 0x80 }, 3, "1 damaged dump refused (bytes above 0x7F inside)", 0 }),
    [] (const ::testing::TestParamInfo<FetchCase>& c) { return std::string (c.param.name); });

TEST_F (FetchRig, TheWatchOnTheMessageThreadEndsAnUnansweredFetchAndALateAnswerStillLands)
{
    synth.setProgram (0, seededProgram (5));
    synth.inject ({ true, -1, -1, -1 });
    const auto asked = juce::Time::getMillisecondCounter();
    proc->fetchProgram();
    ASSERT_TRUE (pumpUntil ([this] { return proc->status() == SynthLink::noAnswerText(); }, 4000));
    const auto waited = (int) (juce::Time::getMillisecondCounter() - asked);
    EXPECT_GE (waited, SynthLink::usbAnswerMs) << "never before the deadline";
    EXPECT_EQ (proc->pendingPart(), -1);
    EXPECT_EQ (proc->link().lateFetch(), 0);

    synth.sendHeld();
    ASSERT_TRUE (pumpUntil ([this] { return proc->status() == "Program received in part A"; }, 2000));
    EXPECT_EQ (valuesBothDumpsCarry (proc->program (0)), valuesBothDumpsCarry (seededProgram (5)));
    ASSERT_EQ (proc->history().steps (0).size(), 1) << "one undo step for the late answer";
    EXPECT_EQ (proc->history().steps (0).nextUndo()->title, "Receive program");
}

TEST_F (FetchRig, ThroughTheHostTheWaitIsLonger)
{
    LinkSettings s = proc->link().settings();
    s.route = 0;
    s.outPort = "none";
    s.inPort = "none";
    proc->link().apply (s);
    proc->link().openPorts();
    ASSERT_FALSE (proc->link().hasUsbOutput());
    proc->fetchProgram();
    EXPECT_EQ (proc->status(), "Fetch request sent via the host");
    EXPECT_TRUE (proc->link().awaitingAnswer());
    EXPECT_EQ (proc->link().answerTime(), SynthLink::hostAnswerMs);
    EXPECT_GT (SynthLink::hostAnswerMs, SynthLink::usbAnswerMs);
}

TEST (AnswerWatch, ACallbackBeforeTheDeadlineOnlyRearmsAndTheDeadlineFiresOnce)
{
    // JUCE's timer thread counts a new timer down from its own last wake-up: its callback may come early.
    int fired = 0;
    AnswerWatch watch ([&fired] { ++fired; });
    const auto start = juce::Time::getMillisecondCounter();
    watch.start (1500);
    EXPECT_GT (watch.check (start + 1200), 0);
    EXPECT_EQ (fired, 0);
    EXPECT_TRUE (watch.waiting());
    EXPECT_EQ (watch.check (start + 1600), 0);
    EXPECT_EQ (fired, 1);
    EXPECT_FALSE (watch.waiting());
    EXPECT_EQ (watch.check (start + 5000), 0);
    EXPECT_EQ (fired, 1) << "once";

    watch.start (100);
    watch.stop();
    EXPECT_EQ (watch.check (juce::Time::getMillisecondCounter() + 1000), 0);
    EXPECT_EQ (fired, 1) << "stopped: never";
}
