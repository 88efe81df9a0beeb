#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

/** The settings file of the Library: its options, opening it without losing a damaged file, and reading
    the base64 values it holds. */
namespace prefs
{
/** Application "Korvid", suffix ".settings", per user, case-sensitive keys, XML, 3000 ms save delay. */
juce::PropertiesFile::Options options();

/** A settings file as opened, and where a damaged one was set aside. */
struct Opened
{
    std::unique_ptr<juce::PropertiesFile> props;
    juce::File setAside; // the copy kept of a damaged file; a non-existent file when none was made
};

/** Opens a settings file. When the file exists but cannot be read whole, a copy of it is kept beside it
    (so nothing stored is lost by the next save) and every value found in it is taken over, a bank's
    programs also from a value cut short. A file that JUCE's XML reader must not be given (see
    refusalOf) is moved aside unread by that reader; when it cannot be moved, the values come from no
    file and saving them fails, rather than reading it. The values taken over are not saved here. */
Opened open (const juce::File& file);

/** The copy kept of a damaged settings file, or a non-existent file when none was made. */
juce::File damagedCopyOf (const juce::File& file);

/** Decodes juce::MemoryBlock's base64 form ("size.chars"); a text whose size prefix is missing or not a
    number decodes to nothing. A text cut short gives the bytes its characters complete (never more than
    the prefix says); characters outside the alphabet are skipped, so a damaged text gives what can be
    read. `whole` tells whether the text held every byte its prefix declares. */
juce::MemoryBlock decodeBase64 (const juce::String& text, bool* whole = nullptr);
} // namespace prefs
