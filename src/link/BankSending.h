#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>
#include <vector>

/** A bank on its way to the synthesizer, one dump at a time, and what the user is told about it. */
class BankSending final
{
public:
    /** Time between two dumps of a bank. */
    static constexpr int tickMs = 500;

    /** Where a bank on its way has got to. */
    struct Progress
    {
        int done = 0; // dumps handled so far (sent or skipped as damaged)
        int total = 0;
        int fromBank = -1; // the librarian bank it came from, -1 when unknown
        int msLeft = 0;
        bool active() const { return total > 0 && done < total; }
        /** "23 / 128". */
        juce::String countText() const;
        /** "about 52 s left", "about 2 min left". */
        juce::String timeText() const;
    };

    /** Replaces whatever was being sent; `skipped` programs of the bank were left out before it started
        and are counted in the final status. `fromBank` tells the librarian which column to follow. */
    void start (std::vector<std::vector<uint8_t>> dumps, int skipped = 0, int fromBank = -1);

    bool idle() const { return queue.empty(); }
    Progress progress() const;

    /** Stops the bank where it is; returns the status text ("Bank send cancelled: 23 of 128 programs
        sent"), empty when nothing was being sent. */
    juce::String cancel();

    /** Sends the next dump with `send` (false: there was no way to send it) and returns the status
        text. A damaged dump is skipped and counted; a missing port stops the whole bank. */
    juce::String sendNext (const std::function<bool (const std::vector<uint8_t>&)>& send);

private:
    std::vector<std::vector<uint8_t>> queue;
    size_t next = 0;
    int sent = 0, failed = 0, skippedBefore = 0, source = -1;
};
