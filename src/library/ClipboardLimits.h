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
