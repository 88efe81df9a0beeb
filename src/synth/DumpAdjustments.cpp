/*
 * Lists the values of a dump that lie outside the catalogue's ranges, each with the number it is
 * limited to. A 176-byte dump is first converted to firmware-3 numbers through the link table,
 * while a 216-byte dump is compared directly. The notice function turns that list into one line of
 * text.
 */
#include "Catalogue.h"
#include "Dump.h"
#include "Firmware2Rules.h"
#include "ProgramFile.h"

#include <algorithm>

namespace mm2
{
namespace
{
juce::String adjustment (const Def& def, int was, int now)
{
    // The numbers are raw values without the row's offset. The arrow is given as UTF-8 bytes and
    // needs the explicit CharPointer_UTF8 to be read as such.
    return juce::String (def.name) + " " + juce::String (was) + juce::String (juce::CharPointer_UTF8 (" \xe2\x86\x92 "))
        + juce::String (now);
}
} // namespace

juce::StringArray adjustedValues (const unsigned char* data, int size)
{
    // Read again the way a decode reads, keeping what the decode limited and to what.
    juce::StringArray out;
    if (data == nullptr)
        return out;
    if (size == dump::sizeV2 && dump::hasFrame (data, size))
    {
        for (const auto& link : v2Links())
        {
            const auto converted = v2ToV3 (link.rule, dump::readValue (data, link.v2->pos, link.v2->wide));
            // Compared after conversion, so a value that merely got a new number is not listed;
            // only one outside the firmware-3 range is.
            const auto limited = std::clamp (converted, link.low3, link.high3);
            if (limited != converted)
                out.add (adjustment (params()[link.index], converted, limited));
        }
        return out;
    }
    if (size != dump::sizeV3 || ! dump::hasFrame (data, size))
        return out;
    for (const auto& def : params())
    {
        // A row with position -1 has no byte in the dump, and reading it would go before the
        // buffer.
        if (def.pos < 0)
            continue;
        const auto raw = dump::readValue (data, def.pos, def.wide);
        const auto limited = std::clamp (raw, lowOf (def), highOf (def));
        if (limited != raw)
            out.add (adjustment (def, raw, limited));
    }
    return out;
}

juce::String adjustedNotice (const unsigned char* data, int size)
{
    const auto values = adjustedValues (data, size);
    // An empty text tells the caller that nothing was limited.
    if (values.isEmpty())
        return {};
    return adjustedNotice (values.size()) + ": " + values.joinIntoString ("; ");
}
} // namespace mm2
