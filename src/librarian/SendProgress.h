#pragma once

#include "LibrarianHost.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** A bank on its way to the synthesizer, shown over the column it came from: a bar with "23 / 128", the
    time left, and Cancel. The sending belongs to the processor, so it goes on while no editor is open
    and shows again in the next one. */
class SendProgress final : public juce::Component,
                           private juce::Timer
{
public:
    explicit SendProgress (LibrarianHost& host);
    ~SendProgress() override;

    /** Where to stand for a bank's column, in the parent's coordinates. */
    std::function<juce::Rectangle<int> (int bank)> areaFor;

    /** Follows the bank send now (the timer does it five times a second). */
    void update();

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::TextButton cancelButton { "Cancel" };
    /** The text on the bar: "23 / 128, about 52 s left". */
    juce::String text() const { return shownText; }
    int bank() const { return shownBank; }

private:
    void timerCallback() override { update(); }

    LibrarianHost& host;
    juce::String shownText;
    double fraction = 0.0;
    int shownBank = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SendProgress)
};
