/*
 * Turns a program text into a dump and its decoded program. The lines become entries, with the
 * format header required first and repeated keys refused; the layout line then picks the table
 * whose initial program is the starting point, so rows the text leaves out keep their initial
 * values. Entries are applied in order, the name comes last, and the finished dump is decoded as a
 * final check. The first fault ends the work with its line in the error, and the caller's result
 * is written only after everything has succeeded.
 */
#include "ProgramText.h"

#include "DisplayText.h"
#include "Dump.h"
#include "ProgramTextLayout.h"
#include "ProgramTextLines.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>

namespace mm2
{
namespace
{
using namespace textlines;

/** Row index by key, "category" standing for "cat". */
int rowOf (View key)
{
    // Built once, on first use. The map's keys are views of the catalogue's own strings, so those
    // strings must stay in place as long as the program runs.
    static const auto rows = [] {
        std::unordered_map<View, int> m;
        for (int i = 0; i < numParams; ++i)
            m.emplace (params()[(size_t) i].key, i);
        // Relies on the category being row 0 of the catalogue, as the writer does too.
        m.emplace ("category", 0);
        return m;
    }();
    const auto found = rows.find (key);
    return found == rows.end() ? -1 : found->second;
}

/** The list index of an entry of row `index`, looked up exactly, or -1. */
int listIndexOf (int index, View shown)
{
    // One map per row, left empty for rows that have no list. The views again point into the
    // catalogue.
    static const auto lists = [] {
        std::vector<std::unordered_map<View, int>> m ((size_t) numParams);
        for (int i = 0; i < numParams; ++i)
            if (const auto* list = params()[(size_t) i].values)
                for (size_t v = list->size(); v-- > 0;)
                    if ((*list)[v] != nullptr)
                        m[(size_t) i][(*list)[v]] = (int) v; // the first of equal entries wins
        return m;
    }();
    const auto& m = lists[(size_t) index];
    const auto found = m.find (shown);
    return found == m.end() ? -1 : found->second;
}

/** The raw value of a row for the text the editor shows for it. */
bool resolve (int index, const std::string& shown, int& value)
{
    const auto& d = params()[(size_t) index];
    if (d.values != nullptr)
    {
        // The exact lookup goes first so that entries differing only in case each find their own
        // index. Only when it fails does the loop below take the first entry that matches without
        // regard to case.
        value = listIndexOf (index, shown);
        if (value >= 0)
            return true;
        const auto text = juce::String::fromUTF8 (shown.data(), (int) shown.size());
        for (size_t v = 0; v < d.values->size(); ++v)
            if ((*d.values)[v] != nullptr && text.equalsIgnoreCase ((*d.values)[v]))
                return (value = (int) v), true;
        return false;
    }
    int n = 0;
    // parseInt would accept hexadecimal, but here such text is kept out and compared with the
    // displayed texts instead.
    if (! (shown.size() > 1 && shown[0] == '0' && (shown[1] == 'x' || shown[1] == 'X')) && parseInt (shown, n))
    {
        // Undoes the offset of the displayed number: with an offset of 64, a shown "-3" becomes
        // 61. A number outside the range is refused at once, without trying the displayed texts.
        value = n + d.offset;
        return value >= lowOf (d) && value <= highOf (d);
    }
    const auto text = juce::String::fromUTF8 (shown.data(), (int) shown.size());
    // Covers values that are not shown as plain numbers, by formatting each value of the range
    // until one matches.
    for (int v = lowOf (d); v <= highOf (d); ++v)
        if (text.equalsIgnoreCase (displayText (d, v)))
            return (value = v), true;
    return false;
}

juce::String rangeText (const Def& d)
{
    if (d.values != nullptr)
        return "one of its " + juce::String ((int) d.values->size()) + " values";
    return displayText (d, lowOf (d)) + " to " + juce::String (highOf (d) - d.offset);
}

// The row must have a place in the layout; applyEntry checks that before calling, as the position
// is used here as an index.
bool applyRow (const TextLayout& layout, const Entry& e, int index, std::vector<uint8_t>& dump, TextError& error)
{
    const auto& d = params()[(size_t) index];
    const auto i = (size_t) index;
    if (e.kind == Kind::raw)
    {
        int n = 0;
        // A wide row spans two bytes of 7 bits each, so its largest raw number is 0x3FFF (16383);
        // a single byte ends at 0x7F (127).
        const int top = layout.wide[i] ? 0x3FFF : 0x7F;
        if (! parseInt (e.value, n) || n < 0 || n > top)
            return fail (error, e.line, str (e.key) + ": a raw value is a number from 0 to " + juce::String (top));
        // A raw number skips both the row's range and the firmware-2 conversion. This is how a
        // text can carry a stored value that the editor would not show.
        dump::writeValue (dump.data(), layout.pos[i], layout.wide[i], n);
        return true;
    }
    int value = 0;
    if (! resolve (index, e.value, value))
        return fail (error, e.line, str (e.key) + ": \"" + str (e.value) + "\" is not " + rangeText (d));
    // Has to come before the write, which would convert and clamp the value to a different one
    // without reporting it.
    if (! layout.holds (index, value))
        return fail (error, e.line, str (e.key) + ": firmware 2 cannot hold \"" + str (e.value) + "\"");
    layout.write (dump.data(), index, value);
    return true;
}

bool applyByte (const TextLayout& layout, const Entry& e, std::vector<uint8_t>& dump, TextError& error)
{
    int at = 0;
    // applyEntry has made sure that a character follows "byte", so index 4 exists. It must be a
    // digit because '-' is allowed in keys and parseInt takes signs. Only bytes listed as free are
    // accepted, so this key cannot overwrite a row, the name or the frame.
    if (! parseInt (e.key.substr (4), at) || e.key[4] < '0' || e.key[4] > '9'
        || std::find (layout.freeBytes.begin(), layout.freeBytes.end(), at) == layout.freeBytes.end())
        return fail (error, e.line,
                     "unknown key " + str (e.key) + " (not a free byte of the " + layout.name + " layout)");
    int n = 0;
    if (e.kind == Kind::quoted || ! parseInt (e.value, n) || n < 0 || n > 0x7F)
        return fail (error, e.line, str (e.key) + ": a byte from 0x00 to 0x7F");
    dump[(size_t) at] = (uint8_t) n;
    return true;
}

bool applyEntry (const TextLayout& layout, const Entry& e, std::vector<uint8_t>& dump, TextError& error)
{
    if (e.key == "format" || e.key == "layout" || e.key == "name" || e.key == "name-bytes")
        return true; // taken care of before and after the rows
    if (e.key == "part")
    {
        const auto v = str (e.value).toLowerCase();
        if (v != "a" && v != "b" && v != "none")
            return fail (error, e.line, "part: A, B or none");
        dump[dump::partByte] = (uint8_t) (v == "a" ? 1 : v == "b" ? 2 : 3);
        return true;
    }
    // A key of just "byte" is too short for this branch and is looked up as a row instead.
    if (e.key.size() > 4 && e.key.substr (0, 4) == "byte")
        return applyByte (layout, e, dump, error);
    const auto index = rowOf (e.key);
    if (index < 0)
        return fail (error, e.line, "unknown key " + str (e.key));
    if (layout.pos[(size_t) index] < 0)
        return fail (error, e.line, str (e.key) + " has no place in the " + juce::String (layout.name) + " layout");
    return applyRow (layout, e, index, dump, error);
}

// Gives the first match, which is the only one because duplicates were refused earlier. The
// pointer is valid as long as the vector is not changed.
const Entry* findKey (const std::vector<Entry>& entries, View key)
{
    for (const auto& e : entries)
        if (e.key == key)
            return &e;
    return nullptr;
}

bool applyName (const std::vector<Entry>& entries, std::vector<uint8_t>& dump, TextError& error)
{
    const auto* name = findKey (entries, "name");
    // Written before the exact bytes, which then replace it wherever the two lines stand in the
    // text.
    if (name != nullptr)
        dump::writeName (dump.data(), str (name->value));
    const auto* bytes = findKey (entries, "name-bytes");
    if (bytes == nullptr)
        return true;
    const auto hex = juce::StringArray::fromTokens (str (bytes->value), " ", "");
    if (hex.size() != dump::nameLength)
        return fail (error, bytes->line, "name-bytes: eight bytes in hexadecimal");
    for (int k = 0; k < hex.size(); ++k)
    {
        int n = 0;
        // The added prefix sends the pair through parseInt's hexadecimal branch: "7F" gives 127
        // and passes, "80" gives 128 and is refused.
        if (hex[k].length() != 2 || ! parseInt (("0x" + hex[k]).toStdString(), n) || n > 0x7F)
            return fail (error, bytes->line, "name-bytes: eight bytes from 00 to 7F");
        dump[(size_t) dump::nameStart + (size_t) k] = (uint8_t) n;
    }
    // With both lines present, the bytes must read back as the given name, so a name edited
    // without its bytes is reported rather than ignored.
    if (name != nullptr && dump::readName (dump.data()) != str (name->value))
        return fail (error, bytes->line, "name-bytes do not hold the name \"" + str (name->value) + "\"");
    return true;
}
} // namespace

bool textToDump (const char* data, size_t size, ReadText& out, TextError& error)
{
    // A null pointer with size 0 gets through and ends as a missing header, like any other text
    // without entries.
    if (data == nullptr && size > 0)
        return fail (error, 0, "no text");
    if (size > largestProgramText)
        return fail (error, 0,
                     "too large for a program text (over " + juce::String ((int) largestProgramText) + " bytes)");

    std::vector<View> lines;
    lines.reserve (256);
    if (size > 0 && ! splitLines (data, size, lines, error))
        return false;

    std::vector<Entry> entries;
    entries.reserve (lines.size());
    // Where each key stood, to refuse a key given twice: rows by index, the few other keys in a list.
    std::vector<int> rowLine ((size_t) numParams, 0);
    std::vector<std::pair<View, int>> otherLines;
    for (size_t n = 0; n < lines.size(); ++n)
    {
        // Skipped lines still count in n, so reported numbers match what a text editor shows.
        const auto text = trim (lines[n]);
        if (text.empty() || text.front() == '#')
            continue;
        Entry e;
        const char* why = "";
        if (! parseLine (text, (int) n + 1, e, why))
            return fail (error, (int) n + 1, why);
        // Both spellings become one key, so later messages name the category alike whichever was
        // used.
        if (e.key == "cat")
            e.key = "category";
        // Blank and comment lines may come before the header, since they add no entry.
        if (entries.empty() && (e.key != "format" || e.value != "mm2-program 1"))
            return fail (error, e.line,
                         e.key == "format"
                             ? "unsupported format \"" + str (e.value) + "\" (this reader takes mm2-program 1)"
                             : juce::String ("missing header: the text must start with format = mm2-program 1"));
        const auto row = rowOf (e.key);
        int before = 0;
        if (row >= 0)
        {
            before = rowLine[(size_t) row];
            rowLine[(size_t) row] = before == 0 ? e.line : before;
        }
        else
        {
            // Goes on to the end without harm: a key is added only when absent, so at most one
            // element matches.
            for (const auto& other : otherLines)
                before = other.first == e.key ? other.second : before;
            if (before == 0)
                otherLines.emplace_back (e.key, e.line);
        }
        if (before != 0)
            return fail (error, e.line,
                         "duplicate key " + str (e.key) + " (first on line " + juce::String (before) + ")");
        entries.push_back (std::move (e));
    }
    if (entries.empty())
        return fail (error, 0, "missing header: the text must start with format = mm2-program 1");

    // Looked up before any row is applied, so the layout line may stand anywhere after the header.
    const auto* layoutLine = findKey (entries, "layout");
    if (layoutLine == nullptr)
        return fail (error, 0, "missing header line layout = firmware-3 or firmware-2");
    if (layoutLine->value != "firmware-3" && layoutLine->value != "firmware-2")
        return fail (error, layoutLine->line, "layout: firmware-3 or firmware-2");
    const auto& layout = textLayout (layoutLine->value == "firmware-2" ? 2 : 3);

    // A copy, because the table's initial program is shared by all reads.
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
