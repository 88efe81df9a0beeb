#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/** SysEx waiting for the host's MIDI output. The message thread adds messages; the audio thread hands
    them to the host buffer without waiting, allocating or destroying anything: messages it has handed
    over are only marked, and freed later on the message thread. */
class HostQueue final
{
public:
    HostQueue() { messages.reserve (16); }

    /** Message thread: queues a copy of `m`, first freeing what was already handed over. */
    void push (const juce::MidiMessage& m);

    /** Message thread: frees what was already handed over. */
    void collect();

    /** Audio thread: gives every message not yet handed over to `add`, in queue order; does nothing
        when the queue is busy (the messages wait for the next block). */
    template <typename Add>
    void handOver (Add&& add) noexcept
    {
        const juce::ScopedTryLock sl (lock);
        if (! sl.isLocked())
            return;
        for (auto i = handed; i < messages.size(); ++i)
            add (messages[i]);
        handed = messages.size();
    }

private:
    void dropHandedLocked();

    juce::CriticalSection lock;
    std::vector<juce::MidiMessage> messages;
    size_t handed = 0;
};
