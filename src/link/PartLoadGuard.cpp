#include "PartLoadGuard.h"

#include <thread>

// Both sides announce themselves before looking at the other (sequentially consistent), so at least
// one of them sees the other: either the scan skips the part or the load waits for the scan.

PartLoadGuard::Scan::Scan (PartLoadGuard& g, int part) noexcept : scanning (g.scanning[(size_t) part])
{
    scanning.fetch_add (1);
    ok = g.loading[(size_t) part].load() == 0;
}

PartLoadGuard::Scan::~Scan()
{
    scanning.fetch_sub (1);
}

PartLoadGuard::Load::Load (PartLoadGuard& g, int part) noexcept : loading (g.loading[(size_t) part])
{
    loading.fetch_add (1);
    auto& scans = g.scanning[(size_t) part];
    while (scans.load() != 0) // a scan of one part is a few microseconds
        std::this_thread::yield();
}

PartLoadGuard::Load::~Load()
{
    loading.fetch_sub (1);
}
