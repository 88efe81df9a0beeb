#pragma once

#include "support/XWindows.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace juce
{
// JUCE's own message pump step (the test binary may not run modal loops).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace gui
{
/** A mouse event at a position of a component, as JUCE delivers it. */
inline juce::MouseEvent mouseAt (juce::Component& c, float x, float y,
                                 juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier, int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { x, y }, mods,
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, { x, y },
                             now, clicks, false);
}

inline juce::MouseWheelDetails wheel (float dx, float dy)
{
    juce::MouseWheelDetails w;
    w.deltaX = dx;
    w.deltaY = dy;
    w.isReversed = false;
    w.isSmooth = false;
    w.isInertial = false;
    return w;
}

/** Paints a component (and its children) over an opaque background. */
inline juce::Image render (juce::Component& c, juce::Colour background = juce::Colours::black)
{
    juce::Image image (juce::Image::RGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()), true);
    juce::Graphics g (image);
    g.fillAll (background);
    c.paintEntireComponent (g, false);
    return image;
}

/** Runs the message loop for a while: timers and asynchronous calls get delivered. */
inline void pump (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    do
    {
        while (juce::dispatchNextMessageOnSystemQueue (true))
        {}
        juce::Thread::sleep (2);
    } while (juce::Time::getMillisecondCounter() < end);
}

/** Runs the message loop until a condition holds or the time is up; returns the condition. */
inline bool pumpUntil (const std::function<bool()>& condition, int timeoutMilliseconds = 3000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;
        pump (5);
    }
    return true;
}

/** True when colours agree within a small tolerance per channel (anti-aliasing and rounding). */
inline bool near (juce::Colour a, juce::Colour b, int tolerance = 3)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
        && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

inline bool haveDisplay()
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

/** Moves the display's real pointer to the bottom-right corner of the screen, off a window placed at the
    top left. Left in the middle of the screen it lies over the window, and the crossing and motion events
    the display sends for it (no button held) would end a press or a drag delivered through the peer. */
inline void parkPointer()
{
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        juce::Desktop::setMousePosition (display->totalArea.getBottomRight() - juce::Point<int> (1, 1));
}

/** Has the window of a component on the desktop exposed and painted once the display shows it, and lets
    those paints pass: what is painted afterwards was asked for by the window's own components. False when
    the display did not show the window. */
inline bool settleFirstExposure (juce::Component& top)
{
    auto* peer = top.getPeer();
    if (peer == nullptr)
        return false;
    const auto window = (unsigned long) (juce::pointer_sized_int) peer->getNativeHandle();
    if (! pumpUntil ([window] { return xwindows::shown (window); }, 3000) || ! xwindows::exposeAll (window))
        return false;
    pump (200);
    peer->performAnyPendingRepaintsNow();
    pump (50);
    return true;
}

/** Counts how often a component is painted once it is on screen; a widget's repaint paints its parent too. */
struct PaintCounter final : juce::Component
{
    int paints = 0;
    void paint (juce::Graphics&) override { ++paints; }
    /** Puts the counter on the desktop and flushes everything pending, returning the number of paints since. */
    int flush()
    {
        pump (30);
        if (auto* peer = getPeer())
            peer->performAnyPendingRepaintsNow();
        const auto n = paints;
        paints = 0;
        return n;
    }
};
} // namespace gui
