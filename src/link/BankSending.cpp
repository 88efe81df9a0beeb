/*
 * Hands a bank to the caller's `send` function one dump per call and words the status texts.
 * `start` fills the queue and resets the counts, then each `sendNext` handles one dump. An empty
 * queue means idle, so the end, a cancel and a missing port all clear it. Nothing here keeps time:
 * the caller spaces the calls, and the time left assumes `tickMs` between them.
 */
#include "BankSending.h"

#include "DumpIntake.h"

namespace
{
juce::String programs (int count)
{
    return juce::String (count) + (count == 1 ? " program" : " programs");
}
} // namespace

void BankSending::start (std::vector<std::vector<uint8_t>> dumps, int skipped, int fromBank)
{
    queue = std::move (dumps);
    next = 0;
    sent = failed = 0;
    skippedBefore = juce::jmax (0, skipped);
    source = fromBank;
}

BankSending::Progress BankSending::progress() const
{
    Progress p;
    if (queue.empty())
        return p;
    p.done = (int) next;
    p.total = (int) queue.size();
    p.fromBank = source;
    // With 23 of 128 done, 105 dumps at 500 ms leave 52500 ms.
    p.msLeft = (p.total - p.done) * tickMs;
    return p;
}

juce::String BankSending::Progress::countText() const
{
    return juce::String (done) + " / " + juce::String (total);
}

juce::String BankSending::Progress::timeText() const
{
    // Rounded up, so 52500 ms shows as 53 s. From 120 s on it shows minutes, also rounded up: 121
    // s gives 3 min.
    const auto seconds = (msLeft + 999) / 1000;
    if (seconds < 120)
        return "about " + juce::String (seconds) + " s left";
    return "about " + juce::String ((seconds + 59) / 60) + " min left";
}

juce::String BankSending::cancel()
{
    if (queue.empty())
        return {};
    const auto total = (int) queue.size() + skippedBefore;
    queue.clear();
    next = 0;
    return "Bank send cancelled: " + juce::String (sent) + " of " + programs (total) + " sent";
}

juce::String BankSending::sendNext (const std::function<bool (const std::vector<uint8_t>&)>& send)
{
    if (queue.empty())
        return {};
    const auto& dump = queue[next++];
    // A damaged dump never reaches `send` and does not stop the bank.
    if (! isProgramDump (dump.data(), (int) dump.size()))
    {
        ++failed;
    }
    else if (send (dump))
    {
        ++sent;
    }
    else
    {
        // Without a port the rest would go nowhere either: stop rather than claim it went.
        const auto total = (int) queue.size() + skippedBefore;
        // `dump` refers into the queue and must not be used after this; the total is taken before
        // for the same reason.
        queue.clear();
        return "Bank send stopped: no USB port; " + juce::String (sent) + " of " + programs (total) + " sent";
    }

    const auto left = (int) (queue.size() - next);
    if (left > 0)
        return "Sending... " + juce::String (left) + " left";
    queue.clear();
    if (failed == 0 && skippedBefore == 0)
        return "Bank sent: " + programs (sent);
    // With 128 dumps, one of them damaged, and 2 skipped beforehand, this reads "127 of 130
    // programs sent".
    auto text = juce::String (sent) + " of " + juce::String (sent + failed + skippedBefore) + " programs sent";
    if (skippedBefore > 0)
        text << "; " << skippedBefore << " skipped: not convertible";
    return text;
}
