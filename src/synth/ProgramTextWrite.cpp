#include "ProgramText.h"

#include "DisplayText.h"
#include "Dump.h"
#include "ProgramFile.h"
#include "ProgramTextLayout.h"

namespace mm2
{
namespace
{
/** A quoted text: quote and backslash escaped, bytes outside printable ASCII as \xHH. */
juce::String quoted (const juce::String& s)
{
    juce::String out ("\"");
    for (auto c = s.getCharPointer(); ! c.isEmpty();)
    {
        const auto ch = c.getAndAdvance();
        if (ch == '"' || ch == '\\')
            out << "\\" << juce::String::charToString (ch);
        else if (ch < 0x20 || ch > 0x7E)
            out << "\\x" << juce::String::toHexString ((int) (ch & 0xFF)).paddedLeft ('0', 2);
        else
            out << juce::String::charToString (ch);
    }
    return out + "\"";
}

bool isNumber (const juce::String& s)
{
    return s.isNotEmpty() && s.trimCharactersAtStart ("-").containsOnly ("0123456789")
           && s.trimCharactersAtStart ("-").isNotEmpty();
}

void line (juce::String& out, const juce::String& key, const juce::String& value, const char* comment)
{
    auto l = key + " = " + value;
    if (comment != nullptr)
        l = l.paddedRight (' ', 26) + "  # " + comment;
    out << l << "\n";
}

/** The value of a row as the editor shows it, or the stored number when that would not give back the
    same bytes (a value out of the row's range, or one the firmware-2 decoder changes). */
juce::String valueOf (const TextLayout& layout, const uint8_t* dump, const Program& p, int index)
{
    const auto& d = params()[(size_t) index];
    const auto value = p.values[(size_t) index];
    uint8_t again[216] {};
    layout.write (again, index, value);
    const auto pos = layout.pos[(size_t) index];
    const bool same = again[pos] == dump[pos] && (! layout.wide[(size_t) index] || again[pos + 1] == dump[pos + 1]);
    const auto shown = displayText (d, value);
    if (! same || shown.isEmpty())
        return "raw " + juce::String (layout.stored (dump, index));
    return d.values == nullptr && isNumber (shown) ? shown : quoted (shown);
}

juce::String hexByte (int b)
{
    return "0x" + juce::String::toHexString (b).paddedLeft ('0', 2).toUpperCase();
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
    for (int b = 1; b < size - 1; ++b)
        if (data[b] > 0x7F)
        {
            error = "byte " + juce::String (b) + " of the dump is " + hexByte (data[b]) + ", not a 7-bit data byte";
            return false;
        }
    auto p = scratchProgram();
    if (! p.fromSysEx (data, size))
    {
        error = "not a MicroMonsta 2 program dump";
        return false;
    }

    juce::String out;
    out.preallocateBytes (12000);
    out << "# MicroMonsta 2 program, written by Korvid. One value a line: key = value  # parameter\n";
    line (out, "format", "mm2-program 1", nullptr);
    line (out, "name", quoted (p.name), nullptr);
    uint8_t nameBytes[216] {};
    dump::writeName (nameBytes, p.name);
    if (! std::equal (nameBytes + dump::nameStart, nameBytes + dump::nameStart + dump::nameLength, data + dump::nameStart))
    {
        juce::String hex;
        for (int k = 0; k < dump::nameLength; ++k)
            hex << (k > 0 ? " " : "") << juce::String::toHexString (data[dump::nameStart + k]).paddedLeft ('0', 2).toUpperCase();
        line (out, "name-bytes", hex, "the name field exactly as the dump holds it");
    }
    line (out, "category", valueOf (*layout, data, p, 0), params()[0].name);
    line (out, "layout", layout->name, nullptr);
    const auto part = data[dump::partByte];
    line (out, "part", part == 1 ? "A" : part == 2 ? "B" : "none", nullptr);
    out << "\n";
    for (int i = 1; i < numParams; ++i)
        if (layout->pos[(size_t) i] >= 0)
            line (out, params()[(size_t) i].key, valueOf (*layout, data, p, i), params()[(size_t) i].name);
    out << "\n";
    for (auto b : layout->freeBytes)
        line (out, "byte" + juce::String (b), hexByte (data[b]),
              b == dump::layoutByte ? "layout byte" : "not used by any parameter");
    text = out;
    return true;
}

juce::String programToText (const Program& program, int firmware)
{
    const auto bytes = programFileBytes (program, firmware);
    juce::String text, error;
    dumpToText (bytes.data(), (int) bytes.size(), text, error);
    return text;
}
} // namespace mm2
