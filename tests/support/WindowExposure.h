#pragma once

/** A window's first exposure, however late it comes. JUCE 7.0.5 reads the X connection while it waits for
    its own paints to complete, which can leave the server's first events for a new window (its map and
    exposure) queued unseen until some other event arrives, seconds later. A test that counts paints at
    rest waits for the server to show the window and asks it for one more exposure: that event wakes JUCE,
    which then handles everything queued before it. */
namespace exposure
{
/** Waits up to `timeoutMs` until the server shows the X window, then has it expose the whole window once.
    False when there is no display or the window was not shown in time. */
bool exposeWhenShown (unsigned long window, int timeoutMs = 3000);
} // namespace exposure
