#include "SettingsText.h"

#include "SettingsBytes.h"

#include <algorithm>
#include <cstring>

namespace prefs
{
namespace
{
using namespace bytes;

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
} // namespace prefs
