/*
 * Drives a processor's fetch from request to stored program and checks where the answer ends up.
 * The request leaves through the virtual output, whose sink hands it to the synthesizer that
 * linked points to; the reply comes back through the virtual input, and the link's
 * handleAsyncUpdate takes it in. With a receiving bank set and the librarian shown the dump goes
 * into that bank, otherwise into the part. The last test skips the synthesizer and injects altered
 * dumps straight into the input.
 */
#include "LibraryTestSupport.h"

#include "support/ProcessorFixture.h"
#include "support/SimulatedSynth.h"

namespace
{
/** A processor on virtual USB ports, answered by a simulated synthesizer of either firmware, with the
    librarian page shown. */
class ReceiveIntoBank : public ProcessorFixture
{
protected:
    ReceiveIntoBank() : ProcessorFixture (VirtualDevices::withSynth())
    {
        Library::settingsFile().deleteFile();
        // With the tick stopped, the tests call handleAsyncUpdate themselves, so an answer is
        // taken in at a known point.
        proc->link().stopTick();
        devices->lastOutput->sink = [this] (const juce::MidiMessage& m) { linked->receive (m); };
        for (auto* s : { &v3, &v2 })
            s->reply = [this] (const juce::MidiMessage& m) { devices->lastInput->inject (m); };
        proc->setLibrarianShown (true);
    }

    ~ReceiveIntoBank() override
    {
        // This body runs before the base class is torn down, so proc still exists. The receiving
        // bank and the programs are reset in memory as well as on disk, so that a later test
        // starts without them.
        proc->library().receiveBank = -1;
        for (auto& bank : proc->library().banks)
            bank.programs.clear();
        Library::settingsFile().deleteFile();
    }

    /** The synthesizer answers a fetch of part A with `program`; the processor takes the answer in. */
    void fetch (SimulatedSynth& synth, const mm2::Program& program)
    {
        // Must be set before fetchProgram, because the output's sink looks at linked at the moment
        // the request arrives.
        linked = &synth;
        synth.setProgram (0, program);
        proc->setPart (0);
        proc->fetchProgram();
        proc->link().handleAsyncUpdate();
    }

    static mm2::Program named (const char* name)
    {
        auto p = mm2::scratchProgram();
        p.name = name;
        // A marker value: the first test decodes the stored bytes and expects 99 again, which
        // shows that parameters survive and not just the name.
        p.set ("cut", 99);
        return p;
    }

    SimulatedSynth v3 { 0, 3 }, v2 { 0, 2 };
    SimulatedSynth* linked = &v3;
};
} // namespace

TEST_F (ReceiveIntoBank, DumpsOfEitherFirmwareAreStoredSavedAndAnnounced)
{
    auto& library = proc->library();
    library.receiveBank = 2;
    library.banks[2].name = "Incoming";
    // A copy, so the comparison at the end would notice a change to the part.
    const auto partA = proc->program (0);
    ChangeCounter changes (library);

    fetch (v3, named ("Fresh"));
    EXPECT_EQ (proc->status(), "Program received into Incoming");
    EXPECT_EQ (changes.delivered(), 1);
    fetch (v2, named ("Vintage"));
    EXPECT_EQ (proc->status(), "Program received into Incoming");
    EXPECT_EQ (proc->firmware(), 2);

    ASSERT_EQ (namesOf (library.banks[2]), (std::vector<juce::String> { "Fresh", "Vintage" }));
    const int sizes[] = { 216, 176 }; // each kept in the layout it came in
    for (size_t i = 0; i < 2; ++i)
    {
        const auto& stored = library.banks[2].programs[i];
        EXPECT_EQ (stored.size(), sizes[i]);
        EXPECT_EQ (stored.data[6], 3); // addressed to no part
        auto decoded = mm2::scratchProgram();
        ASSERT_TRUE (decoded.fromSysEx (stored.bytes(), stored.size()));
        EXPECT_EQ (decoded.get ("cut"), 99);
    }
    EXPECT_EQ (changes.delivered(), 2);
    EXPECT_EQ (proc->program (0).values, partA.values); // the part was left alone
    EXPECT_EQ (proc->pendingPart(), -1);

    // The test itself saves nothing, so a second Library finding both names shows that receiving
    // wrote the file.
    Library fromFile (Library::settingsFile());
    EXPECT_EQ (namesOf (fromFile.banks[2]), (std::vector<juce::String> { "Fresh", "Vintage" }));
}

TEST_F (ReceiveIntoBank, WithoutAReceivingBankOrWithTheLibrarianHiddenTheDumpGoesToThePart)
{
    // Two conditions are needed for storing in a bank, and each half of this test withholds one:
    // here no bank is chosen while the librarian is shown, below bank 0 is chosen while it is
    // hidden.
    fetch (v3, named ("ToPartA"));
    EXPECT_EQ (proc->status(), "Program received in part A");
    EXPECT_EQ (proc->getPartName (0), "ToPartA");

    proc->library().receiveBank = 0;
    proc->setLibrarianShown (false);
    fetch (v3, named ("AlsoA"));
    EXPECT_EQ (proc->getPartName (0), "AlsoA");

    for (const auto& bank : proc->library().banks)
        EXPECT_TRUE (bank.programs.empty());
}

TEST_F (ReceiveIntoBank, DamagedDumpsAreRefusedAndCountedNeverStoredOrLoaded)
{
    auto& library = proc->library();
    library.receiveBank = 1;
    const auto partA = proc->program (0);
    const auto firmware = proc->firmware();

    struct Case
    {
        const char* what;
        bool librarianShown;
    };
    for (const auto& c : { Case { "into a bank", true }, Case { "into a part", false } })
    {
        SCOPED_TRACE (c.what);
        proc->setLibrarianShown (c.librarianShown);
        proc->link().awaitFetch (c.librarianShown ? -1 : 0); // a fetch waiting for its answer
        // Each value has its top bit set, which no data byte inside a SysEx message may have. The
        // three dumps are injected before one handleAsyncUpdate, so the status reports them
        // together; the second case expects 3 again, not 6, so the count starts afresh after a
        // report.
        for (const int inside : { 0xF0, 0xF7, 0x90 })
        {
            auto dump = named ("Broken").toSysExV2 (0); // a firmware-2 dump would also switch the firmware
            dump[100] = (uint8_t) inside;
            devices->lastInput->inject (juce::MidiMessage (dump.data(), (int) dump.size()));
        }
        proc->link().handleAsyncUpdate();
        EXPECT_EQ (proc->status(), "3 damaged dumps refused (bytes above 0x7F inside)");
        EXPECT_TRUE (library.banks[1].programs.empty());
        EXPECT_EQ (proc->program (0).values, partA.values);
        EXPECT_EQ (proc->firmware(), firmware);
    }
}
