#pragma once

#include <juce_events/juce_events.h>

/** The process-wide store of banks and clipboards, shared by every plug-in instance. */
class Library final : public juce::ChangeBroadcaster
{
public:
    Library() = default;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Library)
};
