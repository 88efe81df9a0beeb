#pragma once

#include "Catalogue.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <vector>

namespace mm2
{
/** One synthesizer program: a name and one raw value per catalogue row. */
struct Program
{
    juce::String name { "Init" };
    std::vector<int> values;

    /** Every row at its default, clamped; name "Init". */
    void resetToDefaults();

    /** Value of a row by key, or `fallback` when the key or value is missing. */
    int get (const char* key, int fallback = 0) const;

    /** Sets a row by key, clamped to its range; false for an unknown key. */
    bool set (const char* key, int value);

    /** The 216-byte firmware-3 dump; part 0 or 1 addresses part A or B, anything else no part. */
    std::array<uint8_t, 216> toSysEx (int part) const;

    /** The 176-byte firmware-2 dump, part byte as for `toSysEx`. */
    std::vector<uint8_t> toSysExV2 (int part) const;

    /** Decodes a 216- or 176-byte dump; false (and the program unchanged) for anything else. */
    bool fromSysEx (const unsigned char* data, int size);

    /** The same, also counting the values that had to be limited to their rows' ranges. */
    bool fromSysEx (const unsigned char* data, int size, int& limited);
};

/** The program every assembled program starts from. */
const Program& initialProgram();

/** A fresh record holding the initial program. */
Program scratchProgram();
} // namespace mm2
