#include "JsonText.h"

namespace
{
/** The code unit of a \uXXXX escape starting at `p`, or -1. */
int escapedUnit (juce::String::CharPointerType p)
{
    // Read one character at a time: the text may end anywhere inside an escape.
    if (p.getAndAdvance() != '\\' || p.getAndAdvance() != 'u')
        return -1;
    int unit = 0;
    for (int i = 0; i < 4; ++i)
    {
        const auto digit = juce::CharacterFunctions::getHexDigitValue (p.getAndAdvance());
        if (digit < 0)
            return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

bool isHigh (int unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLow (int unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
} // namespace

juce::String withUnicodeUnescaped (const juce::String& json)
{
    if (! json.contains ("\\u"))
        return json;

    juce::MemoryOutputStream out ((size_t) json.getNumBytesAsUTF8());
    auto p = json.getCharPointer();
    while (! p.isEmpty())
    {
        const auto unit = escapedUnit (p);
        if (unit >= 0x80 && ! isHigh (unit) && ! isLow (unit))
        {
            out << juce::String::charToString ((juce::juce_wchar) unit);
            p += 6;
            continue;
        }
        if (isHigh (unit))
        {
            const auto low = escapedUnit (p + 6);
            if (isLow (low))
            {
                out << juce::String::charToString (
                    (juce::juce_wchar) (0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
                p += 12;
                continue;
            }
        }
        // Anything else is copied; an escaped backslash goes as a pair, so the 'u' after it is no escape.
        const auto c = p.getAndAdvance();
        out << juce::String::charToString (c);
        if (c == '\\' && ! p.isEmpty())
            out << juce::String::charToString (p.getAndAdvance());
    }
    return out.toUTF8();
}
