/*
 * Checks the routing functions on a processor alone, without an editor. A slot is three parameters
 * (source, destination, amount) and counts as a route only while its source is not 0; listing,
 * assigning, editing and removing all rest on that rule. The fixture writes slots directly to set
 * up a state, then the tests call the functions and read back either the route list or the raw
 * values. The last group needs no processor and covers the lookups for knob keys, names, colours
 * and drag texts.
 */
#include "support/ProcessorRoutes.h"

#include "ui/Palette.h"
#include "plugin/PluginProcessor.h"
#include "support/VirtualMidi.h"

#include <gtest/gtest.h>

namespace
{
class Routing : public ::testing::Test
{
protected:
    KorvidProcessor proc { VirtualDevices::empty() };

    // Gives the parameter numbers of a slot, not its values. k must be 0 to numSlots - 1.
    const mmod::SlotRows& slot (int k) const { return mmod::slotParams()[(size_t) k]; }

    // Writes a slot without the checks that assign makes, so a test can set up any state. The
    // amount is stored with 128 added: -30 becomes 98.
    void route (int k, int source, int dest, int amount)
    {
        proc.setValue (0, slot (k).dest, dest);
        proc.setValue (0, slot (k).amount, amount + 128);
        proc.setValue (0, slot (k).source, source);
    }

    // Clearing the sources is enough to empty the matrix. Old destinations and amounts stay behind
    // in the slots.
    void clearMatrix()
    {
        for (int k = 0; k < mmod::numSlots; ++k)
            proc.setValue (0, slot (k).source, 0);
    }
};
} // namespace

TEST_F (Routing, SlotRowsFollowTheSlotKeys)
{
    // The keys count 1 to 9, then 0, a and b: the tenth slot's source is "m0s" and the twelfth's
    // is "mbs".
    const char* prefixes[] = { "m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "m9", "m0", "ma", "mb" };
    for (int k = 0; k < mmod::numSlots; ++k)
    {
        const juce::String p (prefixes[k]);
        EXPECT_EQ (slot (k).source, mm2::indexOf ((p + "s").toRawUTF8())) << k;
        EXPECT_EQ (slot (k).dest, mm2::indexOf ((p + "d").toRawUTF8())) << k;
        EXPECT_EQ (slot (k).amount, mm2::indexOf ((p + "a").toRawUTF8())) << k;
    }
}

TEST_F (Routing, ListsSlotsWithASourceIncludingDestinationOff)
{
    clearMatrix();
    proc.setValue (0, slot (1).dest, 13); // destination without source: no route
    proc.setValue (0, slot (1).amount, 150);
    route (4, 12, 0, -30);
    route (7, 44, 13, 99);

    // The list follows slot order and gives amounts with the 128 taken off again. A route to
    // destination 0 is still listed, because only the source decides.
    const auto r = mmod::routes (proc, 0);
    ASSERT_EQ (r.size(), 2u);
    EXPECT_EQ (r[0].slot, 4);
    EXPECT_EQ (r[0].source, 12);
    EXPECT_EQ (r[0].dest, 0);
    EXPECT_EQ (r[0].amount, -30);
    EXPECT_EQ (mmod::destName (r[0].dest), "Off");
    EXPECT_EQ (r[1].slot, 7);
    EXPECT_EQ (r[1].amount, 99);
    // The second argument picks a separate set of values, so the routes written under 0 must not
    // appear under 1.
    EXPECT_TRUE (mmod::routes (proc, 1).empty());
}

TEST_F (Routing, FirmwareTwoIgnoresTheLastTwoSlots)
{
    clearMatrix();
    route (10, 12, 13, 5);
    route (11, 14, 13, 5);
    EXPECT_EQ (mmod::routes (proc, 0).size(), 2u);
    // Slots 10 and 11 are beyond the ten that firmware 2 has, so routes there drop out of the
    // list.
    proc.setFirmware (2);
    EXPECT_TRUE (mmod::routes (proc, 0).empty());
}

TEST_F (Routing, AssignFillsTheFirstFreeSlotWritingTheSourceLast)
{
    clearMatrix();
    route (0, 3, 1, 10);
    route (1, 5, 2, 10);

    // Record the order in which the host sees the slot's rows change.
    struct Recorder : juce::AudioProcessorParameter::Listener
    {
        std::vector<int> rows;
        void parameterValueChanged (int index, float) override { rows.push_back (index); }
        void parameterGestureChanged (int, bool) override {}
    } recorder;
    // Listening starts after the two routes are set up, so only the writes made by assign are
    // recorded.
    for (const auto row : { slot (2).source, slot (2).dest, slot (2).amount })
        proc.parameter (0, row).addListener (&recorder);

    EXPECT_EQ (mmod::assign (proc, 0, 12, 13), 2);

    // The processor belongs to the fixture and outlives this local recorder, so it must not be
    // left holding a pointer to it.
    for (const auto row : { slot (2).source, slot (2).dest, slot (2).amount })
        proc.parameter (0, row).removeListener (&recorder);
    // With the source written last, the slot becomes a route only once its destination and amount
    // are in place. In any other order a half-written route could be seen.
    const std::vector<int> expected { slot (2).dest, slot (2).amount, slot (2).source };
    EXPECT_EQ (recorder.rows, expected);
    EXPECT_EQ (proc.getValue (0, slot (2).amount), 178);
    EXPECT_EQ (proc.getValue (0, slot (2).source), 12);
    EXPECT_EQ (proc.getValue (0, slot (2).dest), 13);
}

TEST_F (Routing, AssignKeepsAnExistingPairUnchanged)
{
    clearMatrix();
    route (3, 12, 13, -20);
    EXPECT_EQ (mmod::assign (proc, 0, 12, 13), 3);
    // -20 + 128 = 108. Had the pair been written afresh, the default of 50 would have left 178.
    EXPECT_EQ (proc.getValue (0, slot (3).amount), 108);
    EXPECT_EQ (mmod::routes (proc, 0).size(), 1u);
}

TEST_F (Routing, AssignFillsHolesAndRefusesAFullMatrix)
{
    clearMatrix();
    // Fills slots 0 to 10 and leaves only the last free.
    for (int k = 0; k < 11; ++k)
        route (k, 1 + k, 2, 1);
    EXPECT_EQ (mmod::assign (proc, 0, 30, 30), 11);
    EXPECT_EQ (mmod::assign (proc, 0, 31, 30), -1);
    EXPECT_EQ (proc.getValue (0, slot (11).source), 30);

    // A cleared source frees its slot, and the next assign takes this hole in the middle.
    proc.setValue (0, slot (2).source, 0);
    EXPECT_EQ (mmod::assign (proc, 0, 31, 30), 2);
    EXPECT_EQ (mmod::matrixFullText (proc), "The modulation matrix is full (12 routes): remove one first.");
}

TEST_F (Routing, FirmwareTwoHasTenSlotsAndRefusesWhatItLacks)
{
    clearMatrix();
    proc.setFirmware (2);
    for (int k = 0; k < 10; ++k)
        route (k, 1 + k, 2, 1);
    // Slots 10 and 11 are empty but do not exist for firmware 2, so assign must refuse and not
    // write to them.
    EXPECT_EQ (mmod::assign (proc, 0, 30, 30), -1);
    EXPECT_EQ (proc.getValue (0, slot (10).source), 0);
    EXPECT_EQ (mmod::matrixFullText (proc), "The modulation matrix is full (10 routes): remove one first.");

    clearMatrix();
    // The matrix is empty here, so -1 can only come from the entry itself. The slots 0 and 1
    // returned further down show that the refused calls used up nothing.
    EXPECT_EQ (mmod::assign (proc, 0, 36, 13), -1); // "Arp Seq"
    EXPECT_EQ (mmod::assign (proc, 0, 12, 40), -1); // "Delay Time"
    EXPECT_EQ (mmod::assign (proc, 0, 12, 8), -1); // "Shapes"
    EXPECT_TRUE (mmod::routes (proc, 0).empty());
    EXPECT_EQ (mmod::assign (proc, 0, 12, 0), 0); // destination "Off" is never refused
    EXPECT_EQ (mmod::assign (proc, 0, 41, 13), 1); // "Lag" exists on both
}

TEST_F (Routing, EditsOfARoute)
{
    clearMatrix();
    route (5, 18, 13, 40);

    mmod::invertAmount (proc, 0, 5);
    EXPECT_EQ (mmod::routes (proc, 0)[0].amount, -40);
    // Amounts are held within -99 to 99. The range is symmetric, so inverting either end stays
    // inside it.
    mmod::setAmount (proc, 0, 5, 150);
    EXPECT_EQ (mmod::routes (proc, 0)[0].amount, 99);
    mmod::setAmount (proc, 0, 5, -150);
    EXPECT_EQ (mmod::routes (proc, 0)[0].amount, -99);
    mmod::invertAmount (proc, 0, 5);
    EXPECT_EQ (mmod::routes (proc, 0)[0].amount, 99);
    mmod::setAmount (proc, 0, 5, 0);
    EXPECT_EQ (proc.getValue (0, slot (5).amount), 128);

    mmod::setAmount (proc, 0, 5, 7);
    mmod::removeRoute (proc, 0, 5);
    EXPECT_TRUE (mmod::routes (proc, 0).empty());
    EXPECT_EQ (proc.getValue (0, slot (5).dest), 13) << "only the source is cleared";
    EXPECT_EQ (proc.getValue (0, slot (5).amount), 135);

    // One slot past each end of 0 to 11. Nothing is asserted: the calls just have to return.
    mmod::removeRoute (proc, 0, 12); // no such slot
    mmod::setAmount (proc, 0, -1, 5);
}

TEST (RoutingTables, DestinationsOfKnobKeys)
{
    // Keys are matched by exact case. -1 means that no destination belongs to the key, which
    // differs from 0, the destination "Off".
    const std::pair<const char*, int> cases[] = {
        { "o1c", 2 },  { "o3s", 7 },  { "mx1", 9 },  { "cut", 13 }, { "drv", 16 }, { "mix", 18 },
        { "e1a", 20 }, { "e3d", 26 }, { "e2s", 29 }, { "e3r", 34 }, { "l2s", 37 }, { "agl", 44 },
        { "CUT", -1 }, { "bpm", -1 }, { "", -1 },    { "m1s", -1 },
    };
    for (const auto& [key, dest] : cases)
        EXPECT_EQ (mmod::destForKey (key), dest) << key;
    // Every knob destination's name is the list's name for it.
    EXPECT_EQ (mmod::destName (mmod::destForKey ("xdf")), "Delay Feedb");
    EXPECT_EQ (mmod::destName (mmod::destForKey ("psp")), "Pan");
}

TEST (RoutingTables, NamesOutsideTheListsAreNumbers)
{
    EXPECT_EQ (mmod::sourceName (44), "Offset");
    EXPECT_EQ (mmod::sourceName (12), "Env1");
    // 44 is the last entry of both lists. A value outside them is shown as its number, so the
    // caller gets a text in any case.
    EXPECT_EQ (mmod::sourceName (45), "45");
    EXPECT_EQ (mmod::destName (-1), "-1");
    EXPECT_EQ (mmod::destName (44), "Arp Gate");
    EXPECT_EQ (mmod::destName (45), "45");
}

TEST (RoutingTables, SourceColoursByGroup)
{
    // The cases take both ends of each group, so a limit that shifts by one is caught. Numbers
    // outside 0 to 44 get the same colour as source 0.
    const std::pair<int, juce::Colour> cases[] = {
        { 0, ui::Palette::blockOsc },  { 7, ui::Palette::blockOsc },  { 8, ui::Palette::blockFx },
        { 11, ui::Palette::blockFx },  { 12, ui::Palette::blockEnv }, { 17, ui::Palette::blockEnv },
        { 18, ui::Palette::blockLfo }, { 35, ui::Palette::blockLfo }, { 36, ui::Palette::blockArp },
        { 40, ui::Palette::blockArp }, { 41, ui::Palette::blockOps }, { 43, ui::Palette::blockOps },
        { 44, ui::Palette::textDim },  { 45, ui::Palette::blockOsc }, { -3, ui::Palette::blockOsc },
    };
    for (const auto& [source, colour] : cases)
        EXPECT_EQ (mmod::sourceColour (source), colour) << source;
}

TEST (RoutingTables, DragDescriptions)
{
    EXPECT_EQ (mmod::dragPrefix, "mod:");
    EXPECT_EQ (mmod::sourceFromDrag (mmod::dragPrefix + juce::String (12)), 12);
    // Reading stops at the first character that is not a digit. Without digits the result is 0,
    // which means no source, and the prefix need not be at the start of the text.
    EXPECT_EQ (mmod::sourceFromDrag ("mod:41x"), 41);
    EXPECT_EQ (mmod::sourceFromDrag ("mod:"), 0);
    EXPECT_EQ (mmod::sourceFromDrag ("clip:osc mod:7"), 7);
}
