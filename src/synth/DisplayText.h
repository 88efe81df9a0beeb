#pragma once

#include "Catalogue.h"

#include <juce_core/juce_core.h>

namespace mm2
{
/** What the editor shows for a raw value of a row: the list entry, "Off" for drive at 0, or the number
    minus the row's offset. Empty for a list index beyond the list. The editor's widgets, the program
    text and the comparison of two programs all word values with this one function. */
juce::String displayText (const Def& def, int value);
} // namespace mm2
