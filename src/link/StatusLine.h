#pragma once

#include <juce_core/juce_core.h>

/** The one line of text that tells the user what just happened ("Program sent to part A"). Written and
    read on the message thread; the editor shows it when told that something changed. */
class StatusLine final
{
public:
    void show (const juce::String& text) { line = text; }
    void clear() { line.clear(); }
    const juce::String& text() const noexcept { return line; }

private:
    juce::String line;
};
