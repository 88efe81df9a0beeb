#pragma once

#include "Catalogue.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace mm2
{
/** How a row's values differ between firmware 2 and firmware 3. */
enum class V2Rule
{
    same,
    modSource, // matrix sources: firmware 2 lacks the arpeggiator sources
    operatorSource, // lag and multiplier sources
    modDestination, // matrix destinations: firmware 2 lacks several
    knobAssignment, // firmware 2 lacks "Matrix 11" and "Matrix 12"
    coarseTune, // firmware 2 tunes over a smaller span
    response // firmware-2 filter response; firmware 3 keeps its filter character at 0
};

V2Rule v2RuleFor (const juce::String& key);

/** The rule of a firmware-3 row, from a table made once (no allocation after the first call). */
V2Rule v2RuleOf (int index);
int v2ToV3 (V2Rule rule, int value);
int v3ToV2 (V2Rule rule, int value);

/** One firmware-3 row that firmware 2 carries, with everything needed to convert it. */
struct V2Link
{
    size_t index; // firmware-3 row
    const Def* v2; // firmware-2 row
    V2Rule rule; // by the firmware-3 key
    int low3, high3; // firmware-3 range
    int low2, high2; // firmware-2 range
};

/** Every firmware-3 row with a firmware-2 row, in firmware-3 order. */
const std::vector<V2Link>& v2Links();
} // namespace mm2
