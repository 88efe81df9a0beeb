#pragma once

/** Counts heap allocations and frees made on the calling thread while a scope is alive. */
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();
    long count() const;
    long frees() const;

private:
    long start, startFrees;
};
