#include "DisplayText.h"

#include <cstring>

namespace mm2
{
juce::String displayText (const Def& d, int value)
{
    if (d.values != nullptr)
    {
        if (value < 0 || value >= (int) d.values->size() || (*d.values)[(size_t) value] == nullptr)
            return {};
        return (*d.values)[(size_t) value];
    }
    // The synthesizer's screen shows a drive of 0 as switched off.
    if (std::strcmp (d.key, "drv") == 0 && value == 0)
        return "Off";
    return juce::String (value - d.offset);
}
} // namespace mm2
