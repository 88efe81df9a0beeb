#include "SettingsText.h"

#include <algorithm>
#include <cstring>

namespace prefs
{
namespace
{
using Byte = unsigned char;

bool isSpace (Byte c)
{
    return c == ' ' || (c >= 9 && c <= 13);
}

/** The ASCII characters JUCE's reader takes as part of a tag or attribute name. */
bool isNameChar (Byte c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
        || c == ':' || c == '.';
}

bool startsWithNoCase (const Byte* p, const Byte* end, const char* word)
{
    for (; *word != 0; ++p, ++word)
        if (p >= end || juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) *p) != (juce::juce_wchar) *word)
            return false;
    return true;
}

/** JUCE's reader takes text up to the first zero byte. */
const Byte* endOf (const Byte* text, size_t size)
{
    if (text == nullptr || size == 0)
        return text;
    const auto* zero = static_cast<const Byte*> (std::memchr (text, 0, size));
    return zero != nullptr ? zero : text + size;
}

const char* const namedEntities[] = { "amp;", "quot;", "apos;", "lt;", "gt;" };
const char namedCharacters[] = { '&', '"', '\'', '<', '>' };

/** Follows the bytes the way juce::XmlDocument walks them (tags, attributes, quotes, entities,
    processing instructions), counting how deep its recursion goes, how many elements it makes and how
    many bytes its attribute reading copies. Where that reader's path is not certain the text is
    refused, so the counts never fall short of what the reader would do. */
struct Walk
{
    Walk (const Byte* from, const Byte* to) : p (from), end (to) {}

    const Byte* p;
    const Byte* end;
    int depth = 0, elements = 0;
    juce::int64 copying = 0;
    juce::String refusal;

    bool atEnd() const { return p >= end; }
    Byte at (size_t k) const { return p + k < end ? p[k] : 0; }

    bool refuse (const char* why)
    {
        refusal = why;
        return false;
    }

    void skipInstruction()
    {
        const Byte mark[] = { '?', '>' };
        const auto* found = std::search (p + 2, end, mark, mark + 2);
        p = found == end ? end : found + 2;
    }

    /** White space and <? ?> instructions, which the reader skips between tokens. */
    bool skipGap()
    {
        for (;;)
        {
            while (! atEnd() && isSpace (*p))
                ++p;
            if (at (0) == '<' && at (1) == '?')
            {
                skipInstruction();
                continue;
            }
            if (at (0) == '<' && at (1) == '!')
                return refuse ("a declaration or comment"); // the reader expands entities a DTD defines
            return true;
        }
    }

    /** An entity at '&'. The reader jumps to the next ';' for a name it does not know, past quotes and
        tags alike, so only the forms a writer of this file uses are let through. */
    bool entity()
    {
        ++p;
        for (const auto* name : namedEntities)
            if (startsWithNoCase (p, end, name))
            {
                p += std::strlen (name);
                return true;
            }
        if (at (0) != '#')
            return refuse ("an unknown entity");
        ++p;
        const bool hex = at (0) == 'x' || at (0) == 'X';
        if (hex)
            ++p;
        int digits = 0;
        while (! atEnd() && (hex ? juce::CharacterFunctions::getHexDigitValue (*p) >= 0 : (*p >= '0' && *p <= '9')))
        {
            ++p;
            ++digits;
        }
        if (digits == 0 || digits > (hex ? 8 : 12) || at (0) != ';')
            return refuse ("a malformed character reference");
        ++p;
        return true;
    }

    bool quoted()
    {
        const auto quote = *p++;
        const auto* start = p;
        juce::int64 entities = 0;
        while (! atEnd() && *p != quote)
        {
            if (*p == '&')
            {
                ++entities;
                if (! entity())
                    return false;
                continue;
            }
            ++p;
        }
        // Each entity appends to the text read so far, and each append copies it.
        copying += (2 * entities + 1) * (juce::int64) (p - start);
        if (! atEnd())
            ++p;
        return copying <= mostAttributeCopying || refuse ("attributes too costly to read");
    }

    void skipName()
    {
        while (! atEnd() && isNameChar (*p))
            ++p;
    }

    /** From just after a '<' that opens an element to the end of its start tag. */
    bool element()
    {
        // Whether the reader takes a character beyond ASCII as part of a name depends on the locale.
        if (at (0) >= 0x80)
            return refuse ("a name beyond ASCII");
        if (! isNameChar (at (0)))
        {
            if (! skipGap())
                return false;
            if (at (0) >= 0x80)
                return refuse ("a name beyond ASCII");
            if (! isNameChar (at (0)))
                return true; // no tag name: the reader makes no element here
        }
        skipName();
        if (++elements > mostSettingsElements)
            return refuse ("too many elements");
        if (++depth > deepestSettingsNesting)
            return refuse ("nested too deeply");

        for (;;)
        {
            if (! skipGap())
                return false;
            if (atEnd())
                return true;
            const auto c = *p;
            if (c == '/' && at (1) == '>')
            {
                p += 2;
                --depth;
                return true;
            }
            if (c == '>')
            {
                ++p; // its children follow
                return true;
            }
            if (c >= 0x80 || c < 0x20)
                return refuse ("an unexpected character in a tag");
            if (! isNameChar (c))
            {
                --depth; // the reader ends the element here; the rest is its parent's text
                return true;
            }
            skipName();
            if (! skipGap())
                return false;
            if (atEnd())
                return true;
            if (*p != '=')
            {
                ++p; // the reader takes that character, then ends the element
                --depth;
                return true;
            }
            ++p;
            if (! skipGap())
                return false;
            if (atEnd())
                return true;
            if (*p != '"' && *p != '\'')
            {
                --depth;
                return true;
            }
            if (! quoted())
                return false;
        }
    }

    bool document()
    {
        while (! atEnd())
        {
            const auto c = *p;
            if (c == '&')
            {
                if (! entity())
                    return false;
                continue;
            }
            if (c != '<')
            {
                ++p;
                continue;
            }
            const auto next = at (1);
            if (next == '?')
            {
                skipInstruction();
            }
            else if (next == '!')
            {
                return refuse ("a declaration or comment");
            }
            else if (next == '/')
            {
                depth = std::max (0, depth - 1);
                const auto* close = std::find (p, end, (Byte) '>');
                p = close == end ? end : close + 1;
            }
            else
            {
                ++p;
                if (! element())
                    return false;
            }
        }
        return true;
    }
};

void putCharacter (juce::MemoryOutputStream& out, juce::int64 code)
{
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

juce::String refusalOf (const char* text, size_t size)
{
    if (text == nullptr)
        return {};
    if ((juce::int64) size > largestSettingsFile)
        return "larger than a settings file";
    const auto* bytes = reinterpret_cast<const Byte*> (text);
    const auto startsWith = [&] (const char* mark) {
        return size >= std::strlen (mark) && std::memcmp (text, mark, std::strlen (mark)) == 0;
    };
    // Binary property files are read key by key into a list that is searched for every key.
    if (startsWith ("PROP") || startsWith ("CPRP"))
        return "a binary properties file";
    if (size >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF)))
        return "UTF-16 text";

    Walk walk (bytes, endOf (bytes, size));
    if (startsWith ("\xEF\xBB\xBF"))
        walk.p += 3;
    // The reader counts characters to find a mark, then steps that many characters forward; over a broken
    // sequence the two disagree and it steps beyond the text.
    if (! juce::CharPointer_UTF8::isValidString (reinterpret_cast<const char*> (walk.p), (int) (walk.end - walk.p)))
        return "not UTF-8 text";
    walk.document();
    return walk.refusal;
}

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
        if (hasName && hasValue && value.name.isNotEmpty())
            found.push_back (std::move (value));
    }
    return found;
}
} // namespace prefs
