#pragma once

#include <vector>

/** What a test asks the X server itself: when it shows a window, and what is on the screen. */
namespace xwindows
{
/** A window's first exposure, however late it comes. JUCE 7.0.5 reads the X connection while it waits for
    its own paints to complete, which can leave the server's first events for a new window (its map and
    exposure) queued unseen until some other event arrives, seconds later. A test that counts paints at
    rest waits until the server shows the window and asks it for one more exposure: that event wakes JUCE,
    which then handles everything queued before it. */

/** True once the server shows the X window (mapped, with its parents). */
bool shown (unsigned long window);
/** Has the server expose the whole X window once; false when there is no display. */
bool exposeAll (unsigned long window);

/** The pixels the server shows in a rectangle of the screen, whichever process drew them (a plug-in's own
    window inside a host's), row by row; empty when there is no display or the area is off the screen. */
std::vector<unsigned long> screenPixels (int left, int top, int width, int height);
} // namespace xwindows
