/*
 * Checks a hash table that maps unsigned keys to values, allows several pairs under one key, and
 * keeps the pairs of a bucket in key order. A key's bucket is its remainder by the table size, and
 * the tests choose keys that collide on purpose. They cover lookup, deletion by key and value,
 * resizing by hand and by load, enumeration, and failing allocation. In that last case a table
 * must stay usable, since a bucket holds its first pair without the heap.
 */
#include "core/kwhash.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/testalloc.h"
#include "tests/support/testerror.h"
#include "tests/support/testoutput.h"

namespace {

typedef KwHashTable<int> Table;

// The values of the pairs with the key, sorted.
std::vector<int> ValuesOf(const Table &t, unsigned key)
{
    std::vector<int> values;
    int index;
    // FindEntry gives the whole bucket, or null if there is nothing to find, so the loop below
    // tests the pointer and then filters out other keys that share the bucket.
    const Table::Bucket *b = t.FindEntry(index, key);
    for (int i = 0; b != nullptr && i < b->GetN(); ++i) {
        if ((*b)[i].key == key) {
            values.push_back((*b)[i].value);
        }
    }
    // Sorting keeps the callers independent of the order among pairs with equal keys.
    std::sort(values.begin(), values.end());
    return values;
}

std::vector<unsigned> BucketKeys(const Table &t, unsigned key)
{
    std::vector<unsigned> keys;
    int index;
    const Table::Bucket *b = t.FindEntry(index, key);
    for (int i = 0; b != nullptr && i < b->GetN(); ++i) {
        keys.push_back((*b)[i].key);
    }
    return keys;
}

TEST(KwHashTable, EmptyTableFindsNothing)
{
    Table t(8);
    // A value that is no valid index, to show that a failed search still sets it to 0.
    // FindElement, in contrast, leaves its output alone on failure.
    int index = -5;
    EXPECT_EQ(nullptr, t.FindEntry(index, 3));
    EXPECT_EQ(0, index);
    int value = 42;
    EXPECT_EQ(KWERR, t.FindElement(value, 3));
    EXPECT_EQ(42, value);
    EXPECT_EQ(KWFALSE, t.IsIncluded(3));
    KwHashTable<const char *> pointers(8);
    EXPECT_EQ(nullptr, pointers.FindEntry(3u));
    KwHashPosition pos = {5, 5};
    EXPECT_EQ(KWERR, t.FindFirstPosition(pos));
    EXPECT_EQ(0, pos.bucket);
    EXPECT_EQ(0, pos.index);
}

TEST(KwHashTable, KeysOfOneBucketStayInOrder)
{
    Table t(128);
    // With 128 buckets, 130 - 128 and 258 - 256 both leave 2. 0xFFFFFF82 must sort last, which
    // holds only if keys are compared as unsigned; as a signed number it would be negative and
    // come first.
    const unsigned keys[] = {130, 2, 258, 0xFFFFFF82u, 2};  // all in bucket 2
    for (unsigned k : keys) {
        EXPECT_EQ(KWOK, t.AddElement(k, (int)k + 1));
    }
    EXPECT_EQ((std::vector<unsigned>{2, 2, 130, 258, 0xFFFFFF82u}), BucketKeys(t, 2));
    EXPECT_EQ(5, t.GetN());
    int value = 0;
    EXPECT_EQ(KWOK, t.FindElement(value, 258));
    EXPECT_EQ(259, value);
    EXPECT_EQ(131, t.FindEntry(130u));
    // 386 = 3 * 128 + 2 falls in the same full bucket, so the keys have to be compared, not just
    // the bucket.
    EXPECT_EQ(KWFALSE, t.IsIncluded(386));

    // With one pair of the same key, the new pair goes in front of it.
    Table one(1);
    one.AddElement(5, 1);
    one.AddElement(5, 2);
    int index;
    EXPECT_EQ(2, (*one.FindEntry(index, 5))[0].value);
}

TEST(KwHashTable, DeleteRemovesThePairWithThatValue)
{
    struct Row {
        std::vector<int> values;  // added under key 7 in this order
        int remove;
        KWRESULT result;
        std::vector<int> left;
    } rows[] = {
        {{1, 2, 3}, 2, KWOK, {1, 3}},
        {{1, 2, 3}, 1, KWOK, {2, 3}},
        {{1, 2, 3}, 3, KWOK, {1, 2}},
        {{1, 2, 3}, 4, KWERR, {1, 2, 3}},
        {{5}, 5, KWOK, {}},
        {{}, 5, KWERR, {}},
    };
    // The keys 3, 7 and 11 all leave 3 when divided by 4. The second pass therefore puts the 7s
    // between a smaller and a larger key, where a search that runs past its own key would remove
    // or lose a neighbour.
    for (int neighbours = 0; neighbours < 2; ++neighbours) {
        for (const Row &r : rows) {
            Table t(4);
            if (neighbours) {  // other keys of the same bucket around the 7s
                t.AddElement(3, 30);
                t.AddElement(11, 110);
            }
            for (int v : r.values) {
                t.AddElement(7, v);
            }
            aerotest::CaptureStdout out;
            EXPECT_EQ(r.result, t.DeleteElement(7, r.remove)) << r.remove;
            EXPECT_EQ(r.result == KWOK ? "" : "KwHashTable::DeleteElement()\n  Element not found\n",
                      out.Take());
            EXPECT_EQ(r.left, ValuesOf(t, 7)) << r.remove << " " << neighbours;
            EXPECT_EQ(2 * neighbours + (int)r.left.size(), t.GetN());
            EXPECT_EQ(neighbours ? KWTRUE : KWFALSE, t.IsIncluded(3));
            EXPECT_EQ(neighbours ? KWTRUE : KWFALSE, t.IsIncluded(11));
        }
    }
}

TEST(KwHashTable, SelfDiagnostic)
{
    Table t(4);
    t.AddElement(1, 0);
    t.AddElement(5, 0);
    aerotest::CaptureStdout out;
    EXPECT_EQ(KWOK, t.SelfDiagnostic());
    EXPECT_EQ("Self Diagnostic KwHashTable\n0/4\r4/4\n", out.Take());

    // 1, 5 and 5 all fall in bucket 1. The check asks for strictly rising keys, so a duplicate
    // that AddElement accepts still makes the diagnostic return KWERR.
    t.AddElement(5, 1);  // equal neighbours count as out of order
    aerotest::CaptureStdout again;
    EXPECT_EQ(KWERR, t.SelfDiagnostic());
    EXPECT_EQ(
        "Self Diagnostic KwHashTable\n0/4\r##Elements are not sorted in key order\n 1 5 5\n4/4\n",
        again.Take());
}

TEST(KwHashTable, SizesBelowOneBecomeOne)
{
    Table t(0);
    EXPECT_EQ(1, t.GetHashSize());
    t.AddElement(9, 1);
    t.AddElement(4, 2);
    EXPECT_EQ(KWOK, t.Resize(-3));
    EXPECT_EQ(1, t.GetHashSize());
    EXPECT_EQ(2, t.GetN());
    // Unlike Resize, which keeps the two pairs, PrepareTable empties the table.
    EXPECT_EQ(KWOK, t.PrepareTable(0));
    EXPECT_EQ(1, t.GetHashSize());
    EXPECT_EQ(0, t.GetN());
    EXPECT_EQ(KWFALSE, t.IsIncluded(9));
}

TEST(KwHashTable, AutomaticResizingGrowsAndShrinksWithinBounds)
{
    Table t(16);
    // The table doubles once there are more than four pairs a bucket: 64 pairs still fit 16
    // buckets, the 65th makes it 32, and the 129th makes it 64. At 256 buckets the upper bound
    // stops the growth, even with 3000 pairs.
    t.EnableAutoResizing(16, 256);
    struct Step {
        int pairs;  // grow to this many pairs
        int size;
    } growth[] = {{64, 16}, {65, 32}, {128, 32}, {129, 64}, {257, 128}, {513, 256}, {3000, 256}};
    unsigned next = 0;
    for (const Step &s : growth) {
        while (t.GetN() < s.pairs) {
            t.AddElement(next * 7, (int)next);
            ++next;
        }
        EXPECT_EQ(s.size, t.GetHashSize()) << s.pairs;
    }
    for (unsigned k = 0; k < next; ++k) {
        ASSERT_EQ((int)k, t.FindEntry(k * 7)) << k;
    }
    // Delete down: 256 buckets halve once the pairs fall below the size.
    Step shrink[] = {{256, 256}, {255, 128}, {32, 32}, {31, 16}, {0, 16}};
    // Halving waits until there are fewer pairs than buckets, well below the growth limit, so
    // adding and deleting around one count does not resize back and forth. From 128 buckets, 127
    // pairs give 64, 63 give 32 and 31 give 16, the lower bound.
    for (const Step &s : shrink) {
        while (t.GetN() > s.pairs) {
            --next;
            ASSERT_EQ(KWOK, t.DeleteElement(next * 7, (int)next));
        }
        EXPECT_EQ(s.size, t.GetHashSize()) << s.pairs;
    }
    // Switched off, nothing resizes.
    Table fixed(4);
    for (unsigned k = 0; k < 100; ++k) {
        fixed.AddElement(k, 0);
    }
    EXPECT_EQ(4, fixed.GetHashSize());
}

TEST(KwHashTable, ResizeKeepsEveryPair)
{
    // With 3 buckets the keys 10, 4 and 1000 all share bucket 1; with 7, keys 10 and 4 part; with
    // 2 they meet again. Pairs are thus both split up and merged, duplicates included.
    Table t(3);
    for (int v = 0; v < 5; ++v) {
        t.AddElement(10, v);
        t.AddElement(4, v);
        t.AddElement(1000 + v, v);
    }
    ASSERT_EQ(KWOK, t.Resize(7));
    ASSERT_EQ(KWOK, t.Resize(2));
    EXPECT_EQ(15, t.GetN());
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), ValuesOf(t, 10));
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), ValuesOf(t, 4));
    EXPECT_EQ(3, t.FindEntry(1003u));
    aerotest::CaptureStdout out;
    t.SelfDiagnostic();  // prints; the keys must sit in their buckets
    EXPECT_EQ(std::string::npos, out.Take().find("Inconsistencies"));
}

TEST(KwHashTable, EnumerationVisitsBucketsThenKeys)
{
    Table t(4);
    const unsigned keys[] = {6, 1, 9, 2, 5};
    for (unsigned k : keys) {
        t.AddElement(k, (int)k * 10);
    }
    std::vector<int> seen;
    KwHashPosition pos;
    for (KWRESULT more = t.FindFirstPosition(pos); more == KWOK; more = t.FindNextPosition(pos)) {
        int value;
        ASSERT_EQ(KWOK, t.GetElementAt(value, pos));
        seen.push_back(value);
    }
    // Bucket 1 holds 1, 5 and 9 and bucket 2 holds 2 and 6, whatever the order of adding. Running
    // off the end sets the position back to 0, 0.
    EXPECT_EQ((std::vector<int>{10, 50, 90, 20, 60}), seen);
    EXPECT_EQ(0, pos.bucket);
    EXPECT_EQ(0, pos.index);
    int value = 7;
    // A bucket below or beyond the table, an index one past the three pairs of bucket 1, an empty
    // bucket, and a negative index. None may touch the output value.
    KwHashPosition bad[] = {{-1, 0}, {4, 0}, {1, 3}, {0, 0}, {1, -1}};
    for (const KwHashPosition &p : bad) {
        EXPECT_EQ(KWERR, t.GetElementAt(value, p)) << p.bucket << "," << p.index;
    }
    EXPECT_EQ(7, value);
}

TEST(KwHashTable, OnePairABucketNeedsNoHeap)
{
    Table t(16);
    // Counting starts after the table is built, so its own array of buckets is left out. Keys 0 to
    // 15 then take one bucket each.
    aerotest::CountAllocations count;
    for (unsigned k = 0; k < 16; ++k) {
        t.AddElement(k, 0);
    }
    EXPECT_EQ(0, count.Count());
}

TEST(KwHashTable, CleanUpKeepsTheSize)
{
    Table t(5);
    for (unsigned k = 0; k < 20; ++k) {
        t.AddElement(k, 1);
    }
    EXPECT_EQ(KWOK, t.CleanUp());
    EXPECT_EQ(0, t.GetN());
    EXPECT_EQ(5, t.GetHashSize());
    EXPECT_EQ(KWOK, t.AddElement(3, 4));
    EXPECT_EQ(4, t.FindEntry(3u));
}

TEST(KwHashTable, WithoutMemoryNothingIsLost)
{
    Table t(2);
    t.AddElement(0, 1);  // the built-in slot of bucket 0
    aerotest::CaptureErrors errors;
    aerotest::CaptureStdout out;
    {
        aerotest::FailAllocations fail;
        EXPECT_EQ(KWERR, t.AddElement(2, 2));  // bucket 0 would need the heap
        EXPECT_EQ(KWERR, t.Resize(8));
        EXPECT_EQ(KWERR, t.PrepareTable(8));  // empties, keeps the size
        // The constructor cannot get 16 buckets and falls back to one, whose built-in slot still
        // takes a pair.
        Table none(16);
        EXPECT_EQ(1, none.GetHashSize());
        EXPECT_EQ(KWOK, none.AddElement(5, 5));
        EXPECT_EQ(5, none.FindEntry(5u));
    }
    EXPECT_EQ(0, t.GetN());
    EXPECT_EQ(2, t.GetHashSize());
    EXPECT_FALSE(errors.calls.empty());
}

}  // namespace
