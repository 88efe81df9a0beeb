#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
/** The look of Korvid's message and question boxes: JUCE's own, with the icon drawn whole inside the box
    instead of running over its top left corner. */
juce::LookAndFeel& boxLook();

/** Where a box of this size draws its icon. */
juce::Rectangle<int> boxIconArea (juce::Rectangle<int> box, int buttonHeight);

/** A message with one OK button in a box of that look, drawn the same on every platform. */
void tellUser (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& text);
} // namespace ui
