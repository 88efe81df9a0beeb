#pragma once

#include "link/MidiDevices.h"

/** One USB device named like the synthesizer that answers a program request with the last program dump
    sent to that part, as the synthesizer does when the link is sound. For pictures of the link at work. */
std::shared_ptr<MidiDevices> loopbackSynth();
