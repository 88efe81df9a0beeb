#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

namespace ui
{
/** Paces the editor's poll of the processor: every 40 ms while values change or the mouse moves over the
    window, every 100 ms once nothing has changed for two seconds. An open editor at rest then wakes the
    message thread ten times a second instead of sixty. */
class RestPacer final : public juce::MouseListener
{
public:
    static constexpr int activeMs = 40;
    static constexpr int restMs = 100;
    static constexpr int ticksBeforeRest = 50;

    /** Takes the signature of what the editor shows after a tick; returns the interval for the next one. */
    int next (uint64_t signature);

    void mouseMove (const juce::MouseEvent&) override { wake(); }
    void mouseDown (const juce::MouseEvent&) override { wake(); }
    void mouseDrag (const juce::MouseEvent&) override { wake(); }
    void mouseUp (const juce::MouseEvent&) override { wake(); }
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { wake(); }

    /** Something happened: the next ticks come at the active pace. */
    void wake() { quietTicks = 0; }

private:
    uint64_t lastSignature = 0;
    int quietTicks = 0;
};
} // namespace ui
