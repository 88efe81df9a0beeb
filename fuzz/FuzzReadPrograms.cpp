#include "library/Library.h"

#include <cstddef>
#include <cstdint>

// Any bytes: every program found must be a whole firmware-3 dump, and nothing may read out of bounds.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    std::vector<Library::BankProgram> programs;
    const int found = Library::readPrograms (data, (unsigned long) size, programs);
    if (found != (int) programs.size() || (size_t) found > size / 176)
        __builtin_trap();
    for (const auto& p : programs)
        if (p.data[0] != 0xF0 || p.data[215] != 0xF7 || p.data[6] < 1 || p.data[6] > 3 || p.selected != 0)
            __builtin_trap();
    return 0;
}
