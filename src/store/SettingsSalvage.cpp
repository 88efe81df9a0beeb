/*
 * Pulls name and value pairs out of settings text that may be damaged, without needing well-formed
 * XML. salvage() searches for the bytes "<VALUE", walks the attributes that follow and hands each
 * quoted one to readValue(), which decodes entities and reports whether the closing quote was
 * found. The position p is passed by reference and moves only forward, so each search goes on from
 * where the last attribute reading stopped.
 */
#include "SettingsText.h"

#include "SettingsBytes.h"

#include <algorithm>

namespace prefs
{
namespace
{
using namespace bytes;

void putCharacter (juce::MemoryOutputStream& out, juce::int64 code)
{
    // Zero, surrogates and codes above 0x10FFFF write nothing, yet readValue() still steps over
    // the reference, so "a&#0;b" becomes "ab".
    if (code > 0 && code <= 0x10FFFF && ! (code >= 0xD800 && code <= 0xDFFF))
        out << juce::String::charToString ((juce::juce_wchar) code);
}

/** A quoted attribute value from its opening quote; entities decoded. False when the text ended first. */
bool readValue (const Byte*& p, const Byte* end, juce::String& value)
{
    const auto quote = *p++;
    juce::MemoryOutputStream out;
    while (p < end && *p != quote)
    {
        if (*p != '&')
        {
            const auto* run = p;
            while (p < end && *p != quote && *p != '&')
                ++p;
            out.write (run, (size_t) (p - run));
            continue;
        }
        ++p;
        bool known = false;
        for (size_t i = 0; i < std::size (namedEntities) && ! known; ++i)
            if (startsWithNoCase (p, end, namedEntities[i]))
            {
                out.writeByte (namedCharacters[i]);
                p += std::strlen (namedEntities[i]);
                known = true;
            }
        if (! known && p < end && *p == '#')
        {
            const bool hex = p + 1 < end && (p[1] == 'x' || p[1] == 'X');
            const auto* digit = p + (hex ? 2 : 1);
            juce::int64 code = 0;
            int digits = 0;
            // The limit of nine digits keeps code far inside 64 bits. "&#x41;" gives 4 * 16 + 1 =
            // 65, an "A"; with a tenth digit the next byte is not ';' and the reference stays as
            // text.
            for (; digit < end && digits < 9; ++digit, ++digits)
            {
                const int d = hex ? juce::CharacterFunctions::getHexDigitValue (*digit)
                                  : (*digit >= '0' && *digit <= '9' ? *digit - '0' : -1);
                if (d < 0)
                    break;
                code = code * (hex ? 16 : 10) + d;
            }
            if (digits > 0 && digit < end && *digit == ';')
            {
                putCharacter (out, code);
                p = digit + 1;
                known = true;
            }
        }
        // Only the '&' is written: p stands just after it, so the next turn copies the rest as
        // plain bytes.
        if (! known)
            out.writeByte ('&'); // kept as it stands
    }
    value = juce::String::fromUTF8 (static_cast<const char*> (out.getData()), (int) out.getDataSize());
    if (p >= end)
        return false;
    ++p;
    return true;
}
} // namespace

std::vector<Salvaged> salvage (const char* text, size_t size)
{
    std::vector<Salvaged> found;
    if (text == nullptr)
        return found;
    const auto* p = reinterpret_cast<const Byte*> (text);
    const auto* end = endOf (p, size);
    const Byte tag[] = { '<', 'V', 'A', 'L', 'U', 'E' };

    // One pass: every search starts where the last element ended, so no byte is looked at twice.
    while ((int) found.size() < mostSettingsElements)
    {
        p = std::search (p, end, tag, tag + sizeof (tag));
        if (p == end)
            break;
        p += sizeof (tag);
        // A further name character means a longer tag such as "<VALUES", which is not a match.
        if (p < end && isNameChar (*p))
            continue;

        Salvaged value;
        bool hasName = false, hasValue = false;
        for (;;)
        {
            while (p < end && isSpace (*p))
                ++p;
            if (p >= end || *p == '>' || *p == '/' || ! isNameChar (*p))
                break; // the tag ends, or something else begins here
            const auto* attribute = p;
            while (p < end && isNameChar (*p))
                ++p;
            const std::string attributeName (attribute, p);
            while (p < end && isSpace (*p))
                ++p;
            if (p >= end || *p != '=')
                break;
            ++p;
            while (p < end && isSpace (*p))
                ++p;
            if (p >= end || (*p != '"' && *p != '\''))
                break;
            juce::String content;
            const bool closed = readValue (p, end, content);
            // A name cut off by the end of the text is dropped, since it could pass for a
            // different key, while a cut value is kept and marked through whole.
            if (attributeName == "name" && closed)
            {
                value.name = content;
                hasName = true;
            }
            else if (attributeName == "val")
            {
                value.value = content;
                value.whole = closed;
                hasValue = true;
            }
            if (! closed)
                break;
        }
        // An element with an empty name is dropped, one with an empty value is kept, and repeated
        // names are not merged.
        if (hasName && hasValue && value.name.isNotEmpty())
            found.push_back (std::move (value));
    }
    return found;
}
} // namespace prefs
