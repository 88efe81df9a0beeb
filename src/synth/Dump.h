#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace mm2
{
/** Byte layout shared by both program dump generations. */
namespace dump
{
constexpr int sizeV3 = 216;
constexpr int sizeV2 = 176;
constexpr uint8_t layoutV3 = 0x30;
constexpr uint8_t layoutV2 = 0x10;
constexpr int partByte = 6;
constexpr int layoutByte = 7;
constexpr int nameStart = 8;
constexpr int nameLength = 8;

/** True when `size` bytes start with the MicroMonsta 2 header, a part byte of 1 to 3, end with 0xF7 and
    hold nothing but 7-bit data bytes between: anything else is not a program. */
bool hasFrame (const unsigned char* data, int size);

/** Header, part byte (part 0 or 1 address A or B, anything else no part), layout byte and end byte. */
void writeFrame (uint8_t* out, int size, int part, uint8_t layout);

/** The name as the synthesizer holds it: 8 characters, padded with spaces, 7-bit, printable up to 'z'. */
void writeName (uint8_t* out, const juce::String& name);

/** The name field up to its first zero byte, trailing white space removed. */
juce::String readName (const unsigned char* data);

/** One value at `pos`, as one 7-bit byte or as two (high part first). */
void writeValue (uint8_t* out, int pos, bool wide, int value);
int readValue (const unsigned char* data, int pos, bool wide);
} // namespace dump

/** Whether a firmware-3 dump starts at `data`, with `available` bytes left in the stream. */
bool isDumpV3 (const unsigned char* data, int available);
} // namespace mm2
