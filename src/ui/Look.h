#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
/** The one look of every editor window of the process: made on first use, lives until the process ends. */
juce::LookAndFeel& sharedLook();
} // namespace ui
