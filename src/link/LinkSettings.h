#pragma once

#include <juce_core/juce_core.h>

/** How Korvid talks to the synthesizer, as one value: what the setup overlay shows and the project saves.
    The link keeps the fields the audio thread and the 3 ms tick read as atomics and hands out copies. */
struct LinkSettings
{
    /** The part the editor shows and fetches into: 0 (A) or 1 (B). */
    int part = 0;
    /** MIDI channel of part A, 0-based; part B uses the next one (at most 16). */
    int channel = 0;
    /** Where edits go: the host's MIDI output (0) or the USB port (1). */
    int route = 0;
    /** On the USB route, notes from the host go on to the synthesizer. */
    bool forward = false;
    /** The synthesizer's firmware generation: 2 or 3. */
    int firmware = 3;
    /** A restored project's programs go out to the synthesizer. */
    bool pushOnLoad = true;
    /** When the USB device comes back after being unplugged, both parts go out to it again. */
    bool pushOnReconnect = false;
    /** The chosen USB input and output ("" for the synthesizer found by name, "none" for none). */
    juce::String inPort, outPort;

    bool operator== (const LinkSettings& o) const
    {
        return part == o.part && channel == o.channel && route == o.route && forward == o.forward
            && firmware == o.firmware && pushOnLoad == o.pushOnLoad && pushOnReconnect == o.pushOnReconnect
            && inPort == o.inPort && outPort == o.outPort;
    }
    bool operator!= (const LinkSettings& o) const { return ! operator== (o); }

    /** The same settings with every field in its range. */
    LinkSettings limited() const
    {
        auto s = *this;
        s.part = part == 1 ? 1 : 0;
        s.channel = juce::jlimit (0, 15, channel);
        s.route = route == 1 ? 1 : 0;
        s.firmware = firmware == 2 ? 2 : 3;
        return s;
    }
};
