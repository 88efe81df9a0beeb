#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** The host parameter of one part ('A' or 'B') and catalogue row, with the row's range and texts. */
std::unique_ptr<juce::RangedAudioParameter> makeHostParameter (char partLetter, int index);

/** Raw value of a host parameter: its normalised value mapped back to the range and rounded. */
int rawValue (const juce::RangedAudioParameter& p);

/** Sets a host parameter to a raw value, notifying the host. */
void setRawValue (juce::RangedAudioParameter& p, int value);
