/*
 * Edits a processor set to firmware 2 and checks both ends of the path: the value it stores, and
 * the NRPN messages it sends for it. Values the older firmware lacks are replaced when they are
 * stored, whether they come from a single edit or a whole program. Rows it has no number for are
 * kept in the processor but not sent, so a simulated synthesizer is compared with a projection of
 * the program.
 */
#include "support/ProcessorFixture.h"
#include "support/SimulatedSynth.h"
#include "synth/Catalogue.h"
#include "synth/Firmware2.h"
#include "synth/Randomizer.h"
#include "synth/WireFormat.h"

class Firmware2Edits : public ProcessorFixture
{
protected:
    Firmware2Edits() { proc->setFirmware (2); }
};

TEST_F (Firmware2Edits, SnapEditsToValuesFirmware2Holds)
{
    // Most keys with a replaced value snap to 0, but o1c goes from 88 to 76 and o2c from 30 to 40,
    // so 0 is no general fallback. The last entry is a plain range limit: 300 becomes 255.
    const struct
    {
        const char* key;
        int edit;
        int stored;
    } cases[] = {
        { "m1s", 38, 0 }, { "m1s", 44, 44 }, { "m2d", 30, 0 },  { "m2d", 35, 35 },
        { "knf", 47, 0 }, { "en1", 59, 59 }, { "o1c", 88, 76 }, { "o2c", 30, 40 },
        { "fch", 1, 1 },  { "fcv", 2, 2 },   { "c3", 17, 17 },  { "cut", 300, 255 },
    };
    for (const auto& c : cases)
    {
        proc->setValue (1, index (c.key), c.edit);
        EXPECT_EQ (proc->getValue (1, index (c.key)), c.stored) << c.key << " " << c.edit;
    }

    // The same edits under firmware 3 keep 38 and 88, which ties the snapping to the firmware
    // setting.
    proc->setFirmware (3);
    proc->setValue (0, index ("m1s"), 38);
    proc->setValue (0, index ("o1c"), 88);
    EXPECT_EQ (proc->getValue (0, index ("m1s")), 38);
    EXPECT_EQ (proc->getValue (0, index ("o1c")), 88);
}

TEST_F (Firmware2Edits, SendsFirmware2NumbersAndWidths)
{
    proc->setValue (0, index ("l1s"), 150); // firmware 3: NRPN 65; firmware 2: NRPN 62, two bytes
    proc->setValue (0, index ("fch"), 1); // firmware 2 has no such row: not sent
    proc->setValue (0, index ("s05"), 3); // not sent either
    proc->setValue (0, index ("fcv"), 2); // firmware 2 calls it fch, NRPN 126

    std::vector<int> controllers;
    for (const auto meta : runBlock())
    {
        const auto m = meta.getMessage();
        controllers.push_back (m.getControllerNumber());
        controllers.push_back (m.getControllerValue());
    }
    // Controller and value alternate. 150 needs two bytes, 1 * 128 + 22, so controller 6 carries 1
    // and 38 carries 22; the 2 for number 126 fits in controller 6 alone.
    EXPECT_EQ (controllers, (std::vector<int> { 99, 0, 98, 62, 6, 1, 38, 22, 99, 0, 98, 126, 6, 2 }));

    // The rows without a firmware-2 row count as sent: nothing is left for later blocks.
    EXPECT_TRUE (runBlock().isEmpty());
}

TEST_F (Firmware2Edits, SimulatedSynthEndsWithTheFirmware2ProjectionOfTheProcessorsPrograms)
{
    SimulatedSynth synth (4, 2);
    proc->setChannel (4);
    editRandomly (synth, mm2::numParams);

    for (int p = 0; p < 2; ++p)
    {
        const auto expected = heldByFirmware2 (proc->program (p));
        const auto got = synth.program (p);
        for (int i = 0; i < mm2::numParams; ++i)
            EXPECT_EQ (got.values[(size_t) i], expected.values[(size_t) i])
                << p << " " << mm2::params()[(size_t) i].key;
        EXPECT_EQ (got.name, expected.name) << p;
    }
}

TEST_F (Firmware2Edits, RandomPatchesHoldOnlyWhatFirmware2Has)
{
    // Sources 36-40 and destinations 8, 28-31 and 40-44 do not exist on a firmware-2 synthesizer.
    juce::Random random (77);
    // Rounds alternate between the parts and start from the program left there, so a foreign value
    // let in once could also spread to later rounds.
    for (int n = 0; n < 200; ++n)
    {
        const auto p = n % 2;
        proc->loadProgram (p, mm2::randomize (proc->program (p), n % 3 == 0 ? 1.0f : 0.5f, random), false);
        for (int i = 0; i < mm2::numParams; ++i)
        {
            const auto v = proc->getValue (p, i);
            ASSERT_EQ (v, mm2::snapForV2 (i, v)) << n << " " << mm2::params()[(size_t) i].key;
        }
    }
}
