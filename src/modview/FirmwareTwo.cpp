/*
 * Converts parameter values between the firmware-3 and firmware-2 numberings, choosing the rule by
 * the key. Entries that firmware 2 lacks become 0 in toV2 and those after them move down; toV3
 * moves them up again.
 */
#include "FirmwareTwo.h"

namespace mmod
{
namespace
{
bool isMatrix (const juce::String& key, juce::juce_wchar last)
{
    return key.length() == 3 && key[0] == 'm' && key[2] == last;
}

bool isOperatorSource (const juce::String& key)
{
    return key == "g1s" || key == "t1a" || key == "t1b" || key == "t2a" || key == "t2b";
}

bool isKnobAssignment (const juce::String& key)
{
    return key == "knf" || key == "knq" || key == "knm" || key.startsWith ("en");
}

bool isTune (const juce::String& key)
{
    return key == "o1c" || key == "o2c" || key == "o3c";
}
} // namespace

int toV2 (const juce::String& key, int v)
{
    if (isMatrix (key, 's'))
        return v < 36 ? v : (v <= 40 ? 0 : v - 5);
    if (isOperatorSource (key))
        return v < 36 ? v : 0;
    if (isMatrix (key, 'd'))
    {
        // Entries 8 and 28 to 31 drop out, so 9 becomes 8 and 32 becomes 27; toV3 turns these back
        // into 9 and 32.
        if (v < 8)
            return v;
        if (v == 8 || (v >= 28 && v <= 31) || v >= 40)
            return 0;
        return v <= 27 ? v - 1 : v - 5;
    }
    if (isKnobAssignment (key))
        return v < 46 ? v : (v <= 47 ? 0 : v - 2);
    if (isTune (key))
        return juce::jlimit (40, 76, v);
    return v;
}

int toV3 (const juce::String& key, int v)
{
    if (isMatrix (key, 's'))
        return v < 36 ? v : v + 5;
    if (isMatrix (key, 'd'))
        return v < 8 ? v : (v <= 26 ? v + 1 : v + 5);
    if (isKnobAssignment (key))
        return v < 46 ? v : v + 2;
    if (key == "fch")
        return 0;
    return v;
}

bool missingOnV2 (const juce::String& key, int value)
{
    // A value of 0 is excluded first, since it converts to 0 without anything being lost.
    return value != 0 && toV2 (key, value) == 0;
}
} // namespace mmod
