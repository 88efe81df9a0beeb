#pragma once

#include <juce_events/juce_events.h>

#include <functional>

/** A one-shot deadline on the message thread: `overdue` runs once when the time passes without `stop`.

    The deadline is kept here, not in the timer: JUCE's timer thread counts a new timer down from its own
    last wake-up, which came before `startTimer` (up to 100 ms when idle, up to 300 ms while a timer message
    waits for a busy message thread), so a plain timer fires that much early. A callback that comes before
    the deadline only re-arms for the rest. */
class AnswerWatch final : private juce::Timer
{
public:
    explicit AnswerWatch (std::function<void()> whenOverdue) : overdue (std::move (whenOverdue)) {}
    ~AnswerWatch() override { stopTimer(); }

    void start (int milliseconds)
    {
        deadline = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (1, milliseconds);
        armed = true;
        startTimer (juce::jmax (1, milliseconds));
    }
    void stop()
    {
        armed = false;
        stopTimer();
    }
    bool waiting() const { return armed; }

    /** Runs `overdue` when the deadline has passed at `now`; otherwise says how long is left (0 when fired
        or not waiting). */
    int check (juce::uint32 now)
    {
        if (! armed)
            return 0;
        // Wrap-safe: the counter turns over after 49 days.
        const auto left = (int) (deadline - now);
        if (left > 0)
            return left;
        stop();
        overdue();
        return 0;
    }

private:
    void timerCallback() override
    {
        const auto left = check (juce::Time::getMillisecondCounter());
        if (left > 0)
            startTimer (left);
    }

    std::function<void()> overdue;
    juce::uint32 deadline = 0;
    bool armed = false;
};
