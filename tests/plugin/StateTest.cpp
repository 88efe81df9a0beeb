/*
 * Checks how a KorvidProcessor saves its state as binary XML and takes it back. A state travels
 * from getStateInformation through a memory block into setStateInformation, of the same processor
 * or a second one, and some tests write the XML by hand to hold values outside the ranges.
 * Restoring has a side effect: with push on load set, the restored parts go out as NRPN in the
 * following audio blocks, so tests that look at the output either run blocks until nothing more
 * comes or send earlier edits first.
 */
#include "support/ProcessorFixture.h"

namespace
{
juce::MemoryBlock stateOf (KorvidProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

juce::MemoryBlock wrap (const juce::String& xmlText)
{
    juce::MemoryBlock block;
    if (auto xml = juce::parseXML (xmlText))
        juce::AudioProcessor::copyXmlToBinary (*xml, block);
    return block;
}

void restore (KorvidProcessor& p, const juce::MemoryBlock& block)
{
    p.setStateInformation (block.getData(), (int) block.getSize());
}
} // namespace

using State = ProcessorFixture;

TEST_F (State, IsJuceBinaryXmlWithAttributesInTheirOrder)
{
    proc->setPartName (1, "Pad & <1>");
    proc->setValue (0, index ("cut"), 200);
    const auto block = stateOf (*proc);
    const auto* bytes = static_cast<const uint8_t*> (block.getData());
    // The frame takes 9 bytes: 4 for the magic number, 4 for the length and 1 for the closing
    // zero. Stopping here keeps the subtraction from wrapping and the offsets inside the block. A
    // block of 509 bytes must hold 500 in its length field.
    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes), 0x21324356u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (uint32_t) block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    const juce::String text (juce::CharPointer_UTF8 ((const char*) bytes + 8));
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_FALSE (text.containsChar ('\n'));
    EXPECT_TRUE (text.contains (
        "<Korvid version=\"1\" part=\"0\" channel=\"0\" mode=\"0\" in=\"\" out=\"\" "
        "forward=\"0\" pushOnLoad=\"1\" pushOnReconnect=\"0\" firmware=\"3\"><A name=\"Init\" cat=\"13\" "
        "knf=\"0\""));

    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    ASSERT_NE (xml, nullptr);
    ASSERT_EQ (xml->getNumChildElements(), 2);
    const auto* b = xml->getChildElement (1);
    EXPECT_EQ (b->getTagName(), "B");
    EXPECT_EQ (b->getStringAttribute ("name"), "Pad & <1>");
    // The name and one attribute per parameter, in table order, and no more: a part without locked
    // sections gets no locks attribute, which would raise the count by one.
    ASSERT_EQ (b->getNumAttributes(), 1 + mm2::numParams);
    for (int i = 0; i < mm2::numParams; ++i)
        EXPECT_EQ (b->getAttributeName (i + 1), mm2::params()[(size_t) i].key);
    EXPECT_EQ (xml->getChildElement (0)->getIntAttribute ("cut"), 200);
}

TEST_F (State, RoundTripsIntoASecondInstance)
{
    proc->setPart (1);
    proc->setChannel (7);
    proc->setForward (true);
    proc->setPushOnLoad (false);
    proc->setFirmware (2);
    proc->setInPort ("in-x");
    proc->setOutPort ("none");
    proc->setPartName (0, "Lead");
    proc->setValue (0, index ("bpm"), 255);
    proc->setValue (1, index ("c7"), 63);
    proc->setValue (1, index ("fcv"), 1);

    KorvidProcessor other (VirtualDevices::empty());
    restore (other, stateOf (*proc));
    EXPECT_EQ (other.part(), 1);
    EXPECT_EQ (other.channel(), 7);
    EXPECT_TRUE (other.forward());
    EXPECT_FALSE (other.pushOnLoad());
    EXPECT_EQ (other.firmware(), 2);
    EXPECT_EQ (other.inPort(), "in-x");
    EXPECT_EQ (other.outPort(), "none");
    for (int p = 0; p < 2; ++p)
    {
        EXPECT_EQ (other.program (p).values, proc->program (p).values);
        EXPECT_EQ (other.getPartName (p), proc->getPartName (p));
    }
    EXPECT_EQ (stateOf (other), stateOf (*proc));
}

TEST_F (State, RestoreLimitsAndDefaults)
{
    // Lower-case tags are accepted like the ones a save writes, and unknown attributes such as
    // bogus and zzz are passed over. Numbers are pulled to the nearest limit: channel 20 becomes
    // 15, part 5 becomes 1, cut 900 becomes 255, and bdo -4 becomes 52 because that row's range
    // does not start at 0.
    restore (*proc,
             wrap ("<korvid channel=\"20\" firmware=\"7\" part=\"5\" mode=\"-1\" bogus=\"x\">"
                   "<a name=\"Short\" cut=\"900\" bdo=\"-4\" cat=\"abc\" zzz=\"1\"/></korvid>"));
    EXPECT_EQ (proc->channel(), 15);
    EXPECT_EQ (proc->firmware(), 3);
    EXPECT_EQ (proc->part(), 1);
    EXPECT_EQ (proc->route(), 0);
    EXPECT_TRUE (proc->pushOnLoad());
    EXPECT_EQ (proc->getPartName (0), "Short");
    EXPECT_EQ (proc->getValue (0, index ("cut")), 255);
    EXPECT_EQ (proc->getValue (0, index ("bdo")), 52);
    EXPECT_EQ (proc->getValue (0, index ("cat")), 0); // not a number reads as 0
    // Keys missing from the element take the initial program's values.
    EXPECT_EQ (proc->getValue (0, index ("mix")), 67);
    EXPECT_EQ (proc->getValue (0, index ("m1s")), 21);
    // No element for part B leaves it alone.
    EXPECT_EQ (proc->getPartName (1), "Init");
    // The value 64 is telling: part A was just given 67 for the same key, so a reset of part B to
    // the initial program would show here, while its name alone would not reveal it.
    EXPECT_EQ (proc->getValue (1, index ("mix")), 64);
}

TEST_F (State, PushOnLoadWithoutUsbTransmitsBothWholePartsAsNrpn)
{
    KorvidProcessor source (VirtualDevices::empty());
    source.setPartName (0, "Hello");
    restore (*proc, stateOf (source));

    // 8 name NRPN per part, then 350 rows (fcv is never sent under firmware 3), 24 per block.
    int blocks = 0, rows = 0, names = 0;
    for (;; ++blocks)
    {
        const auto out = messages (runBlock());
        if (out.empty())
            break;
        // Controller 99 followed directly by 98 gives the two halves of an NRPN number. Halves 0
        // and 5 count as a name, 0 and 9 as a row. Adding 2 on the left keeps the unsigned size
        // from wrapping when a block holds fewer than two messages.
        for (size_t m = 0; m + 2 < out.size(); ++m)
            if (out[m][1] == 99 && out[m + 1][1] == 98)
                (out[m][2] == 0 && out[m + 1][2] <= 8 ? names : rows)++;
        // Ends the test if the processor keeps sending; without it the loop would not stop.
        ASSERT_LT (blocks, 100);
    }
    EXPECT_EQ (names, 16);
    EXPECT_EQ (rows, 350);
    // 350 rows at 24 per block round up to 15 blocks; the 16 name NRPN do not add another.
    EXPECT_EQ (blocks, 15);
}

TEST_F (State, WithoutPushOnLoadNothingIsTransmitted)
{
    KorvidProcessor source (VirtualDevices::empty());
    source.setPushOnLoad (false);
    source.setValue (0, index ("res"), 99);
    // The flag that counts is the one in the restored state: proc itself starts with push on load
    // set and must obey the false that source saved.
    restore (*proc, stateOf (source));
    EXPECT_EQ (proc->getValue (0, index ("res")), 99);
    EXPECT_TRUE (runBlock().isEmpty());
}

TEST_F (State, DamagedDataLeavesTheInstanceUnchanged)
{
    proc->setPartName (0, "Keep");
    proc->setValue (0, index ("res"), 17);
    proc->setChannel (3);
    // Sends the edits made above, so that they do not spoil the empty block expected further down.
    runBlock();
    const auto before = stateOf (*proc);

    const auto good = before;
    auto wrongMagic = good;
    static_cast<uint8_t*> (wrongMagic.getData())[0] ^= 0xFF;
    auto hugeLength = good;
    // Byte 7 is the top byte of the little-endian length. 0x7F makes it a huge positive number,
    // while the 0xFF used below sets the sign bit and makes it negative.
    static_cast<uint8_t*> (hugeLength.getData())[7] = 0x7F;
    auto negativeLength = good;
    static_cast<uint8_t*> (negativeLength.getData())[7] = 0xFF;
    const auto truncated = juce::MemoryBlock (good.getData(), good.getSize() / 2);
    juce::MemoryBlock nonXml;
    {
        // The stream may leave the block larger than what was written until it is destroyed, so it
        // gets its own scope. The magic number is right here; the text behind it is what fails to
        // parse.
        juce::MemoryOutputStream out (nonXml, false);
        out.writeInt (0x21324356);
        out.writeInt (12);
        out.write ("not xml at all", 14);
    }

    const juce::MemoryBlock cases[] = {
        {},     juce::MemoryBlock (8, true),     wrongMagic,          truncated,
        nonXml, wrap ("<Other channel=\"4\"/>"), wrap ("<KorvidX/>"),
    };
    for (const auto& c : cases)
    {
        restore (*proc, c);
        EXPECT_EQ (stateOf (*proc), before);
    }
    // Stands before the hugeLength restore because that one does load, and a load with push on
    // load set queues output that would fill the block checked next.
    proc->setStateInformation (nullptr, 100);
    EXPECT_TRUE (runBlock().isEmpty()); // nothing was pushed either

    // A length field larger than the data is read up to the data's end; a negative one is refused.
    restore (*proc, hugeLength);
    restore (*proc, negativeLength);
    EXPECT_EQ (stateOf (*proc), before);
}

TEST_F (State, OutOfRangeNumbersAreClampedNotRefused)
{
    restore (*proc,
             wrap ("<Korvid channel=\"-5\" firmware=\"2\"><A cut=\"99999999999999\" res=\"-2147483648\" "
                   "bpm=\"12abc\"/><B name=\"\" mix=\"1e9\"/></Korvid>"));
    EXPECT_EQ (proc->channel(), 0);
    EXPECT_EQ (proc->firmware(), 2);
    EXPECT_EQ (proc->getValue (0, index ("res")), 0);
    EXPECT_EQ (proc->getValue (0, index ("bpm")), 12);
    // The number does not fit an int, so the test asks for a value within the row's range and not
    // for a particular one.
    const auto cut = proc->getValue (0, index ("cut"));
    EXPECT_TRUE (cut >= 0 && cut <= 255);
    EXPECT_EQ (proc->getPartName (1), "");
    EXPECT_TRUE (proc->getValue (1, index ("mix")) >= 40 && proc->getValue (1, index ("mix")) <= 88);
}

TEST_F (State, LocksRoundTripPerPartAndOlderStatesLoadWithNone)
{
    mm2::SectionLocks a, b;
    a.setLocked ("osc", true);
    a.setLocked ("filter", true);
    b.setLocked ("ops", true);
    proc->setLocks (0, a);
    proc->setLocks (1, b);
    const auto saved = stateOf (*proc);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getChildElement (0)->getStringAttribute ("locks"), "osc,filter");
    EXPECT_EQ (xml->getChildElement (1)->getStringAttribute ("locks"), "ops");

    KorvidProcessor other (VirtualDevices::empty());
    restore (other, saved);
    EXPECT_EQ (other.locks (0), a);
    EXPECT_EQ (other.locks (1), b);
    EXPECT_EQ (stateOf (other), saved);

    // A state from before locks: every part loads with none, whatever was locked before.
    restore (other, wrap ("<Korvid part=\"0\"><A name=\"Old\" cut=\"10\"/><B name=\"Older\"/></Korvid>"));
    EXPECT_EQ (other.getPartName (0), "Old");
    EXPECT_TRUE (other.locks (0).none());
    EXPECT_TRUE (other.locks (1).none());

    // A part the state leaves out keeps its locks.
    other.setLocks (1, b);
    restore (other, wrap ("<Korvid><A name=\"Only A\"/></Korvid>"));
    EXPECT_TRUE (other.locks (0).none());
    EXPECT_EQ (other.locks (1), b);

    // Unknown ids and blanks are skipped, nothing else is refused.
    restore (other, wrap ("<Korvid><A locks=\" env , bogus,,lfo\"/></Korvid>"));
    EXPECT_TRUE (other.locks (0).isLocked ("env"));
    EXPECT_TRUE (other.locks (0).isLocked ("lfo"));
    EXPECT_FALSE (other.locks (0).isLocked ("osc"));
}
