#pragma once

#include "QuestionBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ui
{
/** The asynchronous dialogs of the program actions. Each shows its dialog and later calls its handler
    with the outcome; tests replace them to answer at once without a native dialog. */
struct Dialogs
{
    /** Open or save chooser; the handler gets the chosen file, or a default File when cancelled. */
    std::function<void (bool save, const juce::String& title, const juce::File& initial,
                        std::function<void (const juce::File&)> handler)>
        chooseFile;
    /** Information with one OK button. */
    std::function<void (const juce::String& title, const juce::String& text)> inform;
    /** As `chooseFile`, for files matching `patterns` (e.g. "*.json"). */
    std::function<void (bool save, const juce::String& title, const juce::File& initial, const juce::String& patterns,
                        std::function<void (const juce::File&)> handler)>
        chooseFileOfType;
    /** Warning with one OK button. */
    std::function<void (const juce::String& title, const juce::String& text)> warn;
    /** Question with OK and Cancel under an icon; the handler gets the answer. */
    std::function<void (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& text,
                        std::function<void (ui::Answer)> handler)>
        ask;
    /** Popup menu attached to a component; the handler gets the chosen item id, 0 when dismissed. */
    std::function<void (const juce::PopupMenu& menu, juce::Component& target, std::function<void (int)> handler)>
        showMenu;
};
} // namespace ui
