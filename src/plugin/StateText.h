#pragma once

#include <juce_core/juce_core.h>

/** What a plug-in state handed back by a host may be before JUCE's XML parser sees it. The parser
    recurses once per level of nesting and, in a document type, once per entity inside an entity; a
    project file is outside data, so a state beyond what Korvid writes is refused unread. */
struct StateLimits
{
    /** Largest XML text of a state, in bytes. Korvid writes about 5 KB (two parts of 176 values, two
        names, two port identifiers); 64 KB leaves room for long port identifiers and names. */
    static constexpr int maxTextBytes = 64 * 1024;
    /** Most '<' characters in the text. Korvid writes five (the declaration, "Korvid", "A", "B" and one
        closing tag). The parser needs one for every level it descends, whatever the quotes, comments
        or entities around it, so this also bounds the nesting it can reach. */
    static constexpr int maxMarkup = 64;
};

/** The XML text of a state in JUCE's binary wrapper, taken exactly as
    juce::AudioProcessor::getXmlFromBinary takes it (magic, length, UTF-8 text), or empty when the data
    is no such wrapper, or its text is larger or holds more markup than StateLimits allows, is not
    well-formed UTF-8 (complete characters in their shortest form) or holds "<!" (a document type,
    comment or CDATA section, none of which Korvid writes). */
juce::String stateText (const void* data, int sizeInBytes);
