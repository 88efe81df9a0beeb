#include "BankSending.h"

#include "DumpIntake.h"

void BankSending::start (std::vector<std::vector<uint8_t>> dumps, int skipped)
{
    queue = std::move (dumps);
    next = 0;
    sent = failed = 0;
    skippedBefore = juce::jmax (0, skipped);
}

juce::String BankSending::sendNext (const std::function<bool (const std::vector<uint8_t>&)>& send)
{
    if (queue.empty())
        return {};
    const auto& dump = queue[next++];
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
        queue.clear();
        return "Bank send stopped: no USB port";
    }

    const auto left = (int) (queue.size() - next);
    if (left > 0)
        return "Sending... " + juce::String (left) + " left";
    queue.clear();
    if (failed == 0 && skippedBefore == 0)
        return "Bank sent";
    auto text = juce::String (sent) + " of " + juce::String (sent + failed + skippedBefore) + " programs sent";
    if (skippedBefore > 0)
        text << "; " << skippedBefore << " skipped: not convertible";
    return text;
}
