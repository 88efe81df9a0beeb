#pragma once

#include "../link/RawReader.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** The host parameter of one part ('A' or 'B') and catalogue row, with the row's range and texts. */
std::unique_ptr<juce::RangedAudioParameter> makeHostParameter (char partLetter, int index);

/** Sets a host parameter to a raw value, notifying the host. */
void setRawValue (juce::RangedAudioParameter& p, int value);
