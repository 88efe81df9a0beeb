#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

namespace host
{
/** The plug-in formats Korvid ships on this platform that a test can load. */
enum class Format
{
    vst3,
    lv2
};

const char* formatName (Format format);

/** One instance of the built plug-in, created through JUCE's hosting classes the way a host does.
    The instance is declared last so that it goes before the formats that made it. */
struct HostedPlugin
{
    std::unique_ptr<juce::AudioPluginFormatManager> formats;
    juce::String error;
    std::unique_ptr<juce::AudioPluginInstance> instance;
};

/** Loads the built bundle of a format; `instance` is null and `error` says why when it fails. */
HostedPlugin loadBuiltPlugin (Format format, double sampleRate = 48000.0, int blockSize = 512);

/** The parameter of a part ('A' or 'B') and catalogue row among the parameters the host sees, found by
    its name as hosts show it (hosts order parameters their own way), or null. */
juce::AudioProcessorParameter* hostParameter (juce::AudioPluginInstance& plugin, char partLetter, int index);

/** The host name of a part's catalogue row, e.g. "A Filter frequency". */
juce::String parameterName (char partLetter, int index);

/** Normalised value of a raw catalogue value for a row, and back. */
float normalisedOf (int index, int raw);
int rawOf (int index, float normalised);

/** The plug-in's own saved state inside a host's saved blob; empty when it is not there. */
juce::MemoryBlock innerState (Format format, const juce::MemoryBlock& hostState);

/** A copy of a host's saved blob whose plug-in state is replaced by `inner`; empty on failure. */
juce::MemoryBlock withInnerState (Format format, const juce::MemoryBlock& hostState, const juce::MemoryBlock& inner);

/** Restores `inner` as the plug-in's own state, through the host's blob of the format. */
void restoreInnerState (Format format, juce::AudioPluginInstance& plugin, const juce::MemoryBlock& inner);

/** Runs one block of silence with `midi` as the track's events; returns the plug-in's MIDI output. */
juce::MidiBuffer processOneBlock (juce::AudioPluginInstance& plugin, juce::MidiBuffer midi = {}, int numSamples = 512);

/** Puts a hosted instance on the host route with nothing pending, whatever MIDI devices this machine has. */
void useHostRoute (Format format, juce::AudioPluginInstance& plugin);
} // namespace host
