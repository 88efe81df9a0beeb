#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Reads a host parameter's raw value without virtual calls or range conversions: the parameter keeps
    its value in its own range, so this equals the normalised value mapped back and rounded. */
class RawReader
{
public:
    explicit RawReader (juce::RangedAudioParameter& p)
        : integer (dynamic_cast<juce::AudioParameterInt*> (&p)), choice (dynamic_cast<juce::AudioParameterChoice*> (&p))
    {
        jassert (integer != nullptr || choice != nullptr);
    }

    int get() const noexcept { return integer != nullptr ? integer->get() : choice->getIndex(); }

private:
    juce::AudioParameterInt* integer;
    juce::AudioParameterChoice* choice;
};
