#pragma once

#include "SameSound.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace mm2
{
/** One thing that differs between two programs. */
struct Difference
{
    const char* section; // the editor's section of the parameter ("Filter & Mix"), or "Program"
    juce::String name; // the parameter's long name, "Name", or the byte of the dump
    juce::String a, b; // as the editor shows them; "raw N" for a number outside the row's range
};

/** The editor section a catalogue row is shown in. */
const char* sectionOf (int index);

/** What differs between two dumps of either layout, in catalogue order after the name and the
    category: exactly the bytes that make two dumps different sounds (see `Sound`), worded by
    parameter. Empty when either is no dump. */
std::vector<Difference> compareDumps (const unsigned char* a, int sizeA, const unsigned char* b, int sizeB);

/** The same for two program records. */
std::vector<Difference> comparePrograms (const Program& a, const Program& b);
} // namespace mm2
