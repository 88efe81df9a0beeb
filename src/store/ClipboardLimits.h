#pragma once

/** What the clipboards can hold, whatever a settings file or an imported file says. Each limit is what
    Korvid itself produces, with a margin, so that no text can make the store large or slow. */
namespace cliplimits
{
/** Entries of a section, always exactly this many; entries beyond them in a text are ignored. */
constexpr int entriesPerSection = 8;
/** Values of one entry: the largest group (the arpeggiator's) has 41 keys. */
constexpr int mostValues = 64;
/** Characters of an entry's name: the clipboard dialog lets 24 be typed. */
constexpr int longestName = 64;
} // namespace cliplimits

/** What clipboard JSON may be before it is handed to juce::JSON, from the settings file or an imported
    file. JUCE's reader recurses once per level of nesting, sets each member of an object by a linear
    search among those before it, and accumulates integers in 64 bits without checking; these limits keep
    all three far from harm while leaving ample room around anything Korvid writes. */
struct ClipboardLimits
{
    /** The largest clipboard JSON read, in bytes. The largest Korvid writes (14 sections of 8 entries,
        24-character names, every value of the longest groups) is about 25 KB; 1 MB is forty times that
        and is read in milliseconds. */
    static constexpr int maxJsonBytes = 1024 * 1024;
    /** Deepest nesting of arrays and objects. Korvid writes four levels. */
    static constexpr int maxJsonNesting = 64;
    /** Most members of one object. Korvid writes 14 in the root and two in each entry. */
    static constexpr int maxObjectMembers = 256;
    /** Most significant digits of an exponent: doubles end at 10^308, so more can only be damage. */
    static constexpr int maxExponentDigits = 4;
};
