/*
 * Checks the processor as a host sees it: its published parameters, start-up settings, value
 * texts, program loading and audio pass-through. The host parameters hold the values, and
 * setValue, loadProgram and host automation all write to them. A later block compares them with
 * what was last sent and transmits the differences. A silent load also marks its values as sent,
 * so several tests run a block afterwards to see what is still considered new.
 */
#include "plugin/HostParameters.h"
#include "support/ProcessorFixture.h"

#include <utility>

using Processor = ProcessorFixture;

TEST_F (Processor, PublishesBothPartsInCatalogueOrder)
{
    const auto& hostParams = proc->getParameters();
    ASSERT_EQ (hostParams.size(), 352);
    const auto& defs = mm2::params();
    for (int i = 0; i < hostParams.size(); ++i)
    {
        // Part A's 176 rows come first, then the same rows for part B, so index 180 is row 4 of
        // part B with an ID starting "B_". Hosts store automation and state by these IDs, so
        // changing them breaks saved projects.
        const auto& d = defs[(size_t) (i % 176)];
        const juce::String letter = i < 176 ? "A" : "B";
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (hostParams[i]);
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->getParameterID(), letter + "_" + d.key);
        EXPECT_EQ (p->getName (100), letter + " " + d.name);
        EXPECT_EQ (p->getVersionHint(), 1);
        // A row with a list of value names becomes a choice parameter whose index is the raw
        // value; a row without one becomes an integer parameter over the row's range.
        if (d.values != nullptr)
        {
            auto* choice = dynamic_cast<juce::AudioParameterChoice*> (p);
            ASSERT_NE (choice, nullptr) << d.key;
            EXPECT_EQ (choice->choices.size(), (int) d.values->size());
            EXPECT_EQ (choice->getIndex(), d.defaultValue);
        }
        else
        {
            auto* integer = dynamic_cast<juce::AudioParameterInt*> (p);
            ASSERT_NE (integer, nullptr) << d.key;
            EXPECT_EQ (integer->getRange().getStart(), mm2::lowOf (d));
            EXPECT_EQ (integer->getRange().getEnd(), mm2::highOf (d));
            // The catalogue default is clamped before comparing, because the parameter can only
            // hold values within its range.
            EXPECT_EQ (integer->get(), mm2::clampTo (d, d.defaultValue));
        }
    }
    EXPECT_EQ (hostParams.getFirst()->getName (100), "A Layer category");
    EXPECT_EQ (hostParams.getLast()->getName (100), "B Filter response (firmware 2)");
}

TEST_F (Processor, NewInstanceHasTheDocumentedSettings)
{
    EXPECT_EQ (proc->getName(), "Korvid");
    EXPECT_TRUE (proc->acceptsMidi());
    EXPECT_TRUE (proc->producesMidi());
    EXPECT_FALSE (proc->isMidiEffect());
    EXPECT_EQ (proc->getNumPrograms(), 1);
    EXPECT_EQ (proc->getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (proc->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (proc->getPartName (0), "Init");
    EXPECT_EQ (proc->getPartName (1), "Init");
    EXPECT_EQ (proc->part(), 0);
    // Channels count from 0 here, so this is MIDI channel 1, status 0xB0.
    EXPECT_EQ (proc->channel(), 0);
    EXPECT_EQ (proc->firmware(), 3);
    EXPECT_EQ (proc->route(), 0); // no USB port here
    EXPECT_FALSE (proc->forward());
    EXPECT_TRUE (proc->pushOnLoad());
    EXPECT_EQ (proc->pendingPart(), -1);
    EXPECT_TRUE (proc->inPort().isEmpty());
    EXPECT_TRUE (proc->status().isEmpty());
    EXPECT_TRUE (runBlock().isEmpty()); // nothing goes out at start-up
}

TEST_F (Processor, ValueTextsFollowTheDisplayRule)
{
    // The shown text often differs from the raw value by a fixed offset: `bpm` 80 shows 120 (plus
    // 40), `o1c` 40 shows -24 (minus 64) and `ale` 0 shows 1. Other values have a name instead,
    // such as "Off" for `drv` 0.
    const struct
    {
        const char* key;
        int raw;
        const char* text;
    } cases[] = {
        { "bpm", 80, "120" }, { "drv", 0, "Off" }, { "drv", 1, "1" },      { "o1c", 40, "-24" },
        { "fen", 227, "99" }, { "ale", 0, "1" },   { "cat", 13, "User1" }, { "xdt", 129, "1/8t" },
    };
    for (const auto& c : cases)
    {
        auto& p = proc->parameter (0, index (c.key));
        EXPECT_EQ (p.getText (p.convertTo0to1 ((float) c.raw), 100), c.text) << c.key;
    }

    // Typed text goes the other way and is held to the row's range: "9999" ends at 255, and " -30
    // " would be raw 34 but stops at 40, the lowest `o1c`. Surrounding spaces are ignored.
    const struct
    {
        const char* key;
        const char* text;
        int raw;
    } entered[] = {
        { "bdo", "-2", 62 }, { "bpm", "120", 80 }, { "bpm", "9999", 255 }, { "o1c", " -30 ", 40 }, { "drv", "Off", 0 },
    };
    for (const auto& e : entered)
    {
        auto& p = proc->parameter (1, index (e.key));
        // The parameter hands back a normalised float, so the raw value is rounded before
        // comparing.
        EXPECT_EQ (juce::roundToInt (p.convertFrom0to1 (p.getValueForText (e.text))), e.raw) << e.key << " " << e.text;
    }
}

TEST_F (Processor, ProgramReflectsNamesAndParameters)
{
    // 300 is above the range of `cut`, so 255 is what the program must report.
    proc->setValue (1, index ("cut"), 300);
    proc->setValue (1, index ("cat"), 2);
    proc->setPartName (1, "Bass");
    const auto p = proc->program (1);
    EXPECT_EQ (p.name, "Bass");
    EXPECT_EQ (p.get ("cut"), 255);
    EXPECT_EQ (p.get ("cat"), 2);
    ASSERT_EQ ((int) p.values.size(), mm2::numParams);
    EXPECT_EQ (proc->program (0).get ("cut"), 255);
}

TEST_F (Processor, SilentLoadTransmitsNothingAndLoudLoadSendsTheDifferences)
{
    auto prog = mm2::scratchProgram();
    prog.name = "Quiet";
    prog.set ("res", 5);
    // Written straight into the array so that the out-of-range value reaches loadProgram.
    prog.values[(size_t) index ("cut")] = 999; // clamped on the way in
    proc->loadProgram (0, prog, true);
    EXPECT_EQ (proc->getValue (0, index ("cut")), 255);
    EXPECT_EQ (proc->getPartName (0), "Quiet");
    EXPECT_TRUE (runBlock().isEmpty());

    prog.name = "Loud";
    prog.set ("res", 6);
    // The silent load left `res` at 5 as already sent, so 6 is a difference. The program still
    // holds 999 for `cut`, but that clamps to the same 255 as before and sends nothing.
    proc->loadProgram (0, prog, false);
    // Name (8 NRPN of 3 messages) and the one changed row.
    const auto out = messages (runBlock());
    // The name fills indexes 0 to 23, so the `res` change starts at 24.
    ASSERT_EQ (out.size(), 8u * 3 + 3);
    EXPECT_EQ (out[24], (std::vector<uint8_t> { 0xB0, 99, 0 }));
    EXPECT_EQ (out[25], (std::vector<uint8_t> { 0xB0, 98, 44 }));
    EXPECT_EQ (out[26], (std::vector<uint8_t> { 0xB0, 6, 6 }));
}

TEST_F (Processor, EveryValueOfEveryRowReadsBackFromItsHostParameterAsSet)
{
    // A silent load marks the values it set as sent: each must read back unchanged through the host
    // parameter's normalised form, or the next scan would find a difference and send it.
    int wrong = 0;
    for (int i = 0; i < mm2::numParams; ++i)
    {
        const auto& d = mm2::params()[(size_t) i];
        for (int v = mm2::lowOf (d); v <= mm2::highOf (d); ++v)
        {
            setRawValue (proc->parameter (1, i), v);
            // The counter rises only on a mismatch, and only the first four are described, so a
            // broad failure does not flood the log. The total is still checked at the end.
            if (proc->getValue (1, i) != v && ++wrong < 5)
                ADD_FAILURE() << d.key << " set to " << v << " reads " << proc->getValue (1, i);
        }
    }
    EXPECT_EQ (wrong, 0);
}

TEST_F (Processor, AValueTheHostSetsWhileASilentLoadRunsStillGoesOut)
{
    // The host automates `res` while the load is under way (here from its parameter callback, as the load
    // reaches the last row): that value is newer than the program and must still reach the synthesizer.
    struct Automation final : juce::AudioProcessorParameter::Listener
    {
        juce::RangedAudioParameter* target = nullptr;
        bool armed = true;
        void parameterValueChanged (int, float) override
        {
            // Disarming first makes this fire once. The load has already written 5 to `res`, so 77
            // replaces it. The load must record its own 5 as sent: recording the value read back
            // at the end would mark 77 as sent and lose it.
            if (std::exchange (armed, false))
                target->setValueNotifyingHost (target->convertTo0to1 (77.0f));
        }
        void parameterGestureChanged (int, bool) override {}
    } automation;
    automation.target = &proc->parameter (0, index ("res"));
    auto& lastRow = proc->parameter (0, mm2::numParams - 1);
    lastRow.addListener (&automation);
    auto prog = mm2::scratchProgram();
    prog.set ("res", 5);
    proc->loadProgram (0, prog, true);
    // The listener is a local object and the parameter outlives it, so it has to be detached
    // before the test returns.
    lastRow.removeListener (&automation);

    // Without this check, a load that did not trigger the callback would leave the case untested.
    ASSERT_FALSE (automation.armed);
    EXPECT_EQ (proc->getValue (0, index ("res")), 77);
    EXPECT_EQ (messages (runBlock()),
               (std::vector<std::vector<uint8_t>> { { 0xB0, 99, 0 }, { 0xB0, 98, 44 }, { 0xB0, 6, 77 } }));
    EXPECT_TRUE (runBlock().isEmpty());
}

TEST_F (Processor, LoadingAProgramAnnouncesAChange)
{
    struct Listener final : juce::ChangeListener
    {
        int calls = 0;
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++calls; }
    } listener;
    proc->changes().addChangeListener (&listener);
    proc->loadProgram (1, mm2::scratchProgram(), true);
    // A change broadcaster normally delivers through the message loop. This call delivers at once,
    // and several changes announced before it reach the listener as a single callback.
    proc->changes().dispatchPendingMessages();
    EXPECT_EQ (listener.calls, 1);
    proc->changes().removeChangeListener (&listener);
}

TEST_F (Processor, PassesAudioThroughUntouched)
{
    juce::AudioBuffer<float> audio (2, 64);
    // The second channel's ramp is twice as steep as the first (sample 10 holds 0.1 and 0.2), so
    // swapped or mixed channels would show.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 64; ++i)
            audio.setSample (ch, i, (float) (i * (ch + 1)) * 0.01f);
    // processBlock works in place, so the comparison needs a copy taken beforehand.
    const juce::AudioBuffer<float> before (audio);
    juce::MidiBuffer midi;
    proc->processBlock (audio, midi);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ (audio.getSample (ch, i), before.getSample (ch, i));
}
