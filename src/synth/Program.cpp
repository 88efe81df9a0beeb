/*
 * Reads and writes program values by key, clamping defaults and single writes to the row's range.
 */
#include "Program.h"

namespace mm2
{
void Program::resetToDefaults()
{
    const auto& defs = params();
    values.assign (defs.size(), 0);
    for (size_t i = 0; i < defs.size(); ++i)
        values[i] = clampTo (defs[i], defs[i].defaultValue);
    name = "Init";
}

int Program::get (const char* key, int fallback) const
{
    const auto i = indexOf (key);
    return i >= 0 && (size_t) i < values.size() ? values[(size_t) i] : fallback;
}

bool Program::set (const char* key, int value)
{
    const auto i = indexOf (key);
    if (i < 0)
        return false;
    // Brings the vector to catalogue length, with added rows at 0, so that the index below is
    // valid.
    if (values.size() != params().size())
        values.resize (params().size(), 0);
    values[(size_t) i] = clampTo (params()[(size_t) i], value);
    return true;
}

Program scratchProgram()
{
    return initialProgram();
}
} // namespace mm2
