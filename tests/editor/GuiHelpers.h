#pragma once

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
inline juce::MouseEvent mouseAt (juce::Component& c, float x, float y, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier,
                                 int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { x, y }, mods,
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, { x, y }, now,
                             clicks, false);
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
        {
        }
        juce::Thread::sleep (2);
    } while (juce::Time::getMillisecondCounter() < end);
}

/** Runs the message loop until `done` holds or `milliseconds` have passed; returns whether it holds. Real
    input events reach a window through the X server, a few messages later. */
inline bool pumpUntil (const std::function<bool()>& done, int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    while (! done())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;
        pump (10);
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
