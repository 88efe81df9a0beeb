#pragma once

#include <juce_events/juce_events.h>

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
        {
        }
        juce::Thread::sleep (5);
    } while (juce::Time::getMillisecondCounter() < end);
}
} // namespace host
