#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
/** An information box with one OK button, drawn by JUCE the same on every platform; returns at once. */
void showInfoBox (const juce::String& title, const juce::String& text);
} // namespace ui
