#pragma once

#include <juce_core/juce_core.h>

#include <cstring>

/** The byte tests the settings-file checks share: what JUCE's XML reader takes as space, a name, the end
    of the text, and the entities it knows. */
namespace prefs::bytes
{
using Byte = unsigned char;

inline bool isSpace (Byte c)
{
    return c == ' ' || (c >= 9 && c <= 13);
}

/** The ASCII characters JUCE's reader takes as part of a tag or attribute name. */
inline bool isNameChar (Byte c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
        || c == ':' || c == '.';
}

inline bool startsWithNoCase (const Byte* p, const Byte* end, const char* word)
{
    for (; *word != 0; ++p, ++word)
        if (p >= end || juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) *p) != (juce::juce_wchar) *word)
            return false;
    return true;
}

/** JUCE's reader takes text up to the first zero byte. */
inline const Byte* endOf (const Byte* text, size_t size)
{
    if (text == nullptr || size == 0)
        return text;
    const auto* zero = static_cast<const Byte*> (std::memchr (text, 0, size));
    return zero != nullptr ? zero : text + size;
}

inline const char* const namedEntities[] = { "amp;", "quot;", "apos;", "lt;", "gt;" };
inline constexpr char namedCharacters[] = { '&', '"', '\'', '<', '>' };
} // namespace prefs::bytes
