#include "store/Library.h"

#include <cstddef>
#include <cstdint>

namespace
{
Library& library()
{
    static const auto folder =
        juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("korvid-fuzz", "", false);
    static Library store (folder.getChildFile ("Korvid.settings"));
    return store;
}
} // namespace

// Any text: loading never crashes, keeps eight entries in each of the fourteen sections, and whatever
// was loaded writes out as JSON that loads again to the same clipboards.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& store = library();
    store.resetClipboards (false);
    store.loadClipboards (juce::String::fromUTF8 ((const char*) data, (int) size));
    if (store.clipboards.size() != 14)
        __builtin_trap();
    for (const auto& section : store.clipboards)
        if (section.second.size() != 8)
            __builtin_trap();

    const auto json = store.clipboardsJson();
    store.resetClipboards (false);
    if (! store.loadClipboards (json) || store.clipboardsJson() != json)
        __builtin_trap();
    return 0;
}
