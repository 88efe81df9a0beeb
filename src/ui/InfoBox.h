#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
/** The system's own information box with one OK button; returns at once. */
void showInfoBox (const juce::String& title, const juce::String& text);
} // namespace ui
