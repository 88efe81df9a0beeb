/*
 * Polls the flag every 50 ms and clears it before triggering, so a later raise counts again.
 */
#include "IntakeWake.h"

IntakeWake::IntakeWake (std::atomic<bool>& flag, juce::AsyncUpdater& updater) : waiting (flag), target (updater)
{
    startTimer (periodMs);
}

IntakeWake::~IntakeWake()
{
    stopTimer();
}

void IntakeWake::timerCallback()
{
    if (waiting.exchange (false))
        target.triggerAsyncUpdate();
}
