#include "support/AllocationCounter.h"
#include "support/HostileInput.h"
#include "support/ProcessorFixture.h"

#include "plugin/StateText.h"

#include <cstring>
#include <string>

// Plug-in states a damaged or hostile project hands back: the shapes that took the host down, and
// their neighbours. A refused state leaves the instance exactly as it was.
namespace
{
const juce::String header { "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" };

/** A Korvid root asking for channel 10, with `inside` as its content. */
juce::String rootWith (const juce::String& inside, const juce::String& attributes = {})
{
    return header + "<Korvid channel=\"9\"" + attributes + ">" + inside + "</Korvid>";
}

juce::String nested (const juce::String& open, const juce::String& close, int levels)
{
    return juce::String::repeatedString (open, levels) + juce::String::repeatedString (close, levels);
}

juce::MemoryBlock rawBytes (const char* bytes, size_t size)
{
    return { bytes, size };
}

/** The binary wrapper around bytes that need not be UTF-8. */
juce::MemoryBlock wrappedBytes (const juce::String& before, const char* raw, const juce::String& after)
{
    juce::MemoryOutputStream text;
    text << before;
    text.write (raw, std::strlen (raw));
    text << after;
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt ((int) text.getDataSize() + 1);
    out << text.getMemoryBlock();
    out.writeByte (0);
    return out.getMemoryBlock();
}

/** A state with the length field set by hand. */
juce::MemoryBlock withLength (const juce::String& xml, juce::uint32 length)
{
    auto block = hostile::wrappedState (xml);
    const auto littleEndian = juce::ByteOrder::swapIfBigEndian (length);
    std::memcpy (static_cast<char*> (block.getData()) + 4, &littleEndian, 4);
    return block;
}

enum Outcome
{
    restored, // channel 10 taken from it
    refused, // refused before parsing
    unreadable // parsed, and not a state
};

struct Case
{
    const char* shape;
    juce::MemoryBlock data;
    Outcome outcome;
};

std::vector<Case> cases()
{
    // '<' written in two bytes. Kept as raw bytes: a juce::String made from them without a length
    // reserves room for the decoded text and copies the raw one.
    std::string overlong;
    for (int i = 0; i < 6000; ++i)
        overlong += "\xc0\xbc"
                    "x>";
    for (int i = 0; i < 6000; ++i)
        overlong += "</x>";
    const auto rootStart = rootWith ({}).upToFirstOccurrenceOf ("\"9\"", true, false);

    return {
        // Depth: in elements, inside attribute values of either quote, after a quote of the other kind.
        { "30,000 levels", hostile::wrappedState (rootWith (nested ("<x>", "</x>", 30000))), refused },
        { "30 levels (63 '<')", hostile::wrappedState (rootWith (nested ("<x>", "</x>", 30))), restored },
        { "31 levels (65 '<')", hostile::wrappedState (rootWith (nested ("<x>", "</x>", 31))), refused },
        { "61 empty elements (64 '<')", hostile::wrappedState (rootWith (juce::String::repeatedString ("<x/>", 61))),
          restored },
        { "levels after a single quote in double quotes",
          hostile::wrappedState (rootWith (nested ("<x>", "</x>", 10000), " x=\"'\"")), refused },
        { "levels after a double quote in single quotes",
          hostile::wrappedState (rootWith (nested ("<x>", "</x>", 10000), " x='\"'")), refused },
        { "levels inside a single-quoted value",
          hostile::wrappedState (rootWith ({}, " x='" + nested ("<x>", "</x>", 10000) + "'")), refused },
        { "levels of '<' written in two bytes", wrappedBytes (rootStart + ">", overlong.c_str(), "</Korvid>"),
          refused },

        // What Korvid never writes: a document type (entities expand recursively), comments, CDATA.
        { "recursive entity",
          hostile::wrappedState (header + "<!DOCTYPE Korvid [<!ENTITY e \"&e;\">]><Korvid channel=\"9\" in=\"&e;\"/>"),
          refused },
        { "comment", hostile::wrappedState (rootWith ("<!-- note -->")), refused },
        // Found by fuzzing: a processing instruction among elements, then text, loops the parser forever.
        { "processing instruction, then text", hostile::wrappedState (rootWith ("<?x?>text")), refused },
        // Found by fuzzing: JUCE's parser steps past the end of a text that ends inside "&#x".
        { "character number cut by the end",
          withLength (rootWith ("&#x3ca"), (juce::uint32) rootWith ("&#x3ca").indexOf ("&#x3ca") + 6), refused },
        { "unknown entity holding elements", hostile::wrappedState (rootWith ("&<x><x></x></x>;")), refused },
        { "entities Korvid writes",
          hostile::wrappedState (rootWith ({}, " in=\"&amp;&lt;&gt;&quot;&apos;&#9;&#x1F;\"")), restored },
        { "CDATA", hostile::wrappedState (rootWith ("<![CDATA[x]]>")), refused },

        // Size and encoding.
        { "64 KB of text",
          hostile::wrappedState (rootWith ({}, " in=\"" + juce::String::repeatedString ("x", 65000) + "\"")),
          restored },
        { "65 KB of text",
          hostile::wrappedState (rootWith ({}, " in=\"" + juce::String::repeatedString ("x", 66000) + "\"")), refused },
        // A lead byte read as a tab, whose second byte is the terminating zero: the parser steps past the end.
        { "character cut by the end", wrappedBytes (rootStart, "\xc9", {}), refused },
        { "stray continuation byte", wrappedBytes (rootStart + " in=\"", "\x80", "\"/>"), refused },
        { "lead byte without its second", wrappedBytes (rootStart + " in=\"", "\xc3", "\"/>"), refused },
        { "two-byte character", wrappedBytes (rootStart + " in=\"", "\xc3\xa9", "\"/>"), restored },

        // The wrapper: the length field decides how much is read, as JUCE's own reader does.
        { "length beyond the data", withLength (rootWith ({}), 0x7fffffff), restored },
        { "length cutting the text", withLength (rootWith ({}), 20), unreadable },
        { "length zero", withLength (rootWith ({}), 0), refused },
        { "no wrapper", rawBytes (rootWith ({}).toRawUTF8(), rootWith ({}).getNumBytesAsUTF8()), refused },
    };
}
} // namespace

using HostileState = ProcessorFixture;

TEST_F (HostileState, ShapesBeyondWhatKorvidWritesAreRefusedUnreadAndNeighboursRestore)
{
    for (const auto& c : cases())
    {
        SCOPED_TRACE (c.shape);
        proc->setPushOnLoad (false);
        proc->setChannel (3);
        proc->setPartName (0, "Keep");
        proc->setValue (0, index ("cut"), 200);
        proc->setStatus ({});
        juce::MemoryBlock before;
        proc->getStateInformation (before);

        long allocations = 0;
        {
            const AllocationCounter counter;
            proc->setStateInformation (c.data.getData(), (int) c.data.getSize());
            allocations = counter.count();
        }
        if (c.outcome == refused)
        {
            EXPECT_LE (allocations, 1) << "refused with at most the text copied, before any element is made";
        }

        juce::MemoryBlock after;
        proc->getStateInformation (after);
        EXPECT_EQ (proc->channel(), c.outcome == restored ? 9 : 3);
        if (c.outcome != restored)
        {
            EXPECT_EQ (after, before) << "the instance is as it was";
        }
        EXPECT_EQ (proc->getPartName (0), "Keep") << "no part in these states";
        EXPECT_EQ (proc->getValue (0, index ("cut")), 200);
        EXPECT_TRUE (proc->status().isEmpty()) << "a state is restored or ignored silently";
    }
}

// Korvid's own state, with the longest names and port identifiers it may hold, is far inside the limits.
TEST_F (HostileState, EverythingKorvidWritesRestores)
{
    proc->setPushOnLoad (false);
    proc->setPartName (0, juce::String::repeatedString (juce::String::fromUTF8 ("\xf0\x9f\x8e\x9b"), 24));
    proc->setPartName (1, "Pad & <1> 'q' \"r\"");
    proc->setOutPort (juce::String::repeatedString ("port-id ", 64));
    proc->setInPort (proc->outPort());
    proc->setChannel (11);
    juce::MemoryBlock saved;
    proc->getStateInformation (saved);
    EXPECT_LT (saved.getSize(), (size_t) StateLimits::maxTextBytes / 4);

    const auto text = stateText (saved.getData(), (int) saved.getSize());
    int markup = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        markup += p.getAndAdvance() == '<' ? 1 : 0;
    EXPECT_EQ (markup, 5);

    auto second = std::make_unique<KorvidProcessor> (devices);
    second->setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_EQ (second->getPartName (0), proc->getPartName (0));
    EXPECT_EQ (second->getPartName (1), "Pad & <1> 'q' \"r\"");
    EXPECT_EQ (second->channel(), 11);
}
