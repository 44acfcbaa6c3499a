#include "core/kwradixsort.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Tagged {
    unsigned key;
    char tag;
};

// The items' tags in order, as one text.
std::string Tags(const std::vector<Tagged> &items)
{
    std::string s;
    for (const Tagged &t : items) {
        s += t.tag;
    }
    return s;
}

struct SortCase {
    const char *what;
    std::vector<Tagged> items;
    const char *sorted;  // the tags after sorting, worked out by hand
};

TEST(KwRadixSortStable, SortsByKeyKeepingTheOrderOfEqualKeys)
{
    const SortCase cases[] = {
        {"one item", {{7, 'a'}}, "a"},
        {"already in order", {{1, 'a'}, {2, 'b'}, {3, 'c'}}, "abc"},
        {"reversed", {{3, 'a'}, {2, 'b'}, {1, 'c'}}, "cba"},
        {"equal keys keep their order", {{5, 'a'}, {2, 'b'}, {5, 'c'}, {2, 'd'}, {5, 'e'}}, "bdace"},
        {"all keys equal", {{9, 'a'}, {9, 'b'}, {9, 'c'}}, "abc"},
        // 0x100 and 0x1FF share no low byte with 0x0FF: the second pass decides.
        {"keys that differ above the low byte", {{0x1FF, 'a'}, {0x100, 'b'}, {0x0FF, 'c'}, {0x101, 'd'}}, "cbda"},
        {"the highest byte alone", {{0x02000000u, 'a'}, {0x01000000u, 'b'}, {0x02000000u, 'c'}}, "bac"},
        {"both ends of the range", {{0xFFFFFFFFu, 'a'}, {0, 'b'}, {0x80000000u, 'c'}, {0, 'd'}}, "bdca"},
        // Equal low bytes, unequal high: a skipped pass must not lose the order.
        {"same low byte", {{0x0305, 'a'}, {0x0105, 'b'}, {0x0205, 'c'}, {0x0105, 'd'}}, "bdca"},
        // 23 bits: three passes of 8; the middle digit is 0 in every key.
        {"a skipped middle pass", {{0x400001, 'a'}, {0x000001, 'b'}, {0x400000, 'c'}, {0x000001, 'd'}}, "bdca"},
        // 22 bits: two passes of 11, the first deciding between 0x7FF and 0x800.
        {"two passes of eleven bits", {{0x3FFFFF, 'a'}, {0x800, 'b'}, {0x7FF, 'c'}, {0x3FF800, 'd'}}, "cbda"},
    };
    for (const SortCase &c : cases) {
        std::vector<Tagged> items = c.items;
        EXPECT_EQ(KwRadixSortStable((int)items.size(), items.data()), KWOK) << c.what;
        EXPECT_EQ(Tags(items), c.sorted) << c.what;
    }
}

TEST(KwRadixSortStable, DigitsCoverTheLargestKeyInFewestPasses)
{
    struct Digits {
        unsigned largest;
        int passes, bits;
    } cases[] = {{0, 0, 0},          {1, 1, 1},           {0x7FF, 1, 11},        {0x800, 2, 6},
                 {0xFFFFF, 2, 10},   {0x3FFFFF, 2, 11},   {0x400000, 3, 8},      {0xFFFFFFFFu, 3, 11}};
    for (const Digits &c : cases) {
        int passes = -1, bits = -1;
        KwRadixDigits(passes, bits, c.largest);
        EXPECT_EQ(passes, c.passes) << c.largest;
        EXPECT_EQ(bits, c.bits) << c.largest;
    }
}

TEST(KwRadixSortStable, AnEmptyRunTouchesNothing)
{
    EXPECT_EQ(KwRadixSortStable(0, (Tagged *)nullptr), KWOK);
}

// 600 items with keys 0x0203 * (i mod 7) make several full passes over
// many items; the tags (i / 7) must come out rising within every key.
TEST(KwRadixSortStable, LongRunsStayStable)
{
    struct Numbered {
        unsigned key;
        int number;
    };
    std::vector<Numbered> items;
    for (int i = 0; i < 600; ++i) {
        items.push_back({0x0203u * (unsigned)(6 - i % 7), i});
    }
    ASSERT_EQ(KwRadixSortStable((int)items.size(), items.data()), KWOK);
    for (size_t i = 1; i < items.size(); ++i) {
        ASSERT_LE(items[i - 1].key, items[i].key) << i;
        if (items[i - 1].key == items[i].key) {
            ASSERT_LT(items[i - 1].number, items[i].number) << i;
        }
    }
    // Key 0 belongs to i = 6, 13, ..., 594: 85 of them (6 + 7 * 85 = 601 is past the end).
    EXPECT_EQ(items[0].number, 6);
    EXPECT_EQ(items[0].key, 0u);
    EXPECT_EQ(items[84].number, 594);
    EXPECT_EQ(items[85].key, 0x0203u);
    EXPECT_EQ(items[85].number, 5);
}

}  // namespace
