/*
 * Sorts small arrays with the KwQuickSort functions and compares each result with the unsorted
 * input. For number keys, SortAndCheck gives every key a companion holding its start position, and
 * ExpectSortedPairs then tests the order and the pairing, so no second sort is needed as a
 * reference. The later tests call the functions directly to reach what that path can't: a given
 * key range, a record as companion, no companion, string keys and the printed trace.
 */
#include "core/kwsort.h"

#include <stdint.h>

#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/testoutput.h"

namespace {

// Small deterministic generator; the tests must not depend on rand().
class Lcg
{
public:
    explicit Lcg(uint32_t seed) : state(seed)
    {
    }
    uint32_t Next()
    {
        // The unsigned product and sum wrap modulo 2^32, which is well defined, so a seed gives
        // the same sequence on every platform.
        state = state * 1664525u + 1013904223u;
        return state;
    }

private:
    uint32_t state;
};

// Sorted keys, and every key still carrying the companion it started with.
template <class K, class C>
void ExpectSortedPairs(const std::vector<K> &keys0, const std::vector<C> &comp0,
                       const std::vector<K> &keys, const std::vector<C> &comp)
{
    // Starting at 1 keeps an empty array out of the loop. Equal neighbours pass, because only a
    // key smaller than the one before it is an error.
    for (size_t i = 1; i < keys.size(); ++i) {
        ASSERT_FALSE(keys[i] < keys[i - 1]) << "position " << i;
    }
    // The order among equal keys is left free, so the sort need not be stable. For {5, -3, -2, -3}
    // the pairs (-3, 1) and (-3, 3) may come out either way round, but a -3 carrying 2 makes the
    // sets differ.
    std::multiset<std::pair<K, C>> before, after;
    for (size_t i = 0; i < keys0.size(); ++i) {
        before.insert({keys0[i], comp0[i]});
        after.insert({keys[i], comp[i]});
    }
    EXPECT_EQ(before, after);
}

// The keys are taken by value because the sort works in place. Start positions as companions make
// every pair distinct, even when all keys are equal, so a lost or doubled element shows.
template <class K>
void SortAndCheck(std::vector<K> keys)
{
    std::vector<int> comp(keys.size());
    for (size_t i = 0; i < comp.size(); ++i) {
        comp[i] = (int)i;
    }
    std::vector<K> keys0 = keys;
    std::vector<int> comp0 = comp;
    KwQuickSort((int)keys.size(), keys.data(), comp.data());
    ExpectSortedPairs(keys0, comp0, keys, comp);
}

TEST(KwQuickSort, SmallCases)
{
    SortAndCheck<int>({5, -3, -2, -3});
    SortAndCheck<int>({});
    SortAndCheck<int>({7});
    // The two extremes lie 2^32 - 1 apart, which is more than an int can hold.
    SortAndCheck<int>({INT32_MIN, INT32_MAX, 0, INT32_MAX, INT32_MIN});
    // Compared as signed numbers, 0xFFFFFFFF and 0x80000000 would wrongly come before 0.
    SortAndCheck<unsigned>({0xFFFFFFFFu, 0u, 0x80000000u, 1u});
    SortAndCheck<double>({2.5, 2.5, 2.5});
    SortAndCheck<double>({-1.0, 3.25, -7.5, 0.0, 3.25});
}

TEST(KwQuickSort, RandomArraysAgainstAReference)
{
    Lcg rng(12345);
    for (int round = 0; round < 200; ++round) {
        int n = (int)(rng.Next() % 64);
        // A spread of 4 leaves only the keys 0 to 3, so any array of five or more must repeat one.
        uint32_t spread = (round % 3 == 0) ? 4u : 0xFFFFFFFFu;  // many equal keys, or few
        std::vector<int> ints;
        std::vector<unsigned> uns;
        std::vector<double> dbl;
        for (int i = 0; i < n; ++i) {
            uint32_t r = rng.Next() % spread;
            ints.push_back((int)r);
            uns.push_back(r);
            // The cast through int makes values from 0x80000000 up negative, and the division by 7
            // gives keys that are not whole numbers.
            dbl.push_back((double)(int)r / 7.0);
        }
        SortAndCheck(ints);
        SortAndCheck(uns);
        SortAndCheck(dbl);
    }
}

// Two adjacent values with the midpoint rounding onto the larger one: the
// range does not split and the smallest keys are gathered in front.
TEST(KwQuickSort, TwoValuesThatDoNotSplit)
{
    std::vector<int> keys = {-5, -4, -5, -4, -5, -5};
    std::vector<int> comp = {0, 1, 2, 3, 4, 5};
    std::vector<int> keys0 = keys, comp0 = comp;
    // The last two arguments are the smallest and the largest key. Their sum is -9, and halving it
    // in int arithmetic truncates towards zero to -4, the larger key.
    KwQuickSortRange(6, keys.data(), comp.data(), -5, -4);
    ExpectSortedPairs(keys0, comp0, keys, comp);
}

TEST(KwQuickSort, HugeAndInfiniteDoubles)
{
    double inf = std::numeric_limits<double>::infinity();
    SortAndCheck<double>({1.7e308, 1.0e308, 1.5e308, 1.2e308});  // the sum would overflow
    // The sum of inf and -inf is NaN, and every < comparison with NaN is false, so such a midpoint
    // could not divide the keys.
    SortAndCheck<double>({1.0, inf, 3.0, 2.0, -inf, 0.5});
}

TEST(KwQuickSort, RecordCompanionAndNoCompanion)
{
    struct Cell {
        short a, b, c;
    };
    int keys[] = {3, 1, 2};
    // Each cell repeats its key in all three fields, so checking the first and the last one shows
    // whether the whole record moved with the key.
    Cell cells[] = {{3, 3, 3}, {1, 1, 1}, {2, 2, 2}};
    KwQuickSort(3, keys, cells);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(keys[i], cells[i].a);
        EXPECT_EQ(keys[i], cells[i].c);
    }
    unsigned bare[] = {9, 4, 4, 1};
    KwQuickSort(4, bare, nullptr);
    EXPECT_EQ(1u, bare[0]);
    EXPECT_EQ(9u, bare[3]);
}

std::vector<std::string> Strings(const std::vector<const char *> &keys)
{
    return std::vector<std::string>(keys.begin(), keys.end());
}

TEST(KwQuickSortString, SortsWithTheCompanion)
{
    std::vector<const char *> keys = {"b", "a", "c"};
    int comp[] = {0, 1, 2};
    EXPECT_EQ(1, KwQuickSortString(3, keys.data(), comp, 0));
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), Strings(keys));
    EXPECT_EQ(1, comp[0]);
    EXPECT_EQ(0, comp[1]);
    EXPECT_EQ(2, comp[2]);

    // Unsigned byte order: a high-bit byte sorts after every letter.
    std::vector<const char *> high = {"\xe0", "z", "A", "", "za"};
    // As signed chars, 0xe0 would be -32 and sort before 'A'. The row also puts "z" before "za", a
    // prefix before the longer text.
    KwQuickSortString(5, high.data(), nullptr, 0);
    EXPECT_EQ((std::vector<std::string>{"", "A", "z", "za", "\xe0"}), Strings(high));

    // Pointer companions keep their full width.
    static const char *const names[] = {"delta", "alpha", "charlie", "bravo", "alpha"};
    std::vector<const char *> k(names, names + 5);
    // Each companion is the address of a slot in names, which itself stays unsorted. The check
    // below compares pointers, not text, so each key must still be the one its slot holds.
    std::vector<const char *const *> where;
    for (int i = 0; i < 5; ++i) {
        where.push_back(&names[i]);
    }
    KwQuickSortString(5, k.data(), where.data(), 0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(k[i], *where[i]);
    }
    EXPECT_EQ((std::vector<std::string>{"alpha", "alpha", "bravo", "charlie", "delta"}), Strings(k));
}

TEST(KwQuickSortString, VerboseTrace)
{
    struct Row {
        std::vector<const char *> keys;
        bool retry;
    } rows[] = {
        {{"b", "a"}, true},  // the pivot at position 1 is the smallest
        {{"a", "b"}, false},
        {{"a", "b", "b"}, false},
        {{"b", "a", "a"}, true},
    };
    // The reference is not const because the sort reorders the row's own keys. The capture is made
    // anew for each row, so the count line must stand at position 0 of the output.
    for (Row &r : rows) {
        aerotest::CaptureStdout out;
        KwQuickSortString((int)r.keys.size(), r.keys.data(), nullptr, 1);
        std::string text = out.Take();
        std::string count = "KwQuickSortString (const char *) " + std::to_string(r.keys.size()) + "\n";
        EXPECT_EQ(0u, text.find(count)) << text;
        EXPECT_EQ(r.retry, text.find("KwQuickSortString: Trying again ") != std::string::npos);
        for (size_t i = 1; i < r.keys.size(); ++i) {
            EXPECT_LE(std::string(r.keys[i - 1]), std::string(r.keys[i]));
        }
    }
    // One capture spans both calls: three keys with the trace off, and a single key with it on.
    aerotest::CaptureStdout out;
    const char *same[] = {"x", "x", "x"};
    const char *one[] = {"x"};
    KwQuickSortString(3, same, nullptr, 0);
    KwQuickSortString(1, one, nullptr, 1);  // too few keys to print
    EXPECT_EQ("", out.Take());
}

}  // namespace
