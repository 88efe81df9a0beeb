#include "StateText.h"

#include "../store/WellFormedUtf8.h"

#include <cstring>

namespace
{
// The magic number of juce::AudioProcessor::copyXmlToBinary, stored little-endian.
constexpr juce::uint32 binaryXmlMagic = 0x21324356;

/** After an '&': one of the entities JUCE writes (named, or a character number closed by ';'). JUCE's
    parser steps one past an unfinished "&#x", past the end of the text when it ends there. */
bool isWrittenEntity (juce::String::CharPointerType p)
{
    for (const auto* name : { "amp;", "lt;", "gt;", "quot;", "apos;" })
        if (p.compareUpTo (juce::CharPointer_ASCII (name), (int) std::strlen (name)) == 0)
            return true;
    if (p.getAndAdvance() != '#')
        return false;
    const bool hex = *p == 'x' || *p == 'X';
    if (hex)
        ++p;
    int digits = 0;
    for (; *p != ';'; ++p, ++digits)
        if (digits >= 8
            || (hex ? juce::CharacterFunctions::getHexDigitValue (*p) < 0 : ! juce::CharacterFunctions::isDigit (*p)))
            return false;
    return digits > 0;
}

/** Counts the '<' characters as the parser reads them and refuses "<!", and "<?" after the first. */
bool markupWithinLimits (const juce::String& text)
{
    int markup = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (c == '&' && ! isWrittenEntity (p))
            return false;
        if (c != '<')
            continue;
        // "<?" only for the declaration: a processing instruction among elements, followed by text,
        // sends JUCE's XML parser round in an endless loop.
        if (++markup > StateLimits::maxMarkup || *p == '!' || (*p == '?' && markup > 1))
            return false;
    }
    return true;
}
} // namespace

juce::String stateText (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != binaryXmlMagic)
        return {};
    const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    if (length <= 0)
        return {};
    const auto size = juce::jmin (sizeInBytes - 8, length);
    if (size > StateLimits::maxTextBytes)
        return {};
    const auto* bytes = static_cast<const juce::uint8*> (data) + 8;
    if (! isWellFormedUtf8 (bytes, (size_t) size))
        return {};
    auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes), size);
    return markupWithinLimits (text) ? text : juce::String();
}
