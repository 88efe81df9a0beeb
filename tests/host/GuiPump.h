#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace host
{
/** Runs the message loop for a while, so that the hosted plug-in's window handles its events. */
inline void pumpFor (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    do
    {
        while (juce::dispatchNextMessageOnSystemQueue (true))
        {}
        juce::Thread::sleep (5);
    } while (juce::Time::getMillisecondCounter() < end);
}

/** Runs the message loop until `done` holds or `milliseconds` have passed; returns whether it holds. What a
    plug-in does with an event reaches the host a few messages (or, for LV2, audio blocks) later. */
inline bool pumpUntil (const std::function<bool()>& done, int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    while (! done())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;
        pumpFor (10);
    }
    return true;
}
} // namespace host
