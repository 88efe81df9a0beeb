#include "SettingsFile.h"

#include "SettingsText.h"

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
/** Bank data is the one kind of value a cut leaves useful: the whole programs before the cut decode. */
bool usefulWhenCut (const juce::String& key)
{
    return key.startsWith ("bank") && (key.endsWith ("v3") || key.endsWith ("data"));
}

/** Takes over the values of a file that no longer parses whole (a truncated write, a stray edit). */
void salvageValues (const juce::MemoryBlock& bytes, juce::PropertiesFile& props)
{
    for (const auto& value : salvage (static_cast<const char*> (bytes.getData()), bytes.getSize()))
    {
        if (! value.whole && ! usefulWhenCut (value.name))
            continue;
        // A value that reads as XML is saved as elements inside the file (and parsed by JUCE's reader
        // on every save): it must pass the same check two levels down.
        if (value.value.trimStart().startsWithChar ('<'))
        {
            const auto nested = ("<P><V>" + value.value + "</V></P>").toStdString();
            if (refusalOf (nested.data(), nested.size()).isNotEmpty())
                continue;
        }
        props.setValue (value.name, value.value);
    }
    // Written by the store under its lock, never by the properties file's own timer.
    props.setNeedsToBeSaved (false);
}
} // namespace

Opened open (const juce::File& file)
{
    Opened opened;
    juce::MemoryBlock bytes;
    const bool tooLarge = file.getSize() > largestSettingsFile;
    if (! file.existsAsFile() || (! tooLarge && ! file.loadFileAsData (bytes)))
    {
        opened.props = std::make_unique<juce::PropertiesFile> (file, options());
        return opened;
    }

    const auto copy = damagedCopyOf (file).getNonexistentSibling();
    if (tooLarge || refusalOf (static_cast<const char*> (bytes.getData()), bytes.getSize()).isNotEmpty())
    {
        if (file.moveFileTo (copy))
        {
            opened.props = std::make_unique<juce::PropertiesFile> (file, options());
            opened.setAside = copy;
        }
        else
        {
            opened.props = std::make_unique<juce::PropertiesFile> (juce::File(), options());
        }
        salvageValues (bytes, *opened.props);
        return opened;
    }

    opened.props = std::make_unique<juce::PropertiesFile> (file, options());
    if (opened.props->isValidFile())
        return opened;
    if (file.copyFileTo (copy))
        opened.setAside = copy;
    salvageValues (bytes, *opened.props);
    return opened;
}

juce::MemoryBlock decodeBase64 (const juce::String& text, bool* whole)
{
    if (whole != nullptr)
        *whole = false;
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

    if (whole != nullptr)
        *whole = complete == declared;
    juce::MemoryBlock block;
    block.fromBase64Encoding (juce::String (complete) + text.substring (dot));
    return block;
}
} // namespace prefs
