#pragma once

#include <juce_core/juce_core.h>

namespace mmod
{
/** A firmware-3 value converted to what a firmware-2 synthesizer holds (0 where it has no such entry). */
int toV2 (const juce::String& key, int value);

/** A firmware-2 value converted to the firmware-3 form. */
int toV3 (const juce::String& key, int value);

/** True when a firmware-2 synthesizer lacks the source or destination entry `value` of a matrix key. */
bool missingOnV2 (const juce::String& key, int value);
} // namespace mmod
