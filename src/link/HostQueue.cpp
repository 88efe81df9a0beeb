/*
 * `push` and `collect` both erase the first `handed` messages under the lock, so `handOver` next
 * starts at index 0.
 */
#include "HostQueue.h"

void HostQueue::push (const juce::MidiMessage& m)
{
    const juce::ScopedLock sl (lock);
    dropHandedLocked();
    messages.push_back (m);
}

void HostQueue::collect()
{
    const juce::ScopedLock sl (lock);
    dropHandedLocked();
}

void HostQueue::dropHandedLocked()
{
    messages.erase (messages.begin(), messages.begin() + (std::ptrdiff_t) handed);
    handed = 0;
}
