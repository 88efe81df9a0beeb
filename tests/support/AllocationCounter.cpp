/*
 * Counts heap use per thread by replacing the global operator new and delete, or through allocator
 * hooks in a sanitizer build. The totals only grow; each counter notes them when constructed and
 * reports the difference, so scopes can nest.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
thread_local long allocations = 0;
thread_local long releases = 0;
} // namespace

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// Under a sanitizer every malloc and operator new reaches the sanitizer's allocator: hook it.
extern "C" void __sanitizer_install_malloc_and_free_hooks (void (*) (const volatile void*, size_t),
                                                           void (*) (const volatile void*));
namespace
{
void onMalloc (const volatile void*, size_t)
{
    ++allocations;
}
void onFree (const volatile void* p)
{
    if (p != nullptr)
        ++releases;
}
const bool installed = (__sanitizer_install_malloc_and_free_hooks (onMalloc, onFree), true);
} // namespace
#else
// The default array forms forward here and are counted too; direct malloc calls are not.
void* operator new (size_t size)
{
    ++allocations;
    // malloc may return null for zero bytes, which operator new must not, so zero asks for one.
    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete (void* p) noexcept
{
    if (p != nullptr)
        ++releases;
    std::free (p);
}
void operator delete (void* p, size_t) noexcept
{
    if (p != nullptr)
        ++releases;
    std::free (p);
}
#endif

AllocationCounter::AllocationCounter() : start (allocations), startFrees (releases)
{}
AllocationCounter::~AllocationCounter() = default;
long AllocationCounter::count() const
{
    return allocations - start;
}
long AllocationCounter::frees() const
{
    return releases - startFrees;
}
