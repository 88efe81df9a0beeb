#include "store/Library.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

// Any bytes: every program found must be a whole dump kept byte for byte from the input, in either
// layout, and converting it to the other layout must give a whole dump too; nothing may read out of bounds.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    std::vector<Library::BankProgram> programs;
    const int found = Library::readPrograms (data, (unsigned long) size, programs);
    if (found != (int) programs.size() || (size_t) found > size / 176)
        __builtin_trap();
    for (const auto& p : programs)
    {
        const auto* b = p.bytes();
        const int n = p.size();
        if ((n != 216 && n != 176) || b[0] != 0xF0 || b[n - 1] != 0xF7 || b[6] < 1 || b[6] > 3 || p.selected != 0)
            __builtin_trap();
        if (std::search (data, data + size, b, b + n) == data + size)
            __builtin_trap();
        for (int firmware : { 2, 3 })
        {
            const auto d = p.dumpFor (firmware);
            if (d.size() != (firmware == 2 ? 176u : 216u) || d.front() != 0xF0 || d.back() != 0xF7)
                __builtin_trap();
        }
    }
    return 0;
}
