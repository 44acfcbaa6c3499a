/*
 * Sends messages through the log functions and reads back what the installed sink received: level,
 * source, line and text. The sink and the verbosity are shared by the whole program, so the
 * fixture installs its recorder before each test and puts both back afterwards. KwLogFormatMessage
 * is checked apart from the sink, on messages built by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/kwlog.h"
#include "core/kwprintf.h"

namespace {

class RecordingSink : public KwLogSink
{
public:
    struct Entry
    {
        int level;
        std::string source;
        int line;
        std::string text;
    };
    std::vector<Entry> entries;

    void Write(const KwLogMessage &m) override
    {
        // A std::string cannot be built from a null pointer, so a message without a source is
        // stored with an empty one. Copying also keeps the texts readable after Write returns.
        entries.push_back({m.level, m.source != nullptr ? m.source : "", m.line, m.text});
    }
};

// Installs a recording sink and the wanted verbosity for one test.
class KwLogTest : public ::testing::Test
{
protected:
    RecordingSink sink;
    KwLogSink *saved = nullptr;
    int savedVerbose = 0;

    void SetUp() override
    {
        saved = KwSetLogSink(&sink);
        savedVerbose = kwVerbose;
    }
    void TearDown() override
    {
        // sink is a member of the fixture and is destroyed with it, so it must not stay installed
        // after the test.
        KwSetLogSink(saved);
        kwVerbose = savedVerbose;
    }
};

TEST_F(KwLogTest, MessagesReachTheInstalledSinkWithLevelAndPlace)
{
    KwLog(KWLOG_WARNING, "odd %d", 7);
    KwLogAt(KWLOG_ERROR, "a.srf", 12, "bad %s", "line");
    KwLogAt(KWLOG_ERROR, nullptr, 12, "no file");
    ASSERT_EQ(sink.entries.size(), 3u);
    EXPECT_EQ(sink.entries[0].level, KWLOG_WARNING);
    EXPECT_EQ(sink.entries[0].text, "odd 7");
    EXPECT_EQ(sink.entries[1].source, "a.srf");
    EXPECT_EQ(sink.entries[1].line, 12);
    EXPECT_EQ(sink.entries[1].text, "bad line");
    EXPECT_EQ(sink.entries[2].line, 0);  // a line without a file means nothing
}

TEST_F(KwLogTest, WholeLineMessagesEndTheirLineOnce)
{
    struct Case {
        const char *fmt;
        const char *arg;
        const char *text;
    };
    // Only a line feed at the very end counts: "Unrecognized:%s\n" gets no second one, an empty
    // text becomes "\n", and the one inside "two\nlines" does not stop another from being added.
    const Case cases[] = {
        {"Load Error :%s", "tank.dat", "Load Error :tank.dat\n"},
        {"Unrecognized:%s\n", "BOGUS 1", "Unrecognized:BOGUS 1\n"},
        {"%s", "", "\n"},
        {"two\nlines%s", "", "two\nlines\n"},
    };
    for (const Case &c : cases) {
        sink.entries.clear();
        KwLogLineAt(KWLOG_ERROR, "a.fld", 3, c.fmt, c.arg);
        ASSERT_EQ(sink.entries.size(), 1u);
        EXPECT_EQ(sink.entries[0].text, c.text);
        EXPECT_EQ(sink.entries[0].source, "a.fld");
        EXPECT_EQ(sink.entries[0].line, 3);
    }
    kwVerbose = 0;
    sink.entries.clear();
    KwLogLineAt(KWLOG_VERBOSE, nullptr, 0, "%s", "hidden");
    EXPECT_TRUE(sink.entries.empty());
}

TEST_F(KwLogTest, VerboseTextsPassOnlyWhileTheChannelIsOn)
{
    kwVerbose = 0;
    KwLog(KWLOG_VERBOSE, "hidden");
    EXPECT_EQ(KwLogWanted(KWLOG_VERBOSE), 0);
    EXPECT_EQ(KwLogWanted(KWLOG_ERROR), 1);
    kwVerbose = 1;
    KwLog(KWLOG_VERBOSE, "shown");
    // The text sent while the channel was off is dropped, not held back until it is turned on.
    ASSERT_EQ(sink.entries.size(), 1u);
    EXPECT_EQ(sink.entries[0].text, "shown");
}

TEST_F(KwLogTest, NullRestoresTheDefaultSink)
{
    // Null selects a built-in sink, not silence: the getter then returns a non-null sink that is
    // not the recorder.
    KwLogSink *mine = KwSetLogSink(nullptr);
    EXPECT_EQ(mine, &sink);
    EXPECT_NE(KwGetLogSink(), &sink);
    EXPECT_NE(KwGetLogSink(), nullptr);
    KwSetLogSink(&sink);
}

TEST_F(KwLogTest, FormattedMessageNamesFileAndLineAndIsCutToFit)
{
    // The line number shows only with a source and when it is not 0. The size includes the
    // terminating zero, so size 6 leaves five characters of "f.fld(3): text", which is "f.fld".
    struct Case
    {
        const char *source;
        int line;
        int size;
        const char *expected;
    } cases[] = {
        {nullptr, 0, 64, "text"},
        {"f.fld", 3, 64, "f.fld(3): text"},
        {"f.fld", 0, 64, "f.fld: text"},
        {"f.fld", 3, 6, "f.fld"},
    };
    for (const Case &c : cases) {
        KwLogMessage m = {KWLOG_ERROR, c.source, c.line, "text"};
        char buf[64];
        KwLogFormatMessage(buf, c.size, m);
        EXPECT_STREQ(buf, c.expected);
    }
}

TEST_F(KwLogTest, LongTextsAreCutNotOverrun)
{
    std::string longText(KWLOG_TEXT_SIZE * 2, 'x');
    KwLog(KWLOG_INFO, "%s", longText.c_str());
    ASSERT_EQ(sink.entries.size(), 1u);
    // One place of the buffer goes to the terminating zero, so twice KWLOG_TEXT_SIZE characters
    // come out as KWLOG_TEXT_SIZE - 1.
    EXPECT_EQ(sink.entries[0].text.size(), (size_t)KWLOG_TEXT_SIZE - 1);
}

}  // namespace
