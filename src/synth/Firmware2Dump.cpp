#include "Dump.h"
#include "Firmware2.h"
#include "Firmware2Rules.h"
#include "Program.h"

#include <algorithm>
#include <array>

namespace mm2
{
namespace
{
struct Slot
{
    size_t source, destination, amount;
};

constexpr int driveDestination = 16;
constexpr int zeroAmount = 128;

const std::array<Slot, 10>& slotsV2()
{
    static const std::array<Slot, 10> slots = [] {
        std::array<Slot, 10> s {};
        const char* const names[] = { "m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "m9", "m0" };
        for (size_t k = 0; k < s.size(); ++k)
        {
            const juce::String n (names[k]);
            s[k] = { (size_t) indexOf ((n + "s").toRawUTF8()), (size_t) indexOf ((n + "d").toRawUTF8()),
                     (size_t) indexOf ((n + "a").toRawUTF8()) };
        }
        return s;
    }();
    return slots;
}

/** A firmware-2 synthesizer applies drive modulation from the matrix even at drive 0, firmware 3 only
    above 0: such a program keeps its sound with drive at 1. */
void keepDriveModulationAudible (Program& p)
{
    static const auto drv = (size_t) indexOf ("drv");
    if (p.values[drv] != 0)
        return;
    for (const auto& slot : slotsV2())
        if (p.values[slot.destination] == driveDestination && p.values[slot.source] != 0
            && p.values[slot.amount] != zeroAmount)
        {
            p.values[drv] = 1;
            return;
        }
}
/** The catalogue defaults, clamped, made once so that a decode copies them instead of rebuilding them. */
const std::vector<int>& defaultValues()
{
    static const std::vector<int> values = [] {
        Program p;
        p.resetToDefaults();
        return p.values;
    }();
    return values;
}
} // namespace

bool decodeV2 (Program& p, const unsigned char* data, int* limited)
{
    if (! dump::hasFrame (data, dump::sizeV2))
        return false;

    // Reset to defaults: rows firmware 2 lacks keep them, the firmware-3 filter character among them is 0.
    p.values = defaultValues();
    p.name = dump::readName (data);

    int outside = 0;
    for (const auto& link : v2Links())
    {
        const auto converted = v2ToV3 (link.rule, dump::readValue (data, link.v2->pos, link.v2->wide));
        p.values[link.index] = std::clamp (converted, link.low3, link.high3);
        outside += p.values[link.index] != converted ? 1 : 0;
    }
    if (limited != nullptr)
        *limited = outside;
    keepDriveModulationAudible (p);
    return true;
}

std::vector<uint8_t> Program::toSysExV2 (int part) const
{
    std::vector<uint8_t> out ((size_t) dump::sizeV2, 0);
    dump::writeFrame (out.data(), dump::sizeV2, part, dump::layoutV2);
    dump::writeName (out.data(), name);

    for (const auto& link : v2Links())
        if (link.index < values.size())
            dump::writeValue (out.data(), link.v2->pos, link.v2->wide,
                              std::clamp (v3ToV2 (link.rule, values[link.index]), link.low2, link.high2));
    return out;
}
} // namespace mm2
