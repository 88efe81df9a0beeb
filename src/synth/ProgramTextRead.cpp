#include "ProgramText.h"

#include "DisplayText.h"
#include "Dump.h"
#include "ProgramTextLayout.h"

#include <cstring>
#include <string>
#include <unordered_map>

namespace mm2
{
namespace
{
enum class Kind
{
    bare,
    quoted,
    raw
};

struct Entry
{
    int line;
    juce::String key;
    juce::String value;
    Kind kind;
};

bool fail (TextError& error, int line, const juce::String& message)
{
    error.line = line;
    error.message = message;
    return false;
}

/** A whole number of at most six digits with an optional sign, or hexadecimal after "0x". */
bool parseInt (const juce::String& s, int& out)
{
    auto t = s.trim();
    if (t.startsWithIgnoreCase ("0x"))
    {
        t = t.substring (2);
        if (t.isEmpty() || t.length() > 4 || ! t.containsOnly ("0123456789abcdefABCDEF"))
            return false;
        out = t.getHexValue32();
        return true;
    }
    const bool negative = t.startsWithChar ('-');
    if (negative || t.startsWithChar ('+'))
        t = t.substring (1);
    if (t.isEmpty() || t.length() > 6 || ! t.containsOnly ("0123456789"))
        return false;
    out = negative ? -t.getIntValue() : t.getIntValue();
    return true;
}

/** A line's value: a quoted text with escapes, "raw" and a number, or bare words. A comment starts at a
    '#' with white space before it and after it (list entries such as "C#" and "Dorian #4" keep theirs). */
bool parseValue (const juce::String& rest, Entry& e, juce::String& why)
{
    if (rest.startsWithChar ('"'))
    {
        juce::String out;
        auto c = rest.getCharPointer();
        ++c;
        for (;;)
        {
            if (c.isEmpty())
            {
                why = "the quoted text has no closing quote";
                return false;
            }
            const auto ch = c.getAndAdvance();
            if (ch == '"')
                break;
            if (ch != '\\')
            {
                out << juce::String::charToString (ch);
                continue;
            }
            const auto next = c.getAndAdvance();
            if (next == '"' || next == '\\')
            {
                out << juce::String::charToString (next);
            }
            else if (next == 'x')
            {
                juce::String hex;
                for (int k = 0; k < 2 && ! c.isEmpty(); ++k)
                    hex << juce::String::charToString (c.getAndAdvance());
                if (hex.length() != 2 || ! hex.containsOnly ("0123456789abcdefABCDEF"))
                {
                    why = "\\x needs two hexadecimal digits";
                    return false;
                }
                out << juce::String::charToString ((juce::juce_wchar) hex.getHexValue32());
            }
            else
            {
                why = "unknown escape in the quoted text";
                return false;
            }
        }
        const auto after = juce::String (c).trim();
        if (after.isNotEmpty() && ! after.startsWithChar ('#'))
        {
            why = "unexpected text after the closing quote";
            return false;
        }
        e.value = out;
        e.kind = Kind::quoted;
        return true;
    }

    if (rest.isEmpty() || rest.startsWithChar ('#'))
    {
        why = "the value is missing";
        return false;
    }
    // Bytes, not characters: the delimiters are ASCII, and indexing a UTF-8 string is not constant time.
    auto value = rest;
    const auto* raw = rest.toRawUTF8();
    const auto length = std::strlen (raw);
    for (size_t k = 1; k < length; ++k)
        if (raw[k] == '#' && (raw[k - 1] == ' ' || raw[k - 1] == '\t')
            && (k + 1 == length || raw[k + 1] == ' ' || raw[k + 1] == '\t'))
        {
            value = juce::String::fromUTF8 (raw, (int) k);
            break;
        }
    value = value.trim();
    if (value.startsWith ("raw ") || value == "raw")
    {
        e.value = value.substring (3).trim();
        e.kind = Kind::raw;
        return true;
    }
    if (value.isEmpty())
    {
        why = "the value is missing";
        return false;
    }
    e.value = value;
    e.kind = Kind::bare;
    return true;
}

bool parseLine (const juce::String& text, int number, Entry& e, juce::String& why)
{
    const auto* raw = text.toRawUTF8();
    int k = 0;
    while ((raw[k] >= 'a' && raw[k] <= 'z') || (raw[k] >= 'A' && raw[k] <= 'Z') || (raw[k] >= '0' && raw[k] <= '9') || raw[k] == '-')
        ++k;
    e.key = juce::String::fromUTF8 (raw, k);
    e.line = number;
    const auto rest = juce::String::fromUTF8 (raw + k).trimStart();
    if (e.key.isEmpty() || ! rest.startsWithChar ('='))
    {
        why = "expected key = value";
        return false;
    }
    return parseValue (rest.substring (1).trimStart(), e, why);
}

/** The raw value of a row for the text the editor shows for it. */
bool resolve (const Def& d, const juce::String& shown, int& value)
{
    if (d.values != nullptr)
    {
        const auto& list = *d.values;
        for (size_t v = 0; v < list.size(); ++v)
            if (list[v] != nullptr && shown == list[v])
                return (value = (int) v), true;
        for (size_t v = 0; v < list.size(); ++v)
            if (list[v] != nullptr && shown.equalsIgnoreCase (list[v]))
                return (value = (int) v), true;
        return false;
    }
    int n = 0;
    if (! shown.startsWithIgnoreCase ("0x") && parseInt (shown, n))
    {
        value = n + d.offset;
        return value >= lowOf (d) && value <= highOf (d);
    }
    for (int v = lowOf (d); v <= highOf (d); ++v)
        if (shown.equalsIgnoreCase (displayText (d, v)))
            return (value = v), true;
    return false;
}

juce::String rangeText (const Def& d)
{
    if (d.values != nullptr)
        return "one of its " + juce::String ((int) d.values->size()) + " values";
    return displayText (d, lowOf (d)) + " to " + juce::String (highOf (d) - d.offset);
}

/** Splits the bytes into lines, refusing what is not UTF-8 text. */
bool splitLines (const char* data, size_t size, std::vector<juce::String>& lines, TextError& error)
{
    size_t start = 0;
    int number = 1;
    for (size_t k = 0; k <= size; ++k)
    {
        if (k < size && data[k] != '\n')
        {
            const auto b = (unsigned char) data[k];
            if (b < 0x20 && b != '\t' && b != '\r')
                return fail (error, number, "not text (byte " + juce::String::toHexString ((int) b).paddedLeft ('0', 2) + ")");
            continue;
        }
        auto length = k - start;
        if (length > 0 && data[start + length - 1] == '\r')
            --length;
        if (! juce::CharPointer_UTF8::isValidString (data + start, (int) length))
            return fail (error, number, "not UTF-8 text");
        lines.push_back (juce::String::fromUTF8 (data + start, (int) length));
        start = k + 1;
        ++number;
    }
    return true;
}

bool applyRow (const TextLayout& layout, const Entry& e, int index, std::vector<uint8_t>& dump, TextError& error)
{
    const auto& d = params()[(size_t) index];
    const auto i = (size_t) index;
    if (e.kind == Kind::raw)
    {
        int n = 0;
        const int top = layout.wide[i] ? 0x3FFF : 0x7F;
        if (! parseInt (e.value, n) || n < 0 || n > top)
            return fail (error, e.line, e.key + ": a raw value is a number from 0 to " + juce::String (top));
        dump::writeValue (dump.data(), layout.pos[i], layout.wide[i], n);
        return true;
    }
    int value = 0;
    if (! resolve (d, e.value, value))
        return fail (error, e.line, e.key + ": \"" + e.value + "\" is not " + rangeText (d));
    if (! layout.holds (index, value))
        return fail (error, e.line, e.key + ": firmware 2 cannot hold \"" + e.value + "\"");
    layout.write (dump.data(), index, value);
    return true;
}

bool applyEntry (const TextLayout& layout, const Entry& e, std::vector<uint8_t>& dump, TextError& error)
{
    if (e.key == "format" || e.key == "layout" || e.key == "name" || e.key == "name-bytes")
        return true; // taken care of before and after the rows
    if (e.key == "part")
    {
        const auto v = e.value.toLowerCase();
        if (v != "a" && v != "b" && v != "none")
            return fail (error, e.line, "part: A, B or none");
        dump[dump::partByte] = (uint8_t) (v == "a" ? 1 : v == "b" ? 2 : 3);
        return true;
    }
    if (e.key.startsWith ("byte") && e.key.length() > 4 && e.key.substring (4).containsOnly ("0123456789"))
    {
        const auto at = e.key.substring (4).getIntValue();
        if (std::find (layout.freeBytes.begin(), layout.freeBytes.end(), at) == layout.freeBytes.end())
            return fail (error, e.line, "unknown key " + e.key + " (byte " + juce::String (at)
                                            + " is not a free byte of the " + layout.name + " layout)");
        int n = 0;
        if (e.kind == Kind::quoted || ! parseInt (e.value, n) || n < 0 || n > 0x7F)
            return fail (error, e.line, e.key + ": a byte from 0x00 to 0x7F");
        dump[(size_t) at] = (uint8_t) n;
        return true;
    }
    const auto index = e.key == "category" ? 0 : indexOf (e.key.toRawUTF8());
    if (index < 0)
        return fail (error, e.line, "unknown key " + e.key);
    if (layout.pos[(size_t) index] < 0)
        return fail (error, e.line, e.key + " has no place in the " + juce::String (layout.name) + " layout");
    return applyRow (layout, e, index, dump, error);
}

const Entry* findKey (const std::vector<Entry>& entries, const char* key)
{
    for (const auto& e : entries)
        if (e.key == key)
            return &e;
    return nullptr;
}

bool applyName (const std::vector<Entry>& entries, std::vector<uint8_t>& dump, TextError& error)
{
    const auto* name = findKey (entries, "name");
    if (name != nullptr)
        dump::writeName (dump.data(), name->value);
    const auto* bytes = findKey (entries, "name-bytes");
    if (bytes == nullptr)
        return true;
    const auto hex = juce::StringArray::fromTokens (bytes->value, " ", "");
    if (hex.size() != dump::nameLength)
        return fail (error, bytes->line, "name-bytes: eight bytes in hexadecimal");
    for (int k = 0; k < hex.size(); ++k)
    {
        int n = 0;
        if (hex[k].length() != 2 || ! parseInt ("0x" + hex[k], n) || n > 0x7F)
            return fail (error, bytes->line, "name-bytes: eight bytes from 00 to 7F");
        dump[(size_t) (dump::nameStart + k)] = (uint8_t) n;
    }
    if (name != nullptr && dump::readName (dump.data()) != name->value)
        return fail (error, bytes->line, "name-bytes do not hold the name \"" + name->value + "\"");
    return true;
}
} // namespace

bool textToDump (const char* data, size_t size, ReadText& out, TextError& error)
{
    if (data == nullptr && size > 0)
        return fail (error, 0, "no text");
    if (size > largestProgramText)
        return fail (error, 0, "too large for a program text (over " + juce::String ((int) largestProgramText) + " bytes)");

    std::vector<juce::String> lines;
    if (! splitLines (data, size, lines, error))
        return false;

    std::vector<Entry> entries;
    entries.reserve (lines.size());
    std::unordered_map<std::string, int> seen; // key -> line, to refuse a key given twice
    seen.reserve (lines.size());
    for (size_t n = 0; n < lines.size(); ++n)
    {
        const auto text = lines[n].trim();
        if (text.isEmpty() || text.startsWithChar ('#'))
            continue;
        Entry e;
        juce::String why;
        if (! parseLine (text, (int) n + 1, e, why))
            return fail (error, (int) n + 1, why);
        if (e.key == "cat")
            e.key = "category";
        if (entries.empty() && (e.key != "format" || e.value != "mm2-program 1"))
            return fail (error, e.line, e.key == "format" ? "unsupported format \"" + e.value + "\" (this reader takes mm2-program 1)"
                                                          : "missing header: the text must start with format = mm2-program 1");
        const auto first = seen.emplace (e.key.toStdString(), e.line);
        if (! first.second)
            return fail (error, e.line, "duplicate key " + e.key + " (first on line " + juce::String (first.first->second) + ")");
        entries.push_back (e);
    }
    if (entries.empty())
        return fail (error, 0, "missing header: the text must start with format = mm2-program 1");

    const auto* layoutLine = findKey (entries, "layout");
    if (layoutLine == nullptr)
        return fail (error, 0, "missing header line layout = firmware-3 or firmware-2");
    if (layoutLine->value != "firmware-3" && layoutLine->value != "firmware-2")
        return fail (error, layoutLine->line, "layout: firmware-3 or firmware-2");
    const auto& layout = textLayout (layoutLine->value == "firmware-2" ? 2 : 3);

    auto dump = layout.initial;
    for (const auto& e : entries)
        if (! applyEntry (layout, e, dump, error))
            return false;
    if (! applyName (entries, dump, error))
        return false;

    auto program = scratchProgram();
    if (! program.fromSysEx (dump.data(), (int) dump.size()))
        return fail (error, 0, "the values do not make a program dump");
    out.dump = std::move (dump);
    out.program = std::move (program);
    return true;
}
} // namespace mm2
