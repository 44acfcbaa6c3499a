/*
 * Checks the call log that other null-layer tests read to see which platform functions were asked
 * for. AvNullLogRecord stores a function name with a formatted detail, and the tests read records
 * back by index or by name. The log is shared by the whole process, so the fixture empties it
 * before and after each test.
 */
#include "platform/null/avnulllog.h"

#include <string>

#include <gtest/gtest.h>

namespace {

class AvNullLog : public testing::Test
{
protected:
    AvNullLog()
    {
        AvNullLogClear();
    }
    ~AvNullLog() override
    {
        AvNullLogClear();
    }
};

TEST_F(AvNullLog, RecordsCallsInOrderAndFindsThemByFunction)
{
    AvNullLogRecord("AvPlaySound", "%d", 3);
    AvNullLogRecord("AvMessageBox", "%s", "ERROR\nx");
    AvNullLogRecord("AvPlaySound", "%d", 4);
    EXPECT_EQ(3, AvNullLogCount());
    EXPECT_EQ(2, AvNullLogCountOf("AvPlaySound"));
    EXPECT_EQ(0, AvNullLogCountOf("AvSleep"));
    EXPECT_STREQ("4", AvNullLogLastOf("AvPlaySound")->detail);
    EXPECT_EQ(nullptr, AvNullLogLastOf("AvSleep"));
    EXPECT_STREQ("AvMessageBox", AvNullLogGet(1)->function);
    EXPECT_EQ(nullptr, AvNullLogGet(3));
    EXPECT_EQ(nullptr, AvNullLogGet(-1));
    AvNullLogClear();
    EXPECT_EQ(0, AvNullLogCount());
    EXPECT_EQ(nullptr, AvNullLogGet(0));
}

// The first record is the long text, so number i lands at index i. With ten calls too many, the
// newest are dropped and the last one kept is 1023.
TEST_F(AvNullLog, LongDetailsAreCutAndTheLogIsBounded)
{
    std::string longText(3 * AVNULLLOG_DETAIL_SIZE, 'x');
    AvNullLogRecord("F", "%s", longText.c_str());
    EXPECT_EQ(AVNULLLOG_DETAIL_SIZE - 1, (int)strlen(AvNullLogGet(0)->detail));
    for (int i = 1; i < AVNULLLOG_MAX_RECORDS + 10; ++i) {
        AvNullLogRecord("F", "%d", i);
    }
    // The count goes on past the limit, while a search by name covers the stored records.
    EXPECT_EQ(AVNULLLOG_MAX_RECORDS + 10, AvNullLogCount());
    EXPECT_EQ(AVNULLLOG_MAX_RECORDS, AvNullLogCountOf("F"));
    EXPECT_STREQ("1023", AvNullLogLastOf("F")->detail);
}

}  // namespace
