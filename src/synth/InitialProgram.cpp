#include "Program.h"

namespace mm2
{
const Program& initialProgram()
{
    // The synthesizer's INIT sound: the catalogue defaults with the rows it sets differently.
    static const Program init = []
    {
        Program p;
        p.resetToDefaults();
        p.name = "INIT";
        const struct { const char* key; int value; } differences[] = {
            { "mix", 67 }, { "o2f", 59 }, { "o3a", 10 }, { "o3c", 52 }, { "e2a", 42 },
            { "e2d", 64 }, { "e2s", 32 }, { "e2r", 32 }, { "e3a", 42 }, { "e3d", 64 },
            { "e3s", 32 }, { "e3r", 32 }, { "l1m", 3 },  { "l1s", 64 }, { "m1s", 21 },
            { "m1d", 1 },  { "m1a", 136 }, { "xdf", 48 }, { "xrt", 42 }, { "xrm", 42 },
            { "xdt", 84 }, { "asp", 7 },  { "fty", 3 },  { "xdm", 3 },  { "fcv", 3 },
        };
        for (const auto& d : differences)
            p.set (d.key, d.value);
        return p;
    }();
    return init;
}
} // namespace mm2
