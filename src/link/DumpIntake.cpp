/*
 * Recognises program dumps by their frame and passes them between threads through two queues.
 * `DumpFifo` copies into slots that already exist, while `DumpQueue` allocates and takes a lock.
 */
#include "DumpIntake.h"

bool isProgramDump (const uint8_t* data, int size)
{
    static constexpr uint8_t header[] = { 0xF0, 0x00, 0x21, 0x22, 0x4D, 0x02 };
    if (data == nullptr || (size != 176 && size != 216))
        return false;
    for (size_t i = 0; i < sizeof (header); ++i)
        if (data[i] != header[i])
            return false;
    return data[6] >= 1 && data[6] <= 3 && data[size - 1] == 0xF7;
}

bool DumpFifo::push (const uint8_t* data, int size, uint64_t order)
{
    // Checked before a slot is claimed, as a slot holds `maxDumpSize` bytes. Such a refusal is not
    // counted as lost.
    if (size <= 0 || size > maxDumpSize)
        return false;
    // The scope publishes the slot when it ends, so the reader sees it only after bytes, size and
    // order are written.
    const auto scope = fifo.write (1);
    if (scope.blockSize1 + scope.blockSize2 == 0)
    {
        dropped.fetch_add (1);
        return false;
    }
    auto& slot = slots[(size_t) (scope.blockSize1 > 0 ? scope.startIndex1 : scope.startIndex2)];
    std::memcpy (slot.bytes.data(), data, (size_t) size);
    slot.size = size;
    slot.order = order;
    return true;
}

void DumpQueue::push (const uint8_t* data, int size, uint64_t order)
{
    ReceivedDump dump { std::vector<uint8_t> (data, data + size), order };
    const juce::ScopedLock sl (lock);
    dumps.push_back (std::move (dump));
}

void DumpQueue::takeAll (std::vector<ReceivedDump>& into)
{
    std::vector<ReceivedDump> taken;
    {
        const juce::ScopedLock sl (lock);
        // Swapping keeps the lock short; the appending happens outside it.
        taken.swap (dumps);
    }
    for (auto& d : taken)
        into.push_back (std::move (d));
}
