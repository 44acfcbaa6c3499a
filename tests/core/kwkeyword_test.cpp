/*
 * Checks two ways to look up a word in a null-terminated table of keywords. KwFindKeyword scans
 * the table as it stands and accepts the first entry that is a prefix of the word, so table order
 * matters. KwKeyWordList is built from a table first, matches whole words and answers with the
 * position in that table, or -1.
 */
#include "core/kwkeyword.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/testalloc.h"
#include "tests/support/testoutput.h"

namespace {

TEST(KwFindKeyword, FirstPrefixWins)
{
    const char *const table[] = {"AB", "ABC", "", nullptr};
    const char *const plain[] = {"SRF", "DNM", nullptr};
    struct Row {
        const char *const *table;
        const char *word;
        int result;
        int index;
    } rows[] = {
        {table, "ABC", 1, 0},  // AB hides ABC
        {table, "ABX", 1, 0},
        {table, "Z", 1, 2},  // the empty keyword matches everything
        {plain, "DNMX", 1, 1},
        {plain, "dnm", 0, 0},  // case-sensitive
        {plain, "SR", 0, 0},
    };
    for (const Row &r : rows) {
        // Starts at a value no row expects, so the rows without a match also show that the index
        // is set to 0.
        int index = 99;
        EXPECT_EQ(r.result, KwFindKeyword(index, r.word, r.table)) << r.word;
        EXPECT_EQ(r.index, index) << r.word;
    }
}

TEST(KwKeyWordList, FindsEveryKeywordExactly)
{
    // The table is deliberately unsorted, and some entries are prefixes of others. The byte 0xE0
    // is negative where char is signed, so building and searching must agree on how such bytes
    // compare.
    const char *const table[] = {"VER", "PNT", "ZA", "\xe0X", "COL", "AB", "A", "PNTX", nullptr};
    KwKeyWordList list;
    EXPECT_EQ(0, list.GetN());
    EXPECT_EQ(-1, list.GetId("VER"));
    ASSERT_EQ(KWOK, list.MakeList(table));
    ASSERT_EQ(8, list.GetN());
    for (int i = 0; table[i] != nullptr; ++i) {
        EXPECT_EQ(i, list.GetId(table[i])) << table[i];
    }
    for (const char *other : {"", "B", "PN", "PNTY", "ZZ", "\xff", "0"}) {
        EXPECT_EQ(-1, list.GetId(other)) << other;
    }
}

TEST(KwKeyWordList, SizesAroundTheSearchBoundaries)
{
    std::vector<std::string> names;
    for (int i = 0; i < 150; ++i) {
        // 37 and 150 share no factor, so this yields each of K0 to K149 once: K0, K37, K74, K111,
        // K148, K35 and so on.
        names.push_back("K" + std::to_string((i * 37) % 150));  // not in order
    }
    for (int n : {0, 1, 2, 3, 4, 5, 150}) {
        std::vector<const char *> table;
        for (int i = 0; i < n; ++i) {
            // The table only borrows the characters; names owns them and does not change while the
            // lists are in use.
            table.push_back(names[i].c_str());
        }
        table.push_back(nullptr);
        KwKeyWordList list;
        ASSERT_EQ(KWOK, list.MakeList(table.data()));
        EXPECT_EQ(n, list.GetN());
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(i, list.GetId(names[i].c_str())) << n << " " << names[i];
        }
        // K sorts before all the names and K999 after them, so these misses lie beyond both ends.
        EXPECT_EQ(-1, list.GetId("K")) << n;
        EXPECT_EQ(-1, list.GetId("K999")) << n;
    }
}

TEST(KwKeyWordList, RebuildReplacesAndFailureLeavesItEmpty)
{
    const char *const first[] = {"A", "B", nullptr};
    const char *const second[] = {"C", nullptr};
    KwKeyWordList list;
    list.MakeList(first);
    list.MakeList(second);
    EXPECT_EQ(1, list.GetN());
    EXPECT_EQ(-1, list.GetId("A"));
    EXPECT_EQ(0, list.GetId("C"));

    KwKeyWordList fresh;
    KWRESULT result;
    {
        // Declared before the failing allocations and so destroyed after them: memory is available
        // again when the capture ends.
        aerotest::CaptureStdout out;
        aerotest::FailAllocations fail;
        result = fresh.MakeList(first);  // two entries need a heap block
    }
    EXPECT_EQ(KWERR, result);
    EXPECT_EQ(0, fresh.GetN());
    EXPECT_EQ(-1, fresh.GetId("A"));
}

}  // namespace
