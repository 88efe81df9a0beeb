#pragma once

#include "GuiHelpers.h"

namespace gui
{
/** Mouse and keys delivered through a window's peer, the way the windowing system's events arrive: focus,
    dragging and drag-and-drop take their real paths. */
class RealInput
{
public:
    explicit RealInput (juce::Component& window) : peer (*window.getPeer()) {}

    void press (juce::Point<float> at) { send (at, juce::ModifierKeys::leftButtonModifier); }
    void moveTo (juce::Point<float> at) { send (at, juce::ModifierKeys::leftButtonModifier); }
    void release (juce::Point<float> at) { send (at, {}); }
    /** The pointer moved with no button held: over the window, or off it. */
    void hover (juce::Point<float> at) { send (at, {}); }

    void click (juce::Point<float> at)
    {
        press (at);
        release (at);
    }

    void type (const juce::String& text)
    {
        for (auto c : text)
            peer.handleKeyPress (juce::KeyPress ((int) c, {}, c));
    }

private:
    void send (juce::Point<float> at, juce::ModifierKeys mods)
    {
        time += 20;
        peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, mods,
                               juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                               time);
    }

    juce::ComponentPeer& peer;
    juce::int64 time = juce::Time::currentTimeMillis();
};
} // namespace gui
