/*
 * Turns two running traffic counters into two lamps. `update` must keep being called after traffic
 * stops, because a lamp goes dark only when a later call finds its time has run out.
 */
#include "ActivityLights.h"

#include "Palette.h"

namespace ui
{
ActivityLights::ActivityLights()
{
    setTooltip ("MIDI out and in: flash on traffic to and from the MicroMonsta 2");
}

void ActivityLights::update (uint32_t sent, uint32_t received, juce::uint32 nowMs)
{
    const uint32_t counts[2] = { sent, received };
    auto changed = false;
    for (int k = 0; k < 2; ++k)
    {
        // What happened before the editor opened is not traffic it saw.
        if (started && counts[k] != seen[k])
            lastTraffic[k] = nowMs;
        seen[k] = counts[k];
        // Zero means no traffic yet. Traffic at 1000 keeps the lamp lit up to 1119 and dark from
        // 1120; the unsigned subtraction stays right when the clock wraps.
        const auto on = lastTraffic[k] != 0 && nowMs - lastTraffic[k] < glowMs;
        changed = changed || on != lit[k];
        lit[k] = on;
    }
    started = true;
    if (changed)
        repaint();
}

void ActivityLights::paint (juce::Graphics& g)
{
    const auto d = 7.0f;
    const auto y = (float) getHeight() / 2.0f - d / 2.0f;
    const juce::Colour on[2] = { Palette::partA, Palette::led };
    for (int k = 0; k < 2; ++k)
    {
        const juce::Rectangle<float> dot (2.0f + (float) k * 11.0f, y, d, d);
        g.setColour (lit[k] ? on[k] : Palette::track);
        g.fillEllipse (dot);
    }
}
} // namespace ui
