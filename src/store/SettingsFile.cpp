#include "SettingsFile.h"

namespace prefs
{
juce::PropertiesFile::Options options()
{
    juce::PropertiesFile::Options o;
    o.applicationName = "Korvid";
    o.filenameSuffix = ".settings";
   #if JUCE_LINUX || JUCE_BSD
    o.folderName = ".config/Korvid"; // keeps the file out of the home folder itself
   #else
    o.folderName = "Korvid";
   #endif
    o.osxLibrarySubFolder = "Application Support";
    o.commonToAllUsers = false;
    o.ignoreCaseOfKeyNames = false;
    o.doNotSave = false;
    o.millisecondsBeforeSaving = 3000;
    o.storageFormat = juce::PropertiesFile::storeAsXML;
    return o;
}

juce::File damagedCopyOf (const juce::File& file)
{
    return file.getSiblingFile (file.getFileNameWithoutExtension() + " (damaged)" + file.getFileExtension());
}

namespace
{
/** Takes over every complete <VALUE name=".." val=".."/> element of a file that no longer parses whole
    (a truncated write, a stray edit). */
void salvageValues (const juce::String& text, juce::PropertiesFile& props)
{
    int start = text.indexOf ("<VALUE");
    while (start >= 0)
    {
        const int end = text.indexOf (start, "/>");
        if (end < 0)
            break;
        const int next = text.indexOf (start + 1, "<VALUE");
        if (next < 0 || next > end)
        {
            if (auto element = juce::parseXML (text.substring (start, end + 2)))
                if (element->hasTagName ("VALUE") && element->hasAttribute ("name") && element->hasAttribute ("val"))
                    props.setValue (element->getStringAttribute ("name"), element->getStringAttribute ("val"));
        }
        start = next;
    }
}
} // namespace

std::unique_ptr<juce::PropertiesFile> open (const juce::File& file)
{
    auto props = std::make_unique<juce::PropertiesFile> (file, options());
    if (props->isValidFile() || ! file.existsAsFile())
        return props;

    const auto copy = damagedCopyOf (file).getNonexistentSibling();
    file.copyFileTo (copy);
    salvageValues (file.loadFileAsString(), *props);
    return props;
}

juce::MemoryBlock decodeBase64 (const juce::String& text)
{
    const int dot = text.indexOfChar ('.');
    if (dot <= 0 || dot > 10 || ! text.substring (0, dot).containsOnly ("0123456789"))
        return {};

    // A text cut short still holds whole programs: decode every byte its characters complete, but never
    // more than the size prefix claims, so an absurd prefix cannot make a huge block.
    juce::int64 characters = 0;
    for (auto c = text.getCharPointer() + dot + 1; ! c.isEmpty(); ++c)
        if (juce::isPositiveAndBelow ((int) *c - '+', 'z' - '+' + 1)) // what the decoder takes as a character
            ++characters;
    const auto declared = text.substring (0, dot).getLargeIntValue();
    const auto complete = juce::jmin (declared, characters * 6 / 8);

    juce::MemoryBlock block;
    block.fromBase64Encoding (juce::String (complete) + text.substring (dot));
    return block;
}
} // namespace prefs
