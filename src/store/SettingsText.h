#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <vector>

/** The settings file as text, read without JUCE's XML reader: a check that tells whether that reader
    may be given the file, and a salvage pass for a file it cannot read whole. Both run in one pass
    over the bytes, whatever the file holds. */
namespace prefs
{
/** About 70,000 programs in each of the three banks; a larger file was not written by Korvid. */
constexpr juce::int64 largestSettingsFile = juce::int64 { 64 } * 1024 * 1024;
/** Korvid writes two levels (the file and its values) and a value that looks like XML adds its own. */
constexpr int deepestSettingsNesting = 32;
/** Korvid writes about twenty values; each is one element. */
constexpr int mostSettingsElements = 1024;
/** JUCE's reader copies an attribute's text again for each character entity in it; this bounds the
    bytes so copied (old files hold the clipboards as one attribute with a few thousand entities). */
constexpr juce::int64 mostAttributeCopying = (juce::int64) 1 << 29;

/** Why JUCE's XML reader must not be given these bytes (it would recurse too deep, take too long or
    read beyond them), or an empty text when it reads them safely in bounded time. Anything that file
    writer never produces (declarations, comments, entities other than the standard ones) is refused. */
juce::String refusalOf (const char* text, size_t size);

/** One <VALUE name=".." val=".."> element found in a damaged file. */
struct Salvaged
{
    juce::String name, value;
    bool whole = true; // false: the text ended inside the value
};

/** Every value element with a name and a value, in file order, entities decoded; an element cut short
    by the end of the text is returned with `whole` false. At most `mostSettingsElements` values. */
std::vector<Salvaged> salvage (const char* text, size_t size);
} // namespace prefs
