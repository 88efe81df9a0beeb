#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
/** The one look of every editor window of the process: made on first use, lives until the process ends. */
juce::LookAndFeel& sharedLook();

/** Where the look draws a text button's label: the button less a small margin, fitting its 3 px corners
    (JUCE's own margin, made for round-ended buttons, takes a third of a narrow button). */
juce::Rectangle<int> buttonTextArea (const juce::TextButton& button);
} // namespace ui
