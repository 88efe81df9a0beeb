#pragma once

#include <juce_events/juce_events.h>

#include <atomic>

/** Hands the dumps that the audio thread took over to the message thread. The audio thread may not post
    a message itself, so it raises a flag that this message-thread timer looks for; the 3 ms USB tick,
    while it runs, looks for it sooner. */
class IntakeWake final : private juce::Timer
{
public:
    static constexpr int periodMs = 50;

    IntakeWake (std::atomic<bool>& waiting, juce::AsyncUpdater& target);
    ~IntakeWake() override;

private:
    void timerCallback() override;

    std::atomic<bool>& waiting;
    juce::AsyncUpdater& target;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IntakeWake)
};
