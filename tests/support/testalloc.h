#ifndef TESTALLOC_H
#define TESTALLOC_H

// Allocation hooks of the test programs, which replace the global operator
// new and delete: a counter of all allocations, and failure injection for the
// non-throwing forms that the library uses.

namespace aerotest {

long AllocationCount();  // allocations made so far by this process

// While alive, every non-throwing allocation fails.
class FailAllocations
{
public:
    FailAllocations();
    ~FailAllocations();
};

// Counts the allocations made during its lifetime.
class CountAllocations
{
public:
    CountAllocations();
    long Count() const;

private:
    long start;
};

}  // namespace aerotest

#endif
