// Feeds arbitrary bytes to the program dump decoder. The first input byte chooses how the rest is
// shaped: passed as they are, or cut and padded to one of the two dump lengths with or without a valid
// frame, so that most runs reach the value decoding. Any crash, sanitizer report or broken invariant
// (a refused message that changed the program, a value out of range) aborts.

#include "synth/Catalogue.h"
#include "synth/DumpLayout.h"
#include "synth/Program.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
void check (bool condition)
{
    if (! condition)
        std::abort();
}

mm2::Program marker()
{
    auto p = mm2::scratchProgram();
    p.name = "Marker";
    p.set ("fcv", 2);
    return p;
}

void checkInRange (const mm2::Program& p)
{
    const auto& defs = mm2::params();
    check (p.values.size() == defs.size());
    for (size_t i = 0; i < defs.size(); ++i)
        check (p.values[i] >= mm2::lowOf (defs[i]) && p.values[i] <= mm2::highOf (defs[i]));
    check (p.name.length() <= 8);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const auto shape = data[0];
    std::vector<uint8_t> message (data + 1, data + size);

    if ((shape & 3) != 0)
    {
        message.resize ((shape & 3) == 1 ? 176 : 216, 0);
        if ((shape & 4) != 0)
        {
            const uint8_t frame[] = { 0xF0, 0x00, 0x21, 0x22, 0x4D, 0x02 };
            std::copy (std::begin (frame), std::end (frame), message.begin());
            message[6] = (uint8_t) (1 + (shape >> 4) % 3);
            message.back() = 0xF7;
        }
    }

    const auto before = marker();
    auto p = before;
    const auto accepted = p.fromSysEx (message.data(), (int) message.size());
    if (! accepted)
    {
        check (p.name == before.name && p.values == before.values);
        return 0;
    }
    checkInRange (p);
    if (message.size() == 216)
        check (p.get ("fcv") == 2);

    // What the decoder accepted encodes to clean 7-bit dumps that decode again.
    const auto v3 = p.toSysEx (-1);
    const auto v2 = p.toSysExV2 (0);
    for (size_t k = 1; k + 1 < v3.size(); ++k)
        check (v3[k] < 0x80);
    for (size_t k = 1; k + 1 < v2.size(); ++k)
        check (v2[k] < 0x80);

    auto again = p;
    int limited = -1;
    check (again.fromSysEx (v3.data(), (int) v3.size(), limited));
    check (again.values == p.values);
    check (limited == 0); // nothing of a program in range needs limiting
    check (again.fromSysEx (v2.data(), (int) v2.size()));
    checkInRange (again);

    // A firmware-2 dump converted to firmware 3 decodes to what the dump itself decodes to.
    if (message.size() == 176)
    {
        const auto converted = mm2::dumpInLayout (message.data(), (int) message.size(), 3);
        check (converted.size() == 216 && converted.front() == 0xF0 && converted.back() == 0xF7);
        auto viaV3 = mm2::scratchProgram();
        check (viaV3.fromSysEx (converted.data(), (int) converted.size()));
        check (viaV3.name == p.name);
        for (size_t i = 0; i < mm2::params().size(); ++i)
            check (mm2::params()[i].pos < 0 || viaV3.values[i] == p.values[i]);
    }
    return 0;
}
