#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
/** The look shared by the editor's dialogs: the editor behind dimmed, the panel filled and outlined. */
void paintDialogPanel (juce::Graphics& g, juce::Rectangle<int> panel);
} // namespace ui
