/*
 * Checks a set of pointer-wide integer keys that are spread over slots, each slot getting a bucket
 * only while it holds keys. The tests follow keys through adding, finding and deleting, then
 * through automatic resizing in both directions. The last test makes allocations fail and checks
 * that the set keeps its earlier content.
 */
#include "core/kwkeyset.h"

#include <stdint.h>

#include <gtest/gtest.h>

#include "tests/support/testalloc.h"
#include "tests/support/testerror.h"
#include "tests/support/testoutput.h"

namespace {

TEST(KwKeySet, AddFindDelete)
{
    // With 8 slots, 3, 11 and 19 all belong to slot 3 and 4 belongs to an empty one. The misses
    // below therefore cover both a bucket without the key and a slot without a bucket.
    KwKeySet set(8);
    EXPECT_EQ(KWOK, set.AddKey(3));
    EXPECT_EQ(KWOK, set.AddKey(11));  // the same slot
    EXPECT_EQ(KWERR, set.AddKey(3));
    EXPECT_EQ(2, set.GetN());
    EXPECT_EQ(KWTRUE, set.IsIncluded(11));
    EXPECT_EQ(KWFALSE, set.IsIncluded(19));
    EXPECT_EQ(KWFALSE, set.IsIncluded(4));
    EXPECT_EQ(KWERR, set.DeleteKey(19));
    EXPECT_EQ(KWERR, set.DeleteKey(4));

    EXPECT_EQ(KWOK, set.DeleteKey(3));
    EXPECT_NE(nullptr, set.GetSlot(3));
    EXPECT_EQ(KWOK, set.DeleteKey(11));  // the slot's last key frees its bucket
    EXPECT_EQ(nullptr, set.GetSlot(3));
    EXPECT_EQ(0, set.GetN());
    EXPECT_EQ(KWFALSE, set.IsIncluded(11));
}

TEST(KwKeySet, PointerWideKeys)
{
    KwKeySet set(16);
    int objects[3];
    for (int &o : objects) {
        EXPECT_EQ(KWOK, set.AddKey((uintptr_t)&o));
    }
    for (int &o : objects) {
        EXPECT_EQ(KWTRUE, set.IsIncluded((uintptr_t)&o));
    }
    // Where uintptr_t has 32 bits, the converted shift would be 0 and both keys would be 5. With
    // 64 bits they are 5 and 0x100000005, and deleting the first must not touch the second.
    if (sizeof(uintptr_t) > 4) {
        // Keys that agree in their low 32 bits are still different keys.
        uintptr_t low = 5;
        uintptr_t high = low + (uintptr_t)(UINT64_C(1) << 32);
        EXPECT_EQ(KWOK, set.AddKey(low));
        EXPECT_EQ(KWOK, set.AddKey(high));
        EXPECT_EQ(KWOK, set.DeleteKey(low));
        EXPECT_EQ(KWTRUE, set.IsIncluded(high));
    }
}

TEST(KwKeySet, AutomaticResizingKeepsEveryKey)
{
    KwKeySet set(256);
    set.EnableAutoResizing(256, 1280);
    for (uintptr_t k = 0; k < 1024; ++k) {
        set.AddKey(k * 13);
    }
    EXPECT_EQ(256, set.GetHashSize());
    // 1024 keys are exactly four per slot at size 256; one more exceeds that and doubles the size.
    set.AddKey(1024 * 13);
    EXPECT_EQ(512, set.GetHashSize());
    for (uintptr_t k = 1025; k < 6000; ++k) {
        set.AddKey(k * 13);
    }
    // 6000 keys exceed 1024 * 4, but the next doubling to 2048 is cut to the upper limit of 1280.
    EXPECT_EQ(1280, set.GetHashSize());
    for (uintptr_t k = 0; k < 6000; ++k) {
        ASSERT_EQ(KWTRUE, set.IsIncluded(k * 13)) << k;
    }
    for (uintptr_t k = 0; k < 6000; ++k) {
        ASSERT_EQ(KWOK, set.DeleteKey(k * 13)) << k;
    }
    EXPECT_EQ(256, set.GetHashSize());
    EXPECT_EQ(0, set.GetN());
}

TEST(KwKeySet, CleanUpResizeAndLackOfMemory)
{
    // A requested size of 0 becomes 1, so there is a slot for the keys.
    KwKeySet set(0);
    EXPECT_EQ(1, set.GetHashSize());
    set.AddKey(1);
    set.AddKey(2);
    EXPECT_EQ(KWOK, set.Resize(7));
    EXPECT_EQ(7, set.GetHashSize());
    EXPECT_EQ(2, set.GetN());
    aerotest::CaptureErrors errors;
    // Results are collected here and checked after the scope, because the test framework may
    // itself need memory to report a failure.
    KWRESULT results[3];
    {
        aerotest::CaptureStdout out;
        aerotest::FailAllocations fail;
        results[0] = set.Resize(3);  // kept as it was
        // With 7 slots, 5 falls in the empty slot 5, while 8 falls in slot 1 beside key 1.
        results[1] = set.AddKey(5);  // no bucket for a new slot
        results[2] = set.AddKey(8);  // slot 1's bucket cannot grow
    }
    for (KWRESULT r : results) {
        EXPECT_EQ(KWERR, r);
    }
    EXPECT_EQ(3u, errors.calls.size());  // the resize, the new bucket, the growth
    EXPECT_EQ(7, set.GetHashSize());
    EXPECT_EQ(KWTRUE, set.IsIncluded(2));
    EXPECT_EQ(KWFALSE, set.IsIncluded(5));
    EXPECT_EQ(KWFALSE, set.IsIncluded(8));
    EXPECT_EQ(2, set.GetN());
    EXPECT_EQ(KWOK, set.CleanUp());
    EXPECT_EQ(0, set.GetN());
    EXPECT_EQ(7, set.GetHashSize());
    EXPECT_EQ(KWFALSE, set.IsIncluded(1));
    EXPECT_EQ(nullptr, set.GetSlot(1));
}

}  // namespace
