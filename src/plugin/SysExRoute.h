#pragma once

#include <juce_core/juce_core.h>

class KorvidProcessor;

/** Where a program dump or fetch request goes, put in the words the status line uses. */
struct SysExRoute
{
    bool usbRoute = false; // the settings name the direct USB port
    juce::String usbOutput; // the open USB output, empty when none is open
    bool alone = false; // running as the Standalone, not inside a host
    juce::String aloneOutput; // the MIDI output chosen in the Standalone's Options, empty for none
    bool disconnected = false; // the open USB device went away and has not come back yet

    /** "USB port …", "MIDI output …" or "the host"; empty when the message would go nowhere. */
    juce::String destination() const;
    /** What went wrong when it goes nowhere, and what mends it. */
    juce::String nowhereNotice() const;
};

/** The route the processor's settings and ports give now. */
SysExRoute sysExRouteOf (const KorvidProcessor& processor);
