#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>
#include <vector>

/** A bank on its way to the synthesizer, one dump at a time, and what the user is told about it. */
class BankSending final
{
public:
    /** Replaces whatever was being sent; `skipped` programs of the bank were left out before it started
        and are counted in the final status. */
    void start (std::vector<std::vector<uint8_t>> dumps, int skipped = 0);

    bool idle() const { return queue.empty(); }

    /** Sends the next dump with `send` (false: there was no way to send it) and returns the status
        text. A damaged dump is skipped and counted; a missing port stops the whole bank. */
    juce::String sendNext (const std::function<bool (const std::vector<uint8_t>&)>& send);

private:
    std::vector<std::vector<uint8_t>> queue;
    size_t next = 0;
    int sent = 0, failed = 0, skippedBefore = 0;
};
