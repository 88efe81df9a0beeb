#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

namespace ui
{
/** Two small lights, MIDI out and MIDI in, that flash while traffic goes to and from the synthesizer.
    Fed with traffic counters from the editor's frame poll; repaints only when a light turns on or off. */
class ActivityLights final : public juce::Component,
                             public juce::SettableTooltipClient
{
public:
    /** How long a light stays on after the last message. */
    static constexpr juce::uint32 glowMs = 120;

    ActivityLights();

    /** Takes the counters at `nowMs`; a counter that moved lights its lamp. */
    void update (uint32_t sent, uint32_t received, juce::uint32 nowMs);
    bool outLit() const { return lit[0]; }
    bool inLit() const { return lit[1]; }

    void paint (juce::Graphics&) override;

private:
    uint32_t seen[2] {};
    juce::uint32 lastTraffic[2] {};
    bool lit[2] {};
    bool started = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ActivityLights)
};
} // namespace ui
