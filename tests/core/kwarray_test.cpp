/*
 * Checks an array that keeps up to N elements in a built-in buffer and moves to heap blocks of
 * doubling size beyond that. A capacity of 0 means that no heap block is held. The tests follow
 * the storage as it grows, is kept, shrinks or fails to do so, and check that count and elements
 * stay right through each move. Failures are provoked by making allocations fail, and the printed
 * text and the registered error handler are compared with what is expected.
 */
#include "core/kwarray.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/support/testalloc.h"
#include "tests/support/testoutput.h"

namespace {

template <class T, int N>
void Fill(KwArray<T, N> &a, int n)
{
    // Flag 0 lets the old contents go, since each element is overwritten with its own index right
    // after.
    a.Alloc(n, 0);
    for (int i = 0; i < n; ++i) {
        a[i] = T(i);
    }
}

TEST(KwArray, NewArrayHasNoBuffer)
{
    KwArray<int, 16> a;
    EXPECT_EQ(0, a.GetN());
    EXPECT_EQ(0, a.GetCapacity());
    // An empty array gives a null pointer, although its built-in buffer exists.
    EXPECT_EQ(nullptr, a.GetArray());
}

TEST(KwArray, GrowthTable)
{
    struct Row {
        int from;  // count before (built by one Alloc)
        int to;
        int capacity;
    } rows[] = {
        {0, 16, 0}, {0, 17, 32}, {0, 33, 64}, {0, 1000, 1024}, {33, 65, 128}, {40, 5, 64},
    };
    for (const Row &r : rows) {
        KwArray<int, 16> a;
        ASSERT_EQ(KWOK, a.Alloc(r.from, 1));
        ASSERT_EQ(KWOK, a.Alloc(r.to, 1));
        EXPECT_EQ(r.to, a.GetN()) << r.from << "->" << r.to;
        EXPECT_EQ(r.capacity, a.GetCapacity()) << r.from << "->" << r.to;
    }
    KwArray<int, 1> one;
    one.Alloc(2, 0);
    EXPECT_EQ(2, one.GetCapacity());
}

TEST(KwArray, AllocKeepsElementsOnlyWithFlagOne)
{
    KwArray<std::string, 2> a;
    a.Append("x");
    a.Append("y");
    ASSERT_EQ(KWOK, a.Alloc(10, 1));
    EXPECT_EQ("x", a[0]);
    EXPECT_EQ("y", a[1]);
    KwArray<std::string, 2> b;
    b.Append("x");
    b.Append("y");
    ASSERT_EQ(KWOK, b.Alloc(10, 2));  // any flag but 1 drops the contents
    EXPECT_EQ("", b[0]);
}

TEST(KwArray, SetZeroReleasesOnlyLargeBlocks)
{
    KwArray<int, 16> small;
    Fill(small, 20);
    ASSERT_EQ(32, small.GetCapacity());
    // A block of 32, twice the built-in size, is kept for reuse; the block of 64 below is
    // released.
    EXPECT_EQ(KWOK, small.Set(0, nullptr));
    EXPECT_EQ(0, small.GetN());
    EXPECT_EQ(32, small.GetCapacity());
    EXPECT_NE(nullptr, small.GetArray());

    KwArray<int, 16> large;
    Fill(large, 40);
    ASSERT_EQ(64, large.GetCapacity());
    EXPECT_EQ(KWOK, large.Set(0, nullptr));
    EXPECT_EQ(0, large.GetN());
    EXPECT_EQ(0, large.GetCapacity());
    EXPECT_EQ(nullptr, large.GetArray());
}

TEST(KwArray, SetCopiesOrOnlyMakesRoom)
{
    const int src[] = {4, 5, 6};
    KwArray<int, 2> a;
    ASSERT_EQ(KWOK, a.Set(3, src));
    EXPECT_EQ(3, a.GetN());
    EXPECT_EQ(6, a[2]);
    KwArray<int, 2> b;
    b = a;
    EXPECT_EQ(3, b.GetN());
    EXPECT_EQ(4, b[0]);
    b = b;  // assignment to itself changes nothing
    EXPECT_EQ(3, b.GetN());
    EXPECT_EQ(6, b[2]);
    // A null source sets the count without copying, so only the count is checked here.
    ASSERT_EQ(KWOK, a.Set(5, nullptr));
    EXPECT_EQ(5, a.GetN());
}

TEST(KwArray, AppendOfOwnElementSurvivesTheMove)
{
    KwArray<std::string, 2> a;
    a.Append("first");
    a.Append("second");  // built-in buffer full
    // The argument refers to an element inside the storage that this call replaces, so its value
    // must be saved before the old storage goes. This first move is from the built-in buffer to
    // the heap, the later one from heap to heap.
    ASSERT_EQ(KWOK, a.Append(a[0]));
    a.Append(a[2]);  // heap block of 4 now full
    ASSERT_EQ(KWOK, a.Append(a[1]));
    ASSERT_EQ(5, a.GetN());
    EXPECT_EQ("first", a[2]);
    EXPECT_EQ("first", a[3]);
    EXPECT_EQ("second", a[4]);
}

TEST(KwArray, DeleteKeepsOrderAndChecksTheIndex)
{
    KwArray<int, 4> a;
    Fill(a, 3);
    EXPECT_EQ(KWERR, a.Delete(-1));
    // An index equal to the count is already outside, and a refused delete changes nothing.
    EXPECT_EQ(KWERR, a.Delete(3));
    EXPECT_EQ(3, a.GetN());
    ASSERT_EQ(KWOK, a.Delete(0));
    ASSERT_EQ(2, a.GetN());
    EXPECT_EQ(1, a[0]);
    EXPECT_EQ(2, a[1]);
}

TEST(KwArray, DeleteBySwappingMovesTheLastElement)
{
    KwArray<char, 4> a;
    a.Append('a');
    a.Append('b');
    a.Append('c');
    // The last element fills the gap, so a, b, c becomes c, b: no shifting, but the order is lost.
    ASSERT_EQ(KWOK, a.DeleteBySwapping(0));
    ASSERT_EQ(2, a.GetN());
    EXPECT_EQ('c', a[0]);
    EXPECT_EQ('b', a[1]);
    EXPECT_EQ(KWERR, a.DeleteBySwapping(2));
    // Deleting the last element has nothing to swap in and just lowers the count.
    ASSERT_EQ(KWOK, a.DeleteBySwapping(1));
    EXPECT_EQ(1, a.GetN());
}

TEST(KwArray, InsertAndSetItem)
{
    KwArray<int, 2> a;
    Fill(a, 3);
    // Insert takes positions from 0 up to the count itself, while SetItem below stops at the last
    // existing element.
    EXPECT_EQ(KWERR, a.Insert(4, 9));
    EXPECT_EQ(KWERR, a.Insert(-1, 9));
    ASSERT_EQ(KWOK, a.Insert(3, 7));  // at the count: appends
    ASSERT_EQ(KWOK, a.Insert(0, 8));
    const int want[] = {8, 0, 1, 2, 7};
    ASSERT_EQ(5, a.GetN());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(want[i], a[i]);
    }
    EXPECT_EQ(KWERR, a.SetItem(5, 1));
    EXPECT_EQ(KWOK, a.SetItem(4, 1));
    EXPECT_EQ(1, a[4]);
}

TEST(KwArray, ShrinkTable)
{
    struct Row {
        int count;
        int capacity;
        bool builtIn;
    } rows[] = {{100, 128, false}, {16, 0, true}, {600, 1024, false}, {512, 1024, false}};
    for (const Row &r : rows) {
        KwArray<int, 16> a;
        Fill(a, 1000);
        a.Alloc(r.count, 1);
        for (int i = 0; i < r.count; ++i) {
            // Fresh values are written after the count is cut, so the last one, 297 for a count of
            // 100, shows that the elements were carried over.
            a[i] = i * 3;
        }
        ASSERT_EQ(KWOK, a.Shrink());
        EXPECT_EQ(r.capacity, a.GetCapacity()) << r.count;
        EXPECT_EQ(r.builtIn, a.UsesBuiltInBuffer()) << r.count;
        ASSERT_EQ(r.count, a.GetN());
        EXPECT_EQ((r.count - 1) * 3, a[r.count - 1]);
    }
}

TEST(KwArray, CheckedAccessPrintsAndStaysInside)
{
    KwArray<int, 4> a;
    aerotest::CaptureStdout out;
    a.GetTopItem() = 5;  // a scratch element, never memory outside the array
    a.GetEndItem();
    a.Append(1);
    a.v(1);
    a.v(-1);
    // A valid index prints nothing, so the text below holds just the four bad accesses, in call
    // order.
    EXPECT_EQ(1, a.v(0));
    EXPECT_EQ(
        "KwArray::GetTopItem()\n  The array is empty.\n"
        "KwArray::GetEndItem()\n  The array is empty.\n"
        "KwArray::v()\n  Array Subscript Exceeded\n"
        "KwArray::v()\n  Array Subscript Exceeded\n",
        out.Take());
}

// Counts the notifications and keeps the last function name, so a test can tell who reported and
// how often.
class CountingHandler : public KwErrorHandler
{
public:
    int calls = 0;
    std::string last;
    void Notify(int code, const char *f) override
    {
        ++calls;
        last = f;
        EXPECT_EQ(1, code);
    }
};

TEST(KwArray, FailedGrowthLeavesTheArrayUnchanged)
{
    KwArray<int, 16> a;
    Fill(a, 20);
    int *before = a.GetArray();
    CountingHandler handler;
    KwRegisterErrorHandler(&handler);
    aerotest::CaptureStdout out;
    {
        // Allocations fail only inside this block; the strings and checks after it need memory
        // again. Each request exceeds the capacity of 32, the append needing 60, so each must try
        // to grow.
        aerotest::FailAllocations fail;
        EXPECT_EQ(KWERR, a.Alloc(100, 1));
        EXPECT_EQ(KWERR, a.Set(50, nullptr));
        const int more[40] = {};
        EXPECT_EQ(KWERR, a.Append(40, more));
    }
    // The handler is a local object, so it is unregistered before it goes out of scope.
    KwRegisterErrorHandler(nullptr);
    std::string text = out.Take();
    // Three failures give three notifications though four messages are printed: Set adds its own
    // warning but leaves the notifying to Alloc.
    EXPECT_EQ(3, handler.calls);
    EXPECT_EQ("KwArray::Alloc()", handler.last);
    EXPECT_EQ(
        "KwArray::Alloc()\n  Out of memory!!!\n"
        "KwArray::Alloc()\n  Out of memory!!!\nKwArray::Set()\n  Low Memory Warning!!\n"
        "KwArray::Alloc()\n  Out of memory!!!\n",
        text);
    EXPECT_EQ(20, a.GetN());
    EXPECT_EQ(19, a[19]);
    EXPECT_EQ(before, a.GetArray());
    EXPECT_EQ(32, a.GetCapacity());
}

TEST(KwArray, OverflowingGrowthIsRefused)
{
    KwArray<int, 16> a;
    Fill(a, 3);
    aerotest::CaptureStdout out;
    // The size is refused before memory is asked for, hence the overflow message instead of the
    // out of memory one.
    EXPECT_EQ(KWERR, a.Alloc(INT32_MAX, 1));
    EXPECT_EQ("KwArray::Alloc()\n  Integer Overflow!!!\n", out.Take());
    EXPECT_EQ(3, a.GetN());
    EXPECT_EQ(2, a[2]);
    EXPECT_TRUE(a.UsesBuiltInBuffer());
}

TEST(KwArray, FailedShrinkKeepsTheLargerBlock)
{
    KwArray<int, 2> a;
    Fill(a, 64);
    // The count drops to 20 but the block of 64 stays, so the delete below is what tries to shrink
    // it.
    a.Alloc(20, 1);
    CountingHandler handler;
    KwRegisterErrorHandler(&handler);
    {
        aerotest::FailAllocations fail;
        // The element is already gone when the shrink is tried, so the delete succeeds and the
        // array goes on in its old block.
        EXPECT_EQ(KWOK, a.Delete(0));  // the shrink inside fails quietly
    }
    KwRegisterErrorHandler(nullptr);
    EXPECT_EQ("KwArray::Shrink()", handler.last);
    EXPECT_EQ(19, a.GetN());
    EXPECT_EQ(64, a.GetCapacity());
    EXPECT_EQ(1, a[0]);
}

TEST(KwArray, IntegerHelpers)
{
    const int values[] = {3, 9, 3};
    EXPECT_EQ(KWFALSE, KwIsIncluded(0, values, 3));
    EXPECT_EQ(KWTRUE, KwIsIncluded(3, values, 9));
    EXPECT_EQ(KWFALSE, KwIsIncluded(2, values, 4));
    int index = -5;
    EXPECT_EQ(KWFALSE, KwFindIndex(index, 3, values, 4));
    // A miss leaves the caller's index alone. When a value occurs twice, the first place is given.
    EXPECT_EQ(-5, index);
    EXPECT_EQ(KWTRUE, KwFindIndex(index, 3, values, 3));
    EXPECT_EQ(0, index);
    int x = 1, y = 2;
    // The result is x after the swap.
    EXPECT_EQ(2, KwSwap(x, y));
    EXPECT_EQ(1, y);
}

}  // namespace
