#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

/** True for a message that may be a program dump: 176 or 216 bytes, the MicroMonsta 2 header,
    part byte 1 to 3, and the end-of-SysEx byte last. */
bool isProgramDump (const uint8_t* data, int size);

/** One received dump and its place in the order of arrival over both intakes. */
struct ReceivedDump
{
    std::vector<uint8_t> bytes;
    uint64_t order = 0;
};

/** Program dumps on their way from the USB input thread to the message thread. That thread may wait
    and allocate, so the queue grows as far as a fast sender needs: nothing is lost. */
class DumpQueue final
{
public:
    void push (const uint8_t* data, int size, uint64_t order);
    /** Appends every queued dump to `into`, oldest first, and empties the queue. */
    void takeAll (std::vector<ReceivedDump>& into);

private:
    juce::CriticalSection lock;
    std::vector<ReceivedDump> dumps;
};

/** Program dumps on their way from the audio thread to the message thread. The producer never
    waits and never allocates; a dump is lost only when the queue is full, and the loss is counted. */
class DumpFifo final
{
public:
    static constexpr int maxDumps = 32;
    static constexpr int maxDumpSize = 216;

    /** Producer side. `order` stamps the arrival so that several queues can be merged. */
    bool push (const uint8_t* data, int size, uint64_t order);

    /** Consumer side: hands every queued dump to `use (data, size, order)`, oldest first. */
    template <typename Use>
    void popAll (Use&& use)
    {
        const auto scope = fifo.read (fifo.getNumReady());
        for (auto i = scope.startIndex1; i < scope.startIndex1 + scope.blockSize1; ++i)
            use (slots[(size_t) i].bytes.data(), slots[(size_t) i].size, slots[(size_t) i].order);
        for (auto i = scope.startIndex2; i < scope.startIndex2 + scope.blockSize2; ++i)
            use (slots[(size_t) i].bytes.data(), slots[(size_t) i].size, slots[(size_t) i].order);
    }

    int lost() const { return dropped.load(); }

private:
    struct Slot
    {
        std::array<uint8_t, maxDumpSize> bytes {};
        int size = 0;
        uint64_t order = 0;
    };

    // One slot more than the dumps it holds: the ring keeps one free to tell full from empty.
    juce::AbstractFifo fifo { maxDumps + 1 };
    std::array<Slot, maxDumps + 1> slots {};
    std::atomic<int> dropped { 0 };
};
