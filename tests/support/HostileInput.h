#pragma once

#include <juce_core/juce_core.h>

/** Shapes of outside data built to break a parser: used by the tests that show them refused and by the
    benchmarks that show the refusal costs little. */
namespace hostile
{
/** `levels` arrays nested in one another, closed again. */
inline juce::String nestedArrays (int levels)
{
    return juce::String::repeatedString ("[", levels) + juce::String::repeatedString ("]", levels);
}

/** Clipboard JSON whose depth follows a string of one quote kind holding the other, the shape that
    hid the depth from a scan that knew only double quotes. */
inline juce::String depthBehindQuote (const juce::String& quotedString, int levels)
{
    return R"({"q": )" + quotedString + R"(, "x": )" + nestedArrays (levels) + "}";
}

/** An object of `count` members named k0, k1 ... */
inline juce::String objectOfKeys (int count)
{
    juce::MemoryOutputStream out;
    out << "{";
    for (int i = 0; i < count; ++i)
        out << (i > 0 ? ", \"k" : "\"k") << i << "\": 0";
    out << "}";
    return out.toString();
}

/** A plug-in state in JUCE's binary XML wrapper around any text: magic, length, text, zero byte. */
inline juce::MemoryBlock wrappedState (const juce::String& xml)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt ((int) xml.getNumBytesAsUTF8() + 1);
    out << xml;
    out.writeByte (0);
    return out.getMemoryBlock();
}

/** A Korvid root element with `levels` elements nested inside it. */
inline juce::String deepState (int levels)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Korvid version=\"1\">"
        + juce::String::repeatedString ("<x>", levels) + juce::String::repeatedString ("</x>", levels) + "</Korvid>";
}
} // namespace hostile
