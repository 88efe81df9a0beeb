/*
 * Loads the built plug-in through JUCE's hosting classes, runs blocks through it and swaps the
 * plug-in's own state inside the blob a host would save. Loading picks the format, describes the
 * built bundle, then creates and prepares the instance, stopping with an error text at the first
 * step that fails. State edits unwrap or rewrap Base64 text in the format's envelope, XML for VST3
 * and Turtle for LV2. Putting an instance on the host route builds on both: a local processor
 * writes the wanted settings, they are restored through the envelope, and one block is run.
 */
#include "HostedPlugin.h"

#include "plugin/PluginProcessor.h"
#include "synth/Catalogue.h"

namespace host
{
namespace
{
constexpr const char* lv2Uri = "https://korvid.audio/plugins/korvid";
// Searched for as literal text, so it has to match the full URI as written in the saved Turtle.
constexpr const char* lv2StateKey = "https://korvid.audio/plugins/korvid:StateString";

juce::AudioPluginFormat* findFormat (juce::AudioPluginFormatManager& formats, Format format)
{
    // The match is on the format's own name, so the strings from formatName must equal the names
    // JUCE gives its formats.
    for (auto* f : formats.getFormats())
        if (f->getName() == formatName (format))
            return f;
    return nullptr;
}

// Finds the description of the built plug-in, never an installed copy.
std::unique_ptr<juce::PluginDescription> describeBuiltPlugin (juce::AudioPluginFormat& format, Format which)
{
    juce::OwnedArray<juce::PluginDescription> types;
    if (which == Format::vst3)
    {
        format.findAllTypesForFile (types, KORVID_VST3_BUNDLE);
    }
    else
    {
        // LV2 plug-ins are looked up by URI, not by path, so the bundle must be loaded first. A
        // search path names the folder that holds bundles, hence the parent directory.
        const juce::File bundle (KORVID_LV2_BUNDLE);
        format.searchPathsForPlugins (juce::FileSearchPath (bundle.getParentDirectory().getFullPathName()), false,
                                      false);
        format.findAllTypesForFile (types, lv2Uri);
    }
    // The array deletes its descriptions on return, so the first one is copied out.
    return types.isEmpty() ? nullptr : std::make_unique<juce::PluginDescription> (*types.getFirst());
}

// VST3: an XML element "VST3PluginState" whose "IComponent" child holds the component state in Base64.
juce::MemoryBlock vst3Inner (const juce::MemoryBlock& hostState)
{
    juce::MemoryBlock inner;
    if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
        if (auto* component = xml->getChildByName ("IComponent"))
            inner.fromBase64Encoding (component->getAllSubText());
    return inner;
}

// Swaps only the component's text and writes the same XML back, so the rest of the host's state is
// kept.
juce::MemoryBlock vst3WithInner (const juce::MemoryBlock& hostState, const juce::MemoryBlock& inner)
{
    auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    auto* component = xml != nullptr ? xml->getChildByName ("IComponent") : nullptr;
    if (component == nullptr)
        return {};
    // JUCE keeps an element's text as child elements. Without this the new Base64 would be added
    // after the old.
    component->deleteAllChildElements();
    component->addTextElement (inner.toBase64Encoding());
    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (*xml, result);
    return result;
}

// LV2: a Turtle document in which the plug-in's state string property holds the state in Base64.
juce::Range<int> lv2LiteralRange (const juce::String& turtle)
{
    // Returns the characters between the first two quotes after the key, quotes excluded: with
    // quotes at 50 and 56 the range is 51 to 56, five characters. An empty literal gives an empty
    // range, which callers treat like a missing key.
    const auto key = turtle.indexOf (lv2StateKey);
    if (key < 0)
        return {};
    const auto open = turtle.indexOfChar (key, '"');
    const auto close = open < 0 ? -1 : turtle.indexOfChar (open + 1, '"');
    return close < 0 ? juce::Range<int>() : juce::Range<int> (open + 1, close);
}

juce::String asText (const juce::MemoryBlock& block)
{
    return juce::String::fromUTF8 (static_cast<const char*> (block.getData()), (int) block.getSize());
}

juce::MemoryBlock lv2Inner (const juce::MemoryBlock& hostState)
{
    const auto turtle = asText (hostState);
    const auto range = lv2LiteralRange (turtle);
    juce::MemoryBlock inner;
    if (! range.isEmpty())
        inner.fromBase64Encoding (turtle.substring (range.getStart(), range.getEnd()));
    return inner;
}

juce::MemoryBlock lv2WithInner (const juce::MemoryBlock& hostState, const juce::MemoryBlock& inner)
{
    const auto turtle = asText (hostState);
    const auto range = lv2LiteralRange (turtle);
    if (range.isEmpty())
        return {};
    const auto replaced = turtle.replaceSection (range.getStart(), range.getLength(), inner.toBase64Encoding());
    // The block copies the UTF-8 bytes without the terminating zero, so the local string may go.
    return { replaced.toRawUTF8(), replaced.getNumBytesAsUTF8() };
}
} // namespace

const char* formatName (Format format)
{
    return format == Format::vst3 ? "VST3" : "LV2";
}

HostedPlugin loadBuiltPlugin (Format which, double sampleRate, int blockSize)
{
    HostedPlugin hosted;
    hosted.formats = std::make_unique<juce::AudioPluginFormatManager>();
    hosted.formats->addDefaultFormats();

    auto* format = findFormat (*hosted.formats, which);
    if (format == nullptr)
    {
        hosted.error = juce::String ("no hosting support for ") + formatName (which);
        return hosted;
    }

    const auto description = describeBuiltPlugin (*format, which);
    if (description == nullptr)
    {
        hosted.error = "the built bundle holds no Korvid plug-in";
        return hosted;
    }

    // Runs on the message thread; both formats call back before returning.
    hosted.instance = hosted.formats->createPluginInstance (*description, sampleRate, blockSize, hosted.error);
    // Prepared here so that callers can process at once. Blocks passed in later should not be
    // longer than this block size; the defaults of both functions agree on 512.
    if (hosted.instance != nullptr)
        hosted.instance->prepareToPlay (sampleRate, blockSize);
    return hosted;
}

juce::String parameterName (char partLetter, int index)
{
    return juce::String::charToString ((juce::juce_wchar) partLetter) + " " + mm2::params()[(size_t) index].name;
}

juce::AudioProcessorParameter* hostParameter (juce::AudioPluginInstance& plugin, char partLetter, int index)
{
    const auto name = parameterName (partLetter, index);
    // The generous length limit keeps names from being cut short, which would make the comparison
    // miss.
    for (auto* p : plugin.getParameters())
        if (p->getName (1024) == name)
            return p;
    return nullptr;
}

// Maps the row's lowest to highest value linearly onto 0 to 1: in a row from 10 to 20, raw 15
// gives 0.5. A row with a single value gives 0 instead of dividing by zero.
float normalisedOf (int index, int raw)
{
    const auto& d = mm2::params()[(size_t) index];
    const auto low = mm2::lowOf (d), high = mm2::highOf (d);
    return high > low ? (float) (raw - low) / (float) (high - low) : 0.0f;
}

int rawOf (int index, float normalised)
{
    const auto& d = mm2::params()[(size_t) index];
    const auto low = mm2::lowOf (d), high = mm2::highOf (d);
    return low + juce::roundToInt (normalised * (float) (high - low));
}

juce::MemoryBlock innerState (Format format, const juce::MemoryBlock& hostState)
{
    return format == Format::vst3 ? vst3Inner (hostState) : lv2Inner (hostState);
}

juce::MemoryBlock withInnerState (Format format, const juce::MemoryBlock& hostState, const juce::MemoryBlock& inner)
{
    return format == Format::vst3 ? vst3WithInner (hostState, inner) : lv2WithInner (hostState, inner);
}

void restoreInnerState (Format format, juce::AudioPluginInstance& plugin, const juce::MemoryBlock& inner)
{
    // The instance's current blob serves as the envelope, so wrapper data around the plug-in's
    // state goes back as it was.
    juce::MemoryBlock hostState;
    plugin.getStateInformation (hostState);
    const auto blob = withInnerState (format, hostState, inner);
    plugin.setStateInformation (blob.getData(), (int) blob.getSize());
}

// The plug-in replaces the events in `midi` with its output, so the by-value copy is both input
// and result. Inputs and outputs share one buffer, which therefore needs the larger of the two
// channel counts.
juce::MidiBuffer processOneBlock (juce::AudioPluginInstance& plugin, juce::MidiBuffer midi, int numSamples)
{
    // A host gives an instance switched to 64-bit processing 64-bit buffers only.
    const auto channels = juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels());
    if (plugin.isUsingDoublePrecision())
    {
        juce::AudioBuffer<double> audio (channels, numSamples);
        audio.clear();
        plugin.processBlock (audio, midi);
        return midi;
    }
    juce::AudioBuffer<float> audio (channels, numSamples);
    // A new AudioBuffer's samples are uninitialised, so silence has to be written.
    audio.clear();
    plugin.processBlock (audio, midi);
    return midi;
}

void useHostRoute (Format format, juce::AudioPluginInstance& plugin)
{
    // A processor made here writes the state, so its layout comes from the plug-in's own code and
    // not from bytes kept in the tests.
    KorvidProcessor settings;
    auto link = settings.settings();
    link.outPort = link.inPort = "none";
    link.route = 0;
    link.pushOnLoad = false;
    settings.applySettings (link);
    juce::MemoryBlock inner;
    settings.getStateInformation (inner);
    restoreInnerState (format, plugin, inner);
    // The MIDI output of this block is dropped, so what the restore sends in it does not show up
    // in the caller's first block.
    processOneBlock (plugin);
}
} // namespace host
