#include "store/Library.h"
#include "store/SettingsFile.h"
#include "store/SettingsText.h"

#include <cstddef>
#include <cstring>
#include <cstdint>

namespace
{
const juce::File& folder()
{
    static const auto f = juce::File::getSpecialLocation (juce::File::tempDirectory)
                              .getNonexistentChildFile ("korvid-fuzz-settings", "", false);
    return f;
}

int depthOf (const juce::XmlElement& e, int& elements)
{
    ++elements;
    int deepest = 0;
    for (auto* child : e.getChildIterator())
        deepest = juce::jmax (deepest, depthOf (*child, elements));
    return deepest + 1;
}
} // namespace

// Any bytes as a settings file. The check must never pass what JUCE's reader would take deeper or wider
// than the limits; the salvage must hold only values whose name it read; opening the file with a
// Library never crashes, keeps fourteen sections of eight entries, and leaves a file that reads whole.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto* text = reinterpret_cast<const char*> (data);
    if (prefs::refusalOf (text, size).isEmpty())
    {
        const auto xml = juce::parseXML (juce::String::fromUTF8 (text, (int) std::min (size, ::strnlen (text, size))));
        int elements = 0;
        if (xml != nullptr
            && (depthOf (*xml, elements) > prefs::deepestSettingsNesting || elements > prefs::mostSettingsElements))
            __builtin_trap();
    }
    for (const auto& value : prefs::salvage (text, size))
        if (value.name.isEmpty())
            __builtin_trap();

    const auto file = folder().getChildFile ("Korvid.settings");
    folder().deleteRecursively();
    folder().createDirectory();
    if (! file.replaceWithData (data, size))
        return 0;
    {
        Library library (file);
        if (library.clipboards.size() != 14)
            __builtin_trap();
        for (const auto& section : library.clipboards)
            if (section.second.size() != 8)
                __builtin_trap();
    }
    const auto after = file.loadFileAsString();
    if (file.existsAsFile() && prefs::refusalOf (after.toRawUTF8(), after.getNumBytesAsUTF8()).isNotEmpty())
        __builtin_trap();
    return 0;
}
