// Loads the VST3 and the LV2 installed under a prefix the way a host does, through JUCE's hosting
// classes: korvid_install_loader PREFIX. Exit code 0 when both load and show Korvid's parameters of both parts.

#include <juce_audio_processors/juce_audio_processors.h>

#include <iostream>

namespace
{
// LV2 identifies a plug-in by URI, not by file, so this must equal the one in the bundle or load
// finds nothing.
constexpr const char* lv2Uri = "https://korvid.audio/plugins/korvid";

// The manager keeps ownership of the returned format. Null means this build has no hosting for
// that name.
juce::AudioPluginFormat* formatNamed (juce::AudioPluginFormatManager& formats, const juce::String& name)
{
    for (auto* f : formats.getFormats())
        if (f->getName() == name)
            return f;
    return nullptr;
}

bool load (juce::AudioPluginFormatManager& formats, const juce::String& formatName, const juce::File& bundle)
{
    auto* format = formatNamed (formats, formatName);
    if (format == nullptr)
    {
        std::cerr << formatName << ": no hosting support\n";
        return false;
    }
    juce::OwnedArray<juce::PluginDescription> types;
    if (formatName == "VST3")
    {
        format->findAllTypesForFile (types, bundle.getFullPathName());
    }
    else
    {
        // The LV2 lookup is by URI among bundles already scanned, so the folder holding the bundle
        // is searched first, without its subfolders. For PREFIX/lib/lv2/Korvid.lv2 that is
        // PREFIX/lib/lv2.
        format->searchPathsForPlugins (juce::FileSearchPath (bundle.getParentDirectory().getFullPathName()), false,
                                       false);
        format->findAllTypesForFile (types, lv2Uri);
    }
    if (types.isEmpty())
    {
        std::cerr << formatName << ": no plug-in found in " << bundle.getFullPathName() << "\n";
        return false;
    }
    juce::String error;
    auto instance = formats.createPluginInstance (*types.getFirst(), 48000.0, 512, error);
    if (instance == nullptr)
    {
        std::cerr << formatName << ": " << error << "\n";
        return false;
    }
    // Hosts add parameters of their own (bypass, MIDI controllers): look for both parts' rows by name.
    int rows = 0;
    for (auto* p : instance->getParameters())
    {
        const auto name = p->getName (1024);
        // Three names are counted and each is expected once, so a missing or repeated row moves
        // the total away from the 3 required below.
        rows += name == "A Filter frequency" || name == "B Filter frequency" || name == "B Filter response (firmware 2)"
            ? 1
            : 0;
    }
    std::cout << formatName << ": loaded " << instance->getName() << " from " << types.getFirst()->fileOrIdentifier
              << " with " << instance->getParameters().size() << " parameters\n";
    return instance->getName() == "Korvid" && rows == 3;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: korvid_install_loader PREFIX\n";
        return 2;
    }
    // Declared before the format manager, so that it is destroyed after it and JUCE is still
    // running while the formats are torn down.
    juce::ScopedJuceInitialiser_GUI gui;
    const juce::File prefix (juce::String::fromUTF8 (argv[1]));
    juce::AudioPluginFormatManager formats;
    formats.addDefaultFormats();
    // Both results are taken before they are combined, so a VST3 that fails does not keep the LV2
    // from being tried and reported. A failed load exits with 1, wrong usage with 2.
    const bool vst3 = load (formats, "VST3", prefix.getChildFile ("lib/vst3/Korvid.vst3"));
    const bool lv2 = load (formats, "LV2", prefix.getChildFile ("lib/lv2/Korvid.lv2"));
    return vst3 && lv2 ? 0 : 1;
}
