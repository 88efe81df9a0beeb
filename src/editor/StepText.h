#pragma once

#include "../plugin/UndoHistory.h"

namespace ui
{
/** What a step shows in the undo and redo tooltips: its title, or for one row "Cutoff 120 → 87". */
juce::String stepText (const UndoHistory::Step& step);
} // namespace ui
