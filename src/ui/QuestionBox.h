#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ui
{
/** What the user answered to a question box. */
enum class Answer
{
    ok,
    cancel
};

/** Asks with OK and Cancel in a box drawn by JUCE itself, the same on every platform: OK or Return gives
    `Answer::ok`; Cancel, Escape or closing the box gives `Answer::cancel`. Returns at once; the handler
    is called when the user answers. */
void askQuestion (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& text,
                  std::function<void (Answer)> handler);
} // namespace ui
