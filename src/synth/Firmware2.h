#pragma once

#include "Catalogue.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace mm2
{
struct Program;

/** The 138 rows a firmware-2 synthesizer knows, with its NRPN numbers and 176-byte dump positions. */
const std::vector<Def>& paramsV2();

/** The firmware-2 row of a firmware-3 row index, or null. Firmware-3 `fcv` travels as firmware-2 `fch`;
    firmware-3 `fch` has no firmware-2 row. */
const Def* v2DefFor (int index);

/** A firmware-2 value of a row as firmware 3 holds it. */
int v2ToV3 (const juce::String& key, int value);

/** A firmware-3 value of a row as firmware 2 holds it (missing entries become 0). */
int v3ToV2 (const juce::String& key, int value);

/** The value of row `index` after a trip through firmware 2 and back; equal to `value` when
    firmware 2 can hold it. */
int v2Projection (int index, int value);

/** Decodes a 176-byte firmware-2 dump into `p` (reset to defaults first); false and `p` unchanged
    when the frame is wrong. Counts into `limited` the values limited to their firmware-3 ranges. */
bool decodeV2 (Program& p, const unsigned char* data, int* limited = nullptr);

/** The built-in firmware-2 dump of the synthesizer's INIT program. */
const std::vector<uint8_t>& initProgramV2();
} // namespace mm2
