#pragma once

#include "Program.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace mm2
{
/** Suffix of a program file: one program dump and nothing else. */
constexpr const char* programFileSuffix = ".MM2-PGM.syx";

/** What the user is told when a file is not a program file. */
constexpr const char* programFileRefusal = "Error loading file: not a MicroMonsta 2 program";

/** What the user is told when a program loaded into a part had values the part cannot hold (limited
    to their ranges); empty when there were none. */
juce::String adjustedNotice (int limited);

/** The values of a dump (either layout) that a decode limits to the editor's ranges, each named with what
    it was and what it became ("LFO 1 speed 170 -> 157"); none when the bytes are no dump. */
juce::StringArray adjustedValues (const unsigned char* data, int size);

/** The notice of `adjustedNotice (int)` followed by the values it names; empty when none was limited. */
juce::String adjustedNotice (const unsigned char* data, int size);

/** What the user is told when dumps were refused because bytes inside them are not data bytes (0x80 or
    above); empty when there were none. */
juce::String refusedNotice (int refused);

/** Decodes a program file's bytes over a scratch program into `out`; false (and `out` unchanged)
    unless the bytes are exactly one dump of either layout. */
bool programFromFileBytes (const void* data, size_t size, Program& out);

/** Reads a program file into `out`; false (and `out` unchanged) when it cannot be read or is no
    program file. */
bool loadProgramFile (const juce::File& file, Program& out);

/** The bytes of a program file: the firmware-2 dump under firmware 2, else the firmware-3 dump, without
    part address. */
std::vector<uint8_t> programFileBytes (const Program& p, int firmware);

/** Replaces the file's contents with the program file bytes; false when it could not be written. */
bool saveProgramFile (const juce::File& file, const Program& p, int firmware);
} // namespace mm2
