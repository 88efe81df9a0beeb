#pragma once

#include "../ui/PartRows.h"
#include "../ui/TabButton.h"

#include <vector>

namespace mmod
{
/** The tag a dragged modulator shows beside the pointer: its name on its colour. */
juce::Image sourceTag (int source);

/** Makes a section tab part of the modulation view: its dot shows while a route of the part shown ends at
    one of `keys`, and a tab standing for a modulation source is dragged onto a knob as that modulator. */
void bindTab (ui::TabButton& tab, const ui::PartRows& program, const std::vector<const char*>& keys);
} // namespace mmod
