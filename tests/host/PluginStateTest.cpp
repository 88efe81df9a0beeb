/*
 * Saves and restores a built plug-in bundle in each hosted format and checks that parameters, part
 * names, link settings and section locks survive. The tests edit or restore the fixture's
 * instance, run a block as a host would, then take the host's blob with stateOf. What the host can
 * see is read back as parameters. The rest is read by unwrapping the blob with host::innerState
 * and giving the result to a KorvidProcessor in the test process.
 */
#include "HostFormats.h"
#include "plugin/PluginProcessor.h"
#include "support/HostileInput.h"
#include "synth/Catalogue.h"
#include "synth/SectionLocks.h"

namespace
{
using host::hostParameter;
using host::normalisedOf;

class PluginState : public host::PerFormat
{
protected:
    // Edits the fixture's instance the way a host does: the raw value is scaled to the parameter's
    // 0 to 1 range and its listeners are told.
    void setRaw (char part, const char* key, int raw)
    {
        const auto index = mm2::indexOf (key);
        hostParameter (plugin(), part, index)->setValueNotifyingHost (normalisedOf (index, raw));
    }

    // Reverses the scaling of setRaw, but on a given instance, so that a second copy can be read
    // as well.
    static int rawIn (juce::AudioPluginInstance& instance, char part, const char* key)
    {
        const auto index = mm2::indexOf (key);
        return host::rawOf (index, hostParameter (instance, part, index)->getValue());
    }

    static juce::MemoryBlock stateOf (juce::AudioPluginInstance& instance)
    {
        juce::MemoryBlock block;
        instance.getStateInformation (block);
        return block;
    }

    // The plug-in's own state inside a host blob, read back by a processor of this process.
    static void readInto (KorvidProcessor& reader, const juce::MemoryBlock& inner)
    {
        // Set before the state goes in, so that the reader does not begin the load with pushing
        // on.
        reader.setPushOnLoad (false);
        reader.setStateInformation (inner.getData(), (int) inner.getSize());
    }
};

TEST_P (PluginState, RestoresIntoASecondInstance)
{
    setRaw ('A', "cut", 200);
    setRaw ('A', "cat", 14);
    setRaw ('B', "drv", 5);
    setRaw ('B', "bdo", 52);
    host::processOneBlock (plugin()); // a host runs audio between an edit and a save
    const auto saved = stateOf (plugin());

    auto second = host::loadBuiltPlugin (GetParam());
    ASSERT_NE (second.instance, nullptr) << second.error;
    // The whole host blob is handed over here, not the inner state, so the format's own wrapping
    // is tested too.
    second.instance->setStateInformation (saved.getData(), (int) saved.getSize());
    host::processOneBlock (*second.instance);

    const auto& mine = plugin().getParameters();
    const auto& theirs = second.instance->getParameters();
    // The loop covers one value per row and part and stops there, because a host format can add
    // parameters of its own.
    for (int i = 0; i < 2 * mm2::numParams; ++i)
        EXPECT_EQ (theirs[i]->getValue(), mine[i]->getValue()) << mine[i]->getName (100);
    EXPECT_EQ (rawIn (*second.instance, 'A', "cut"), 200);
    EXPECT_EQ (rawIn (*second.instance, 'B', "bdo"), 52);

    // What the second instance saves again is the same plug-in state, byte for byte.
    const auto first = host::innerState (GetParam(), saved);
    const auto again = host::innerState (GetParam(), stateOf (*second.instance));
    // JUCE's binary XML starts with an 8-byte header of magic number and length, so only a larger
    // block can hold any text.
    ASSERT_GT (first.getSize(), 8u);
    const auto firstXml = juce::AudioProcessor::getXmlFromBinary (first.getData(), (int) first.getSize());
    const auto againXml = juce::AudioProcessor::getXmlFromBinary (again.getData(), (int) again.getSize());
    ASSERT_NE (firstXml, nullptr);
    ASSERT_NE (againXml, nullptr);
    // Text is compared, so a changed order of attributes or elements would fail as well as a
    // changed value.
    EXPECT_EQ (againXml->toString(), firstXml->toString());
    EXPECT_EQ (firstXml->getTagName(), "Korvid");
    EXPECT_EQ (firstXml->getChildByName ("A")->getIntAttribute ("cut"), 200);
    EXPECT_EQ (firstXml->getChildByName ("B")->getIntAttribute ("drv"), 5);
}

// A project whose saved state nests 30,000 levels deep took the host down with the plug-in; the shipped
// plug-in ignores it and keeps what it holds.
TEST_P (PluginState, StateNestedBeyondWhatKorvidWritesIsIgnored)
{
    setRaw ('A', "cut", 200);
    host::processOneBlock (plugin());
    const auto before = host::innerState (GetParam(), stateOf (plugin()));
    ASSERT_GT (before.getSize(), 8u);

    host::restoreInnerState (GetParam(), plugin(), hostile::wrappedState (hostile::deepState (30000)));
    host::processOneBlock (plugin());

    EXPECT_EQ (rawIn (plugin(), 'A', "cut"), 200);
    // The whole inner block is compared, not just the cutoff, so a partial restore of some other
    // saved setting would show.
    EXPECT_EQ (host::innerState (GetParam(), stateOf (plugin())), before);
}

// Names and link settings are not host parameters: only the saved state carries them through the host.
TEST_P (PluginState, CarriesNamesAndLinkSettings)
{
    KorvidProcessor source;
    source.setPartName (0, "Bass");
    source.setPartName (1, "Lead 7");
    source.setValue (0, mm2::indexOf ("res"), 33);
    source.setChannel (5);
    source.setFirmware (2);
    source.setPushOnLoad (false);
    source.setOutPort ("none");
    juce::MemoryBlock inner;
    source.getStateInformation (inner);

    host::restoreInnerState (GetParam(), plugin(), inner);
    host::processOneBlock (plugin());
    // The host sees this value as a parameter, so a failure here means the restore did not arrive,
    // as opposed to names or link settings being lost on the way back.
    EXPECT_EQ (rawIn (plugin(), 'A', "res"), 33);

    KorvidProcessor reader;
    readInto (reader, host::innerState (GetParam(), stateOf (plugin())));
    EXPECT_EQ (reader.getPartName (0), "Bass");
    EXPECT_EQ (reader.getPartName (1), "Lead 7");
    EXPECT_EQ (reader.channel(), 5);
    EXPECT_EQ (reader.firmware(), 2);
    EXPECT_EQ (reader.outPort(), "none");
    EXPECT_EQ (reader.getValue (0, mm2::indexOf ("res")), 33);
}

// The parts get different locks, two on A and one on B, so swapping the parts or copying one over
// the other would fail.
TEST_P (PluginState, CarriesLocksAndAStateWithoutThemLoadsWithNone)
{
    KorvidProcessor source;
    mm2::SectionLocks a, b;
    a.setLocked ("osc", true);
    a.setLocked ("fx", true);
    b.setLocked ("lfo", true);
    source.setLocks (0, a);
    source.setLocks (1, b);
    source.setPushOnLoad (false);
    source.setOutPort ("none");
    juce::MemoryBlock inner;
    source.getStateInformation (inner);

    host::restoreInnerState (GetParam(), plugin(), inner);
    host::processOneBlock (plugin());
    const auto saved = stateOf (plugin());

    // Saved again by the shipped plug-in, and through a second instance of it.
    auto second = host::loadBuiltPlugin (GetParam());
    ASSERT_NE (second.instance, nullptr) << second.error;
    second.instance->setStateInformation (saved.getData(), (int) saved.getSize());
    host::processOneBlock (*second.instance);
    KorvidProcessor reader;
    readInto (reader, host::innerState (GetParam(), stateOf (*second.instance)));
    EXPECT_EQ (reader.locks (0), a);
    EXPECT_EQ (reader.locks (1), b);

    // A state saved before parts had locks clears them.
    juce::MemoryBlock old;
    // Each part has only a name here, with no locks and no parameter values. Pushing is off and no
    // output port is named.
    const auto xml =
        juce::parseXML ("<Korvid pushOnLoad=\"0\" out=\"none\"><A name=\"Old\"/><B name=\"Old B\"/></Korvid>");
    ASSERT_NE (xml, nullptr);
    juce::AudioProcessor::copyXmlToBinary (*xml, old);
    // This instance holds the locks restored above, so finding none afterwards shows that the load
    // cleared them.
    host::restoreInnerState (GetParam(), *second.instance, old);
    host::processOneBlock (*second.instance);
    KorvidProcessor cleared;
    // The reader starts with part A locked, so the check on that part cannot pass just because a
    // new processor has no locks.
    cleared.setLocks (0, a);
    readInto (cleared, host::innerState (GetParam(), stateOf (*second.instance)));
    EXPECT_EQ (cleared.getPartName (0), "Old");
    EXPECT_TRUE (cleared.locks (0).none());
    EXPECT_TRUE (cleared.locks (1).none());
}

KORVID_FOR_EACH_FORMAT (PluginState);
} // namespace
