/*
 * Checks two owners of temporary arrays. KwOneMemoryBlock hands out a single block in its
 * lifetime, from inside itself when the request is small and from the heap otherwise;
 * KwTemporaryObject hands out one array at a time and can be used again after ReleaseArray. A
 * refused request returns null and leaves a notice, which the tests catch with capture objects.
 */
#include "core/kwmemblock.h"

#include <gtest/gtest.h>

#include "tests/support/testalloc.h"
#include "tests/support/testerrorsink.h"
#include "tests/support/testerror.h"
#include "tests/support/testoutput.h"

namespace {

// Tells built-in storage from heap storage: a block that starts within the object's own sizeof(B)
// bytes cannot have come from the heap separately.
template <class B>
bool Inside(const B &object, const void *p)
{
    const char *begin = reinterpret_cast<const char *>(&object);
    const char *q = static_cast<const char *>(p);
    return q >= begin && q < begin + sizeof(B);
}

TEST(KwOneMemoryBlock, BuiltInUpToNThenHeap)
{
    // The limit is inclusive: 8 doubles fit inside the object and 9 go to the heap. Counts of 0
    // and -1 still give a non-null pointer, to which the loop below writes nothing.
    struct Row {
        int n;
        bool builtIn;
    } rows[] = {{-1, true}, {0, true}, {8, true}, {9, false}, {1000, false}};
    for (const Row &r : rows) {
        KwOneMemoryBlock<double, 8> block;
        double *p = block.GetMemoryBlock(r.n);
        ASSERT_NE(nullptr, p) << r.n;
        EXPECT_EQ(r.builtIn, Inside(block, p)) << r.n;
        for (int i = 0; i < r.n; ++i) {
            p[i] = i;  // the whole block is writable; the heap one is freed by the destructor
        }
    }
}

TEST(KwOneMemoryBlock, SecondRequestIsRefusedAndTheFirstStays)
{
    KwOneMemoryBlock<int, 4> block;
    int *first = block.GetMemoryBlock(10);
    ASSERT_NE(nullptr, first);
    // This mark in the last element shows later that the refused request neither freed nor
    // replaced the first block.
    first[9] = 7;
    aerotest::CaptureStdout out;
    EXPECT_EQ(nullptr, block.GetMemoryBlock(2));
    EXPECT_EQ(
        "KwOneMemoryBlock::GetMemoryBlock\n"
        "  Attempted doubely get memory block from one KwOneMemoryBlock\n",
        out.Take());
    EXPECT_EQ(7, first[9]);
}

TEST(KwOneMemoryBlock, HeapFailureNotifiesAndLeavesTheObjectFresh)
{
    KwOneMemoryBlock<int, 4> block;
    aerotest::CaptureErrors errors;
    {
        // Allocations fail as long as this object lives, so the braces end the failure before the
        // last request, which must succeed.
        aerotest::FailAllocations fail;
        EXPECT_EQ(nullptr, block.GetMemoryBlock(5));
    }
    ASSERT_EQ(1u, errors.calls.size());
    EXPECT_EQ(1, errors.calls[0].code);
    EXPECT_EQ("KwOneMemoryBlock::GetMemoryBlock()", errors.calls[0].function);
    EXPECT_NE(nullptr, block.GetMemoryBlock(5));  // a failed request hands nothing out
}

TEST(KwTemporaryObject, OneArrayAtATime)
{
    KwTemporaryObject<int> temp;
    int *a = temp.GetArray(3);
    ASSERT_NE(nullptr, a);
    a[2] = 1;
    aerotest::CaptureErrorPrints out;
    EXPECT_EQ(nullptr, temp.GetArray(3));
    EXPECT_EQ("KwTemporaryObject::GetArray()\n  This instance is already used.\n", out.Take());
    EXPECT_EQ(KWOK, temp.ReleaseArray());
    EXPECT_EQ(KWOK, temp.ReleaseArray());  // releasing nothing is harmless
    EXPECT_NE(nullptr, temp.GetArray(5));
}

TEST(KwTemporaryObject, RefusesWhatCannotBeAllocated)
{
    KwTemporaryObject<int> temp;
    aerotest::CaptureErrorPrints out;
    // A negative count is refused with the same message as a failed allocation. Neither refusal
    // marks the object as used, so the request for 4 at the end succeeds without a ReleaseArray.
    EXPECT_EQ(nullptr, temp.GetArray(-1));
    {
        aerotest::FailAllocations fail;
        EXPECT_EQ(nullptr, temp.GetArray(4));
    }
    EXPECT_EQ(
        "KwTemporaryObject::GetArray()\n  Cannot allocate memory block.\n"
        "KwTemporaryObject::GetArray()\n  Cannot allocate memory block.\n",
        out.Take());
    EXPECT_NE(nullptr, temp.GetArray(4));
}

}  // namespace
