#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ui
{
/** Calls back on the message thread at most once every `intervalMs`, in step with the refresh of the window
    that shows `owner`. The window wakes for its own refresh anyway, so a poll riding on it wakes no thread of
    its own: an editor at rest costs what its window costs. Nothing is called while `owner` is in no window,
    when there is nothing to show. */
class FramePoll
{
public:
    FramePoll (juce::Component& owner, int intervalMs, std::function<void()> callback);

private:
    void onFrame();

    const juce::uint32 intervalMs;
    std::function<void()> callback;
    juce::uint32 last = 0;
    juce::VBlankAttachment attachment;

    JUCE_DECLARE_NON_COPYABLE (FramePoll)
};
} // namespace ui
