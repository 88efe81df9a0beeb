/*
 * Checks, writes and reads the bytes of a program dump at the lowest level: frame, name field and
 * single values. The functions keep no state and work on buffers the caller owns. Only the frame
 * check tests a size, so the readers and writers rely on the caller to pass a long enough buffer.
 */
#include "Dump.h"

#include <algorithm>

namespace mm2
{
namespace dump
{
namespace
{
constexpr uint8_t header[] = { 0xF0, 0x00, 0x21, 0x22, 0x4D, 0x02 };
} // namespace

bool hasFrame (const unsigned char* data, int size)
{
    // The least size is 8 + 8 + 1 = 17 bytes, so the fixed positions read below lie inside the
    // buffer.
    if (data == nullptr || size < nameStart + nameLength + 1)
        return false;
    // A byte of 0x80 or above inside would reach the synthesizer's MIDI parser as a new message.
    return std::equal (std::begin (header), std::end (header), data) && data[partByte] >= 1 && data[partByte] <= 3
        && data[size - 1] == 0xF7 && std::all_of (data + 1, data + size - 1, [] (unsigned char b) { return b < 0x80; });
}

void writeFrame (uint8_t* out, int size, int part, uint8_t layout)
{
    std::copy (std::begin (header), std::end (header), out);
    // The unsigned cast turns a negative part into a huge number, so -1 gives 3 just as 2 does,
    // while 0 gives 1 and 1 gives 2.
    out[partByte] = (unsigned) part < 2 ? (uint8_t) (part + 1) : (uint8_t) 3;
    out[layoutByte] = layout;
    out[size - 1] = 0xF7;
}

void writeName (uint8_t* out, const juce::String& name)
{
    auto c = name.getCharPointer();
    for (int k = 0; k < nameLength; ++k)
    {
        // Once the text has ended the pointer stays on its terminator and spaces fill the rest;
        // advancing further would read past the string.
        const auto code = c.isEmpty() ? (juce::juce_wchar) ' ' : c.getAndAdvance();
        // The mask comes before the clamp, so a character outside ASCII turns into another one:
        // 0xE9 becomes 0x69, the letter i. Control characters end up as spaces.
        out[nameStart + k] = (uint8_t) std::clamp ((int) (code & 0x7F), 0x20, 0x7A);
    }
}

juce::String readName (const unsigned char* data)
{
    // One element more than the name and all zero, so the text is terminated even when all 8 bytes
    // are used.
    juce::juce_wchar chars[nameLength + 1] {};
    for (int k = 0; k < nameLength && data[nameStart + k] != 0; ++k)
        chars[k] = (juce::juce_wchar) data[nameStart + k];
    return juce::String (juce::CharPointer_UTF32 (chars)).trimEnd();
}

void writeValue (uint8_t* out, int pos, bool wide, int value)
{
    if (wide)
    {
        // 300 is stored as 2 and 44, and readValue gets back 2 * 128 + 44. Bits above the 14th are
        // dropped, so callers limit the value first.
        out[pos] = (uint8_t) ((value >> 7) & 0x7F);
        out[pos + 1] = (uint8_t) (value & 0x7F);
    }
    else
    {
        out[pos] = (uint8_t) (value & 0x7F);
    }
}

int readValue (const unsigned char* data, int pos, bool wide)
{
    return wide ? data[pos] * 128 + data[pos + 1] : data[pos];
}
} // namespace dump

bool isDumpV3 (const unsigned char* data, int available)
{
    // The length test must come first, as hasFrame reads up to the last of the 216 bytes.
    return available >= dump::sizeV3 && dump::hasFrame (data, dump::sizeV3);
}
} // namespace mm2
