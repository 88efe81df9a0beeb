#pragma once

#include <array>
#include <atomic>

/** Keeps the edit scan away from a part while a whole program is being put into it, so that a silent
    load is never seen half done (rows already changed but not yet marked as sent).

    The scan (3 ms tick or audio thread) never waits: it skips a part being loaded. The load (message
    thread) waits for a scan of that part already under way to finish before it changes anything. */
class PartLoadGuard final
{
public:
    static constexpr int numParts = 2;

    /** Scanner side: while alive and `allowed()`, the part is not being loaded. */
    class Scan final
    {
    public:
        Scan (PartLoadGuard& g, int part) noexcept;
        ~Scan();
        bool allowed() const noexcept { return ok; }

    private:
        std::atomic<int>& scanning;
        bool ok;
    };

    /** Loader side: from construction (after any running scan of the part has ended) to destruction,
        no scan looks at the part. */
    class Load final
    {
    public:
        Load (PartLoadGuard& g, int part) noexcept;
        ~Load();

    private:
        std::atomic<int>& loading;
    };

private:
    std::array<std::atomic<int>, numParts> loading {};
    std::array<std::atomic<int>, numParts> scanning {};
};
