/*
 * Thins the window's refresh callbacks down to the requested interval.
 */
#include "FramePoll.h"

namespace ui
{
FramePoll::FramePoll (juce::Component& owner, int interval, std::function<void()> cb)
    : intervalMs ((juce::uint32) juce::jmax (1, interval)), callback (std::move (cb)),
      attachment (&owner, [this] { onFrame(); })
{}

void FramePoll::onFrame()
{
    const auto now = juce::Time::getMillisecondCounter();
    // Unsigned subtraction stays right when the millisecond counter wraps to zero.
    if (now - last < intervalMs)
        return;
    last = now;
    callback();
}
} // namespace ui
