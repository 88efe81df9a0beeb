#pragma once

#include "Catalogue.h"

#include <juce_core/juce_core.h>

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
};

/** The program every assembled program starts from. */
const Program& initialProgram();

/** A fresh record holding the initial program. */
Program scratchProgram();
} // namespace mm2
