/*
 * Writes a dump as text from which the reader can rebuild it. The frame and the bytes inside it
 * are checked, the dump is decoded into a scratch program, and each row the layout has gets a line
 * with its displayed value. Where encoding a decoded value does not give the stored bytes again,
 * the stored number is written instead; the name is treated likewise, with an extra line of
 * hexadecimal bytes. Bytes that belong to no row are listed at the end.
 */
#include "ProgramText.h"

#include "DisplayText.h"
#include "Dump.h"
#include "ProgramFile.h"
#include "ProgramTextLayout.h"

#include <algorithm>
#include <string>

namespace mm2
{
namespace
{
/** A quoted text: quote and backslash escaped, bytes outside printable ASCII as \xHH. Names and list
    entries are 7-bit, so a byte is a character here. */
std::string quoted (const juce::String& s)
{
    static const char* const hex = "0123456789ABCDEF";
    std::string out ("\"");
    for (const auto* c = s.toRawUTF8(); *c != 0; ++c)
    {
        // Unsigned, so that the shift below gives a table index from 0 to 15 even for bytes above
        // 0x7F.
        const auto b = (unsigned char) *c;
        if (b == '"' || b == '\\')
            out += '\\', out += (char) b;
        else if (b < 0x20 || b > 0x7E)
            out += "\\x", out += hex[b >> 4], out += hex[b & 15];
        else
            out += (char) b;
    }
    return out + "\"";
}

// Accepts "12" and "-12" but not "-" or an empty text; what passes may be written without quotes.
bool isNumber (const juce::String& s)
{
    return s.isNotEmpty() && s.trimCharactersAtStart ("-").containsOnly ("0123456789")
        && s.trimCharactersAtStart ("-").isNotEmpty();
}

void line (std::string& out, const std::string& key, const std::string& value, const char* comment)
{
    const auto start = out.size();
    out += key;
    out += " = ";
    out += value;
    if (comment != nullptr)
    {
        // Lines the comments up by padding to 26 characters: "key = 5" has 7 and gets 19 spaces.
        // The subtraction is done in int, so a longer line gives a negative number and no padding
        // instead of wrapping to a huge count.
        out.append ((size_t) std::max (0, 26 - (int) (out.size() - start)), ' ');
        out += "  # ";
        out += comment;
    }
    out += '\n';
}

/** The value of a row as the editor shows it, or the stored number when that would not give back the
    same bytes (a value out of the row's range, or one the firmware-2 decoder changes). */
std::string valueOf (const TextLayout& layout, const uint8_t* dump, const Program& p, int index)
{
    const auto& d = params()[(size_t) index];
    const auto value = p.values[(size_t) index];
    // 216 bytes is the larger of the two layouts, so a row of either fits. Only this row's bytes
    // are written, and only they are compared.
    uint8_t again[216] {};
    layout.write (again, index, value);
    const auto pos = layout.pos[(size_t) index];
    // If decoding limits a stored 170 to 157, encoding gives 157 again, the bytes differ, and the
    // row is written as "raw 170".
    const bool same = again[pos] == dump[pos] && (! layout.wide[(size_t) index] || again[pos + 1] == dump[pos + 1]);
    const auto shown = displayText (d, value);
    if (! same || shown.isEmpty())
        return "raw " + std::to_string (layout.stored (dump, index));
    // List entries are quoted even when they consist of digits. Other texts that are not numbers
    // are quoted too, so a '#' or a leading "raw" in them is not misread.
    return d.values == nullptr && isNumber (shown) ? shown.toStdString() : quoted (shown);
}

std::string hexByte (int b)
{
    static const char* const hex = "0123456789ABCDEF";
    return { '0', 'x', hex[(b >> 4) & 15], hex[b & 15] };
}
} // namespace

bool dumpToText (const unsigned char* data, int size, juce::String& text, juce::String& error)
{
    const auto* layout = textLayoutForSize (size);
    if (layout == nullptr || ! dump::hasFrame (data, size))
    {
        error = "not a MicroMonsta 2 program dump";
        return false;
    }
    // Leaves out the first and last byte, the SysEx start and end markers, which are above 0x7F by
    // definition.
    for (int b = 1; b < size - 1; ++b)
        if (data[b] > 0x7F)
        {
            error = "byte " + juce::String (b) + " of the dump is " + juce::String (hexByte (data[b]))
                + ", not a 7-bit data byte";
            return false;
        }
    auto p = scratchProgram();
    if (! p.fromSysEx (data, size))
    {
        error = "not a MicroMonsta 2 program dump";
        return false;
    }

    std::string out;
    out.reserve (12000);
    out += "# MicroMonsta 2 program, written by Korvid. One value a line: key = value  # parameter\n";
    line (out, "format", "mm2-program 1", nullptr);
    line (out, "name", quoted (p.name), nullptr);
    uint8_t nameBytes[216] {};
    dump::writeName (nameBytes, p.name);
    // Encodes the decoded name again and compares it with the dump; a difference means the name
    // line alone would not restore these bytes.
    if (! std::equal (nameBytes + dump::nameStart, nameBytes + dump::nameStart + dump::nameLength,
                      data + dump::nameStart))
    {
        juce::String hex;
        for (int k = 0; k < dump::nameLength; ++k)
            hex << (k > 0 ? " " : "")
                << juce::String::toHexString (data[dump::nameStart + k]).paddedLeft ('0', 2).toUpperCase();
        line (out, "name-bytes", hex.toStdString(), "the name field exactly as the dump holds it");
    }
    // Row 0 is written here near the top, which is why the loop over the rows starts at 1.
    line (out, "category", valueOf (*layout, data, p, 0), params()[0].name);
    line (out, "layout", layout->name, nullptr);
    const auto part = data[dump::partByte];
    line (out, "part", part == 1 ? "A" : part == 2 ? "B" : "none", nullptr);
    out += "\n";
    for (int i = 1; i < numParams; ++i)
        if (layout->pos[(size_t) i] >= 0)
            line (out, params()[(size_t) i].key, valueOf (*layout, data, p, i), params()[(size_t) i].name);
    out += "\n";
    for (auto b : layout->freeBytes)
        line (out, "byte" + std::to_string (b), hexByte (data[b]),
              b == dump::layoutByte ? "layout byte" : "not used by any parameter");
    text = juce::String::fromUTF8 (out.data(), (int) out.size());
    return true;
}

juce::String programToText (const Program& program, int firmware)
{
    const auto bytes = programFileBytes (program, firmware);
    juce::String text, error;
    // The text is assigned only on success, so a failure here makes the function return an empty
    // string.
    dumpToText (bytes.data(), (int) bytes.size(), text, error);
    return text;
}
} // namespace mm2
