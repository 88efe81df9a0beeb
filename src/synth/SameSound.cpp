/*
 * Reduces dumps and program records to a comparable Sound and finds the duplicates among many
 * dumps. Both layouts end in one buffer: 216 bytes in the firmware-3 layout, then the bytes that
 * only firmware 2 has. Identity bytes are cleared after the copy, so that name, category and part
 * do not count. duplicateGroups sorts by hash, but equality is decided on the bytes.
 */
#include "SameSound.h"

#include "DumpLayout.h"
#include "Dump.h"
#include "ProgramTextLayout.h"

#include <algorithm>
#include <cstring>

namespace mm2
{
namespace
{
constexpr int categoryByte = 16;
// First byte behind the 216 of the firmware-3 dump; the offsets below it are firmware-3 positions.
constexpr int v2ResponseSlot = 216;
constexpr uint8_t responseOfV3 = 3; // what a firmware-3 dump becomes in firmware 2: "Mean", from the initial program

void clearIdentity (uint8_t* b)
{
    b[dump::partByte] = 0;
    b[dump::layoutByte] = 0;
    std::fill (b + dump::nameStart, b + dump::nameStart + dump::nameLength, (uint8_t) 0);
    b[categoryByte] = 0;
}

/** The firmware-2 dump's bytes that the firmware-3 layout has no place for: the filter response, then
    the unused bytes. */
std::vector<int> v2OnlyBytes()
{
    // The order here fixes the order from v2ResponseSlot on, with the response first. Sound has
    // room for four entries.
    const auto& v2 = textLayout (2);
    std::vector<int> bytes { v2.pos[(size_t) indexOf ("fcv")] };
    for (auto b : v2.freeBytes)
        if (b != dump::layoutByte)
            bytes.push_back (b);
    return bytes;
}
} // namespace

uint64_t Sound::hash() const
{
    // The multiplication wraps modulo 2^64 by design. `valid` is not mixed in, so callers must
    // check it themselves.
    uint64_t h = 1469598103934665603ull;
    for (auto b : bytes)
        h = (h ^ b) * 1099511628211ull;
    return h;
}

Sound soundOf (const unsigned char* data, int size)
{
    Sound s;
    if ((size != dump::sizeV3 && size != dump::sizeV2) || ! dump::hasFrame (data, size))
        return s;
    static const auto v2Only = v2OnlyBytes();
    if (size == dump::sizeV3)
    {
        std::memcpy (s.bytes.data(), data, (size_t) size);
        // The three bytes after this one keep the zeros they were initialised with.
        s.bytes[v2ResponseSlot] = responseOfV3;
    }
    else
    {
        const auto v3 = dumpInLayout (data, size, 3);
        if (v3.size() != (size_t) dump::sizeV3)
            return s;
        std::memcpy (s.bytes.data(), v3.data(), v3.size());
        // Read from the original data, since the converted dump has no place for these bytes.
        for (size_t k = 0; k < v2Only.size(); ++k)
            s.bytes[(size_t) v2ResponseSlot + k] = data[v2Only[k]];
    }
    clearIdentity (s.bytes.data());
    s.valid = true;
    return s;
}

Sound soundOf (const Program& program)
{
    const auto d = program.toSysEx (-1);
    auto s = soundOf (d.data(), (int) d.size());
    static const auto fcv = (size_t) indexOf ("fcv");
    // toSysEx gives a firmware-3 dump, for which the response was set to the fixed 3; the record's
    // own value replaces it here.
    if (fcv < program.values.size())
        s.bytes[v2ResponseSlot] = (uint8_t) program.values[fcv];
    return s;
}

std::vector<std::vector<int>> duplicateGroups (const std::vector<DumpRef>& dumps)
{
    std::vector<Sound> sounds;
    sounds.reserve (dumps.size());
    std::vector<std::pair<uint64_t, int>> order;
    order.reserve (dumps.size());
    for (size_t k = 0; k < dumps.size(); ++k)
    {
        // Invalid sounds are stored too, so that an index into `sounds` is also an index into
        // `dumps`.
        sounds.push_back (soundOf (dumps[k].data, dumps[k].size));
        if (sounds.back().valid)
            order.emplace_back (sounds.back().hash(), (int) k);
    }
    // Equal sounds end up next to each other; within a hash, by bytes and then by index.
    std::sort (order.begin(), order.end(), [&sounds] (const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        // Without the byte comparison, two different sounds with one hash could alternate and
        // split a group.
        const auto c =
            std::memcmp (sounds[(size_t) a.second].bytes.data(), sounds[(size_t) b.second].bytes.data(), Sound::size);
        return c != 0 ? c < 0 : a.second < b.second;
    });

    std::vector<std::vector<int>> groups;
    for (size_t k = 0; k < order.size();)
    {
        auto end = k + 1;
        while (end < order.size() && order[end].first == order[k].first
               && sounds[(size_t) order[end].second] == sounds[(size_t) order[k].second])
            ++end;
        if (end - k > 1)
        {
            std::vector<int> group;
            for (auto j = k; j < end; ++j)
                group.push_back (order[j].second);
            groups.push_back (std::move (group));
        }
        k = end;
    }
    // Indices ascend within a group, so front() is its smallest: sounds A, B, A, B give {0, 2},
    // {1, 3}.
    std::sort (groups.begin(), groups.end(), [] (const auto& a, const auto& b) { return a.front() < b.front(); });
    return groups;
}
} // namespace mm2
