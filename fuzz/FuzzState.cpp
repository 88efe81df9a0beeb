#include "plugin/StateText.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace
{
const char* const keys[] = { "version", "part", "channel", "mode", "in", "out", "forward", "pushOnLoad", "firmware" };

/** What restoring a state does with outside bytes before any processor member changes: the limits,
    JUCE's XML parser, and the reads of the root and part elements. */
void restore (const void* data, int size)
{
    const auto text = stateText (data, size);
    if (text.isEmpty())
        return;
    const auto root = juce::parseXML (text);
    if (root == nullptr)
        return;
    // What the limits let through never nests deeper than its markup allows.
    std::vector<std::pair<const juce::XmlElement*, int>> open { { root.get(), 1 } };
    while (! open.empty())
    {
        const auto [element, depth] = open.back();
        open.pop_back();
        if (depth > StateLimits::maxMarkup)
            __builtin_trap();
        for (auto* child : element->getChildIterator())
            open.emplace_back (child, depth + 1);
    }
    if (! root->getTagName().equalsIgnoreCase ("Korvid"))
        return;
    int sum = 0;
    for (const auto* key : keys)
        sum += root->getIntAttribute (key) + root->getStringAttribute (key).length();
    for (auto* child : root->getChildIterator())
    {
        sum += child->getStringAttribute ("name", "Init").length();
        for (int i = 0; i < child->getNumAttributes(); ++i)
            sum += child->getAttributeValue (i).getIntValue();
    }
    if (sum == 0x7fffffff)
        __builtin_trap(); // keeps the reads from being optimised away
}
} // namespace

// Any bytes, as a host hands them over and as the text inside JUCE's binary wrapper: restoring never
// crashes, never reads outside the data, and never recurses without bound.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    restore (data, (int) size);

    juce::MemoryOutputStream wrapped;
    wrapped.writeInt (0x21324356);
    wrapped.writeInt ((int) size + 1);
    wrapped.write (data, size);
    wrapped.writeByte (0);
    restore (wrapped.getData(), (int) wrapped.getDataSize());
    return 0;
}
