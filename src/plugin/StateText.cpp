#include "StateText.h"

namespace
{
// The magic number of juce::AudioProcessor::copyXmlToBinary, stored little-endian.
constexpr juce::uint32 binaryXmlMagic = 0x21324356;

/** True when every byte of 0x80 and above belongs to a complete multi-byte character: a lead byte
    0xC0-0xF7 followed by exactly as many continuation bytes as it announces. JUCE's UTF-8 reader steps
    over the bytes a lead byte announces without looking at them, so a character cut short would let
    the XML parser step over a '<' or the terminating zero. */
bool isWellFormedUtf8 (const juce::uint8* bytes, int size)
{
    for (int i = 0; i < size && bytes[i] != 0;)
    {
        const auto lead = bytes[i++];
        if (lead < 0x80)
            continue;
        const int extra = lead >= 0xF8 ? -1 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
        if (extra < 0)
            return false;
        for (int k = 0; k < extra; ++k, ++i)
            if (i >= size || (bytes[i] & 0xC0) != 0x80)
                return false;
    }
    return true;
}

/** Counts the '<' characters as the parser reads them and refuses "<!". */
bool markupWithinLimits (const juce::String& text)
{
    int markup = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        if (p.getAndAdvance() != '<')
            continue;
        if (++markup > StateLimits::maxMarkup || *p == '!')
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
    if (! isWellFormedUtf8 (bytes, size))
        return {};
    auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes), size);
    return markupWithinLimits (text) ? text : juce::String();
}
