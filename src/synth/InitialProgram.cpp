/*
 * Decodes the built-in firmware-2 dump on the first call and hands out that one const Program from
 * then on.
 */
#include "Firmware2.h"
#include "Program.h"

namespace mm2
{
const Program& initialProgram()
{
    static const Program init = [] {
        Program p;
        const auto& bytes = initProgramV2();
        const auto decoded = p.fromSysEx (bytes.data(), (int) bytes.size());
        jassertquiet (decoded);
        return p;
    }();
    return init;
}
} // namespace mm2
