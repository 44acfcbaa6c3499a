/*
 * Replaces the global new and delete operators with malloc and free, counting the allocations and
 * failing the non-throwing ones on request. The throwing and non-throwing forms share one counter,
 * which CountAllocations reads at its start and again in Count.
 */
#include "tests/support/testalloc.h"

#include <stdlib.h>

#include <atomic>
#include <new>

namespace {
// Both are constant-initialised, so they are ready for allocations made by static constructors in
// other files.
std::atomic<long> allocations{0};
std::atomic<int> failNothrow{0};

void *Allocate(size_t n)
{
    ++allocations;
    // malloc(0) may return null, which would look like a failure, so an empty request takes one
    // byte.
    return malloc(n == 0 ? 1 : n);
}

void *AllocateOrThrow(size_t n)
{
    void *p = Allocate(n);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return p;
}

void *AllocateNothrow(size_t n)
{
    if (failNothrow.load() > 0) {
        // A refused attempt counts as an allocation too.
        ++allocations;
        return nullptr;
    }
    return Allocate(n);
}
}  // namespace

namespace aerotest {
long AllocationCount()
{
    return allocations.load();
}

FailAllocations::FailAllocations()
{
    // A count instead of a flag lets these objects nest: failures end when the last one goes.
    ++failNothrow;
}

FailAllocations::~FailAllocations()
{
    --failNothrow;
}

CountAllocations::CountAllocations() : start(allocations.load())
{
}

long CountAllocations::Count() const
{
    return allocations.load() - start;
}
}  // namespace aerotest

void *operator new(size_t n)
{
    return AllocateOrThrow(n);
}
void *operator new[](size_t n)
{
    return AllocateOrThrow(n);
}
void *operator new(size_t n, const std::nothrow_t &) noexcept
{
    return AllocateNothrow(n);
}
void *operator new[](size_t n, const std::nothrow_t &) noexcept
{
    return AllocateNothrow(n);
}
void operator delete(void *p) noexcept
{
    free(p);
}
void operator delete[](void *p) noexcept
{
    free(p);
}
void operator delete(void *p, size_t) noexcept
{
    free(p);
}
void operator delete[](void *p, size_t) noexcept
{
    free(p);
}
void operator delete(void *p, const std::nothrow_t &) noexcept
{
    free(p);
}
void operator delete[](void *p, const std::nothrow_t &) noexcept
{
    free(p);
}
