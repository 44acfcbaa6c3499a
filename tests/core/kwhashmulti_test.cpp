/*
 * Checks a hash table that files several int values under one fixed-length key of unsigned words,
 * where the order of the words does not matter. Adding and value lookups accept the words in
 * either order, while entry and bucket lookups want them ascending. The tests cover the bucket
 * formula, refused key lengths, duplicate values, and resizing by request, without memory and
 * automatically. Contents are read back through Values, which sorts them so that storage order
 * plays no part.
 */
#include "core/kwhashmulti.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/testalloc.h"
#include "tests/support/testoutput.h"

namespace {

// The second argument is the key length, as the one-word table further down shows; the third has
// to agree with the KwArray type used in Values.
typedef KwFixedLengthToMultiHashTable<int, 2, 2> EdgeTable;

// Copies the values stored under the key, ascending. An absent key gives a null array and so an
// empty vector, which lets a test compare a missing key with {} directly.
std::vector<int> Values(const EdgeTable &t, unsigned a, unsigned b)
{
    const unsigned key[2] = {a, b};
    const KwArray<int, 2> *values = t.FindElement(2, key);
    std::vector<int> v;
    for (int i = 0; values != nullptr && i < values->GetN(); ++i) {
        v.push_back((*values)[i]);
    }
    std::sort(v.begin(), v.end());
    return v;
}

TEST(KwMultiHashTable, KeyWordsAreASet)
{
    EdgeTable t(8);
    const unsigned key[2] = {7, 3};
    // The key goes in as {7, 3} but its entry holds {3, 7}, so both orders lead to one entry.
    ASSERT_EQ(KWOK, t.AddElement(2, key, 1));
    const unsigned swapped[2] = {3, 7};
    const EdgeTable::Entry *entry = t.FindEntry(2, swapped);
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ(3u, entry->key[0]);
    EXPECT_EQ(7u, entry->key[1]);
    int bucket, index;
    ASSERT_EQ(KWOK, t.FindTableIndex(bucket, index, 2, swapped));
    // The bucket is the sum of the words modulo the hash size: 3 + 7 = 10, and 10 % 8 = 2.
    EXPECT_EQ(10 % 8, bucket);
    EXPECT_EQ(0, index);
    // FindEntry takes the words as given: unsorted words find nothing.
    EXPECT_EQ(nullptr, t.FindEntry(2, key));
    EXPECT_EQ(KWERR, t.FindTableIndex(bucket, index, 2, key));
    EXPECT_EQ(-1, bucket);
    EXPECT_EQ(-1, index);
    EXPECT_EQ(KWTRUE, t.IsIncluded(2, key));
    EXPECT_EQ((std::vector<int>{1}), Values(t, 3, 7));

    // The word sum wraps at 32 bits.
    const unsigned wrapping[2] = {5, 0xFFFFFFFFu};
    ASSERT_EQ(KWOK, t.AddElement(2, wrapping, 9));
    // 5 + 0xFFFFFFFF leaves 4 in 32 bits, and 4 % 8 is 4. These words are already ascending, so
    // the key can be looked up as it was added.
    ASSERT_EQ(KWOK, t.FindTableIndex(bucket, index, 2, wrapping));
    EXPECT_EQ(4, bucket);
}

TEST(KwMultiHashTable, WrongKeyLengthIsRefused)
{
    EdgeTable t(8);
    const unsigned key[2] = {1, 2};
    t.AddElement(2, key, 5);
    struct Row {
        const char *function;
        KWRESULT result;
    };
    aerotest::CaptureStdout out;
    // The elements of a braced list are evaluated left to right, so the messages come out in row
    // order and can be compared as one text. The capture has to exist before these calls run.
    std::vector<Row> rows = {
        {"AddElement", t.AddElement(1, key, 6)},
        {"DeleteElement", t.DeleteElement(3, key, 5)},
        {"DeleteKey", t.DeleteKey(1, key)},
        {"FindElement", t.FindElement(1, key) == nullptr ? KWERR : KWOK},
    };
    std::string expected;
    for (const Row &r : rows) {
        EXPECT_EQ(KWERR, r.result) << r.function;
        expected += std::string("KwFixedLengthToMultiHashTable::") + r.function +
                    "()\n  Key length does not match.\n";
    }
    EXPECT_EQ(expected, out.Take());
    int bucket, index;
    EXPECT_EQ(KWERR, t.FindTableIndex(bucket, index, 3, key));  // never reads past the words
    // The refused calls left the table as it was: 5 is still the one value, and 6 did not get in.
    EXPECT_EQ(1, t.GetN());
    EXPECT_EQ((std::vector<int>{5}), Values(t, 1, 2));
}

TEST(KwMultiHashTable, ValuesAndEntriesComeAndGo)
{
    // Both keys below sum to 3 and share bucket 3 of 4, so removing one entry must not lose its
    // neighbour.
    EdgeTable t(4);
    const unsigned key[2] = {1, 2};
    const unsigned other[2] = {0, 3};  // the same bucket
    t.AddElement(2, key, 5);
    t.AddElement(2, key, 5);
    // GetN counts values, not keys, and a repeated value counts again: three here and one under
    // the other key make 4.
    t.AddElement(2, key, 6);
    t.AddElement(2, other, 8);
    EXPECT_EQ(4, t.GetN());
    EXPECT_EQ((std::vector<int>{5, 5, 6}), Values(t, 1, 2));

    EXPECT_EQ(KWOK, t.DeleteElement(2, key, 5));
    EXPECT_EQ((std::vector<int>{5, 6}), Values(t, 1, 2));
    aerotest::CaptureStdout out;
    // A present key that lacks the value and an absent key end in the same error and the same
    // message.
    EXPECT_EQ(KWERR, t.DeleteElement(2, key, 7));
    EXPECT_EQ(KWERR, t.DeleteElement(2, (const unsigned[]){4, 4}, 7));
    EXPECT_EQ(
        "KwFixedLengthToMultiHashTable::DeleteElement()\n  Objective not found.\n"
        "KwFixedLengthToMultiHashTable::DeleteElement()\n  Objective not found.\n",
        out.Take());
    EXPECT_EQ(3, t.GetN());

    // The last value takes its entry with it; the other entry of the bucket stays.
    EXPECT_EQ(KWOK, t.DeleteElement(2, key, 5));
    EXPECT_EQ(KWOK, t.DeleteElement(2, key, 6));
    EXPECT_EQ(nullptr, t.FindElement(2, key));
    EXPECT_EQ(KWFALSE, t.IsIncluded(2, key));
    EXPECT_EQ((std::vector<int>{8}), Values(t, 0, 3));
    EXPECT_EQ(1, t.GetN());

    for (int v = 0; v < 3; ++v) {
        t.AddElement(2, key, v);
    }
    // All three values go in one call, taking the count from 4 back to 1.
    EXPECT_EQ(KWOK, t.DeleteKey(2, key));
    EXPECT_EQ(1, t.GetN());
    EXPECT_EQ(KWERR, t.DeleteKey(2, key));  // absent: no message
    EXPECT_EQ((std::vector<int>{8}), Values(t, 0, 3));
}

TEST(KwMultiHashTable, ResizeCleanUpAndPrepare)
{
    EdgeTable t(3);
    for (unsigned k = 0; k < 40; ++k) {
        const unsigned key[2] = {k, k * 3};
        t.AddElement(2, key, (int)k);
        t.AddElement(2, key, (int)k + 100);
    }
    ASSERT_EQ(KWOK, t.Resize(17));
    EXPECT_EQ(17, t.GetHashSize());
    EXPECT_EQ(80, t.GetN());
    for (unsigned k = 0; k < 40; ++k) {
        EXPECT_EQ((std::vector<int>{(int)k, (int)k + 100}), Values(t, k * 3, k)) << k;
    }
    {
        // The inner scope limits the failing allocations to this one call. A resize that gets no
        // memory has to leave the old size and the stored values in place.
        aerotest::FailAllocations fail;
        EXPECT_EQ(KWERR, t.Resize(64));
    }
    EXPECT_EQ(17, t.GetHashSize());
    EXPECT_EQ((std::vector<int>{39, 139}), Values(t, 39, 117));

    EXPECT_EQ(KWOK, t.CleanUp());
    EXPECT_EQ(0, t.GetN());
    EXPECT_EQ(17, t.GetHashSize());
    EXPECT_EQ((std::vector<int>{}), Values(t, 0, 0));
    EXPECT_EQ(KWOK, t.PrepareTable(5));
    EXPECT_EQ(5, t.GetHashSize());

    KwFixedLengthToMultiHashTable<int, 1, 4> single(4);
    single.EnableAutoResizing(4, 16);
    for (unsigned k = 0; k < 17; ++k) {
        single.AddElement(1, &k, 0);
    }
    EXPECT_EQ(8, single.GetHashSize());  // 17 values > 4 * 4
}

// With automatic resizing the table follows its content up and down: after
// each step every key still holds exactly its values, and the hash size is
// the one the rule asks for.
TEST(KwMultiHashTable, AutomaticResizingKeepsEveryKey)
{
    EdgeTable t(4);
    t.EnableAutoResizing(4, 1 << 12);
    struct Step {
        unsigned keys;  // keys 0..keys-1 present, two values each
        // A size holds up to four values per bucket before it doubles: 8 keys give 16 values,
        // which fit 4 buckets, and the ninth key makes 18 and forces 8. Shrinking waits longer: on
        // the way down 80 values stay at 64 buckets, although 32 * 4 = 128 would hold them.
        int size;
    } steps[] = {{8, 4}, {9, 8}, {16, 8}, {17, 16}, {2000, 1024}, {40, 64}, {10, 16}, {0, 4}};
    unsigned present = 0;
    // The words sum to k * 7920, a multiple of 16, so at sizes 4, 8 and 16 all keys crowd into
    // bucket 0. For k above 0 the larger word comes first, so the keys are also given unsorted.
    auto key = [](unsigned k) { return std::vector<unsigned>{k * 7919u, k}; };
    for (const Step &s : steps) {
        for (; present < s.keys; ++present) {
            std::vector<unsigned> w = key(present);
            ASSERT_EQ(KWOK, t.AddElement(2, w.data(), (int)present));
            // Key 0 gets the value 0 twice, since -0 is 0; it still counts as two values and needs
            // two deletions.
            ASSERT_EQ(KWOK, t.AddElement(2, w.data(), -(int)present));
        }
        for (; present > s.keys; --present) {
            std::vector<unsigned> w = key(present - 1);
            // Alternates between dropping a whole key and dropping its values one by one, so both
            // ways of deleting drive the shrinking.
            if (present % 2 == 0) {
                ASSERT_EQ(KWOK, t.DeleteKey(2, w.data()));
            } else {
                ASSERT_EQ(KWOK, t.DeleteElement(2, w.data(), (int)present - 1));
                ASSERT_EQ(KWOK, t.DeleteElement(2, w.data(), -((int)present - 1)));
            }
        }
        EXPECT_EQ(s.size, t.GetHashSize()) << s.keys << " keys";
        EXPECT_EQ(2 * (int)s.keys, t.GetN());
        // The three keys past the end must be absent; after a shrinking step they are ones that
        // were just deleted.
        for (unsigned k = 0; k < s.keys + 3; ++k) {
            std::vector<unsigned> w = key(k);
            std::vector<int> expected;
            if (k < s.keys) {
                expected = {-(int)k, (int)k};
                std::sort(expected.begin(), expected.end());
            }
            ASSERT_EQ(expected, Values(t, w[0], w[1])) << k << " of " << s.keys;
        }
    }
}

}  // namespace
