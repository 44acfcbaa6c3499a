// Every older output channel of the library and the engine ends in the one
// log sink, with its level.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "core/avstdsink.h"
#include "core/kwlog.h"
#include "core/kwmessagebox.h"
#include "core/kwprintf.h"
#include "tests/support/testerrorsink.h"

namespace {

// Keeps level and text only, since the routes are compared by these two and not by their place.
class RouteRecorder : public KwLogSink
{
public:
    std::vector<std::pair<int, std::string>> got;
    void Write(const KwLogMessage &m) override
    {
        got.emplace_back(m.level, m.text);
    }
};

class RecordingBox : public KwMessageBox
{
public:
    std::vector<std::string> shown;  // caption, a line end, then the text
    void Show(const char *text, const char *caption) override
    {
        shown.push_back(std::string(caption) + "\n" + text);
    }
};

// A recording sink and box, no current KwPrintf sink, every switch off; all
// put back afterwards.
class KwLogRoute : public testing::Test
{
protected:
    // Members are initialized in the order of their declaration, so sink and box are complete
    // before their addresses are installed. Moving them below the saved pointers would break that.
    // Both set calls return what was installed before.
    KwLogRoute()
        : savedSink(KwSetLogSink(&sink)), savedBox(kwMessageBox.Set(&box)),
          savedCurrent(kwCurrentPrintf), savedVerbose(kwVerbose), savedShellItem(kwShellItemReport)
    {
        kwCurrentPrintf = nullptr;
        kwVerbose = 0;
        kwShellItemReport = 0;
    }
    // The body runs before the members are destroyed, so the globals stop pointing at sink and box
    // while these still exist.
    ~KwLogRoute() override
    {
        KwSetLogSink(savedSink);
        kwMessageBox.Set(savedBox);
        kwCurrentPrintf = savedCurrent;
        kwVerbose = savedVerbose;
        kwShellItemReport = savedShellItem;
    }

    RouteRecorder sink;
    RecordingBox box;
    KwLogSink *savedSink;
    KwMessageBox *savedBox;
    KwPrintf *savedCurrent;
    int savedVerbose;
    int savedShellItem;
};

TEST(KwLogDefaults, VerboseChannelIsOffUntilAProgramTurnsItOn)
{
    // The start value comes from the test support, because kwVerbose read here would show whatever
    // the program has left in it by now.
    EXPECT_EQ(0, aerotest::VerboseAtStart());
    int saved = kwVerbose;
    KwVerboseOff();
    EXPECT_EQ(0, KwLogWanted(KWLOG_VERBOSE));
    KwVerboseOn();
    EXPECT_EQ(1, KwLogWanted(KWLOG_VERBOSE));
    kwVerbose = saved;
}

TEST_F(KwLogRoute, EachChannelReachesTheSinkWithItsLevel)
{
    struct Row
    {
        const char *channel;
        std::function<void()> print;
        int level;
        const char *text;
    };
    // Each row must produce exactly one message, with its text unchanged: a line feed is neither
    // added nor removed on these routes. KwPrintf("p %d", 1) builds a temporary object whose
    // constructor does the printing, while base.Printf goes through a sink object that has no
    // Output of its own.
    const Row rows[] = {
        {"print statement", [] { KwPrintf("p %d", 1); }, KWLOG_INFO, "p 1"},
        {"forced print statement", [] { KwPrintf(0, "f %d", 2); }, KWLOG_INFO, "f 2"},
        {"print to no sink", [] { KwPrintf::PrintTo(nullptr, "n%s", "x"); }, KWLOG_INFO, "nx"},
        {"base sink", [] { KwPrintf base; base.Printf("b\n"); }, KWLOG_INFO, "b\n"},
        {"verbose",
         [] {
             KwVerboseOn();
             KwVerbosePrintf("KwArray::v()\n  Array Subscript Exceeded\n");
         },
         KWLOG_VERBOSE, "KwArray::v()\n  Array Subscript Exceeded\n"},
        {"shell items",
         [] {
             KwShellItemReportOn();
             KwShellItemPrintf("all deleted\n");
         },
         KWLOG_INFO, "all deleted\n"},
        {"engine messages", [] { avStdout.Printf("Hello %d\n", 3); }, KWLOG_INFO, "Hello 3\n"},
        {"engine errors", [] { avStderr.Printf("Cannot Load %s\n", "x"); }, KWLOG_ERROR, "Cannot Load x\n"},
    };
    for (const Row &row : rows) {
        sink.got.clear();
        row.print();
        ASSERT_EQ(1u, sink.got.size()) << row.channel;
        EXPECT_EQ(row.level, sink.got[0].first) << row.channel;
        EXPECT_EQ(row.text, sink.got[0].second) << row.channel;
        // The verbose and shell item rows leave their switches on, so both go back to 0 to let the
        // next row start from the same state.
        kwVerbose = 0;
        kwShellItemReport = 0;
    }
}

TEST_F(KwLogRoute, SwitchedOffChannelsSendNothing)
{
    EXPECT_EQ(0, KwVerbosePrintf("trace %d\n", 1));
    EXPECT_EQ(0, KwShellItemPrintf("items\n"));
    // A separate object is switched off here, so the shared avStderr stays enabled for other
    // tests.
    AvStderr off;
    off.outputEnabled = 0;
    EXPECT_EQ(0, off.Printf("lost"));
    EXPECT_TRUE(sink.got.empty());
}

TEST_F(KwLogRoute, ACurrentSinkTakesThePrintStatementAwayFromTheLog)
{
    class Mine : public KwPrintf
    {
    public:
        std::string text;
        void Output(const char *t) override
        {
            text += t;
        }
    } mine;
    // The test does not reset the current sink itself, since the fixture's destructor puts the
    // saved pointer back.
    mine.SetCurrent();
    KwPrintf("to mine");
    EXPECT_EQ("to mine", mine.text);
    EXPECT_TRUE(sink.got.empty());
}

TEST_F(KwLogRoute, MessagesShowABoxUnlessToldErrorsLeaveItToTheSink)
{
    // noMessageBox is set on a local object, which keeps the change away from the shared avStdout.
    AvStdout out;
    out.Printf("shown");
    out.noMessageBox = 1;
    out.Printf("not shown");
    avStderr.Printf("an error");
    ASSERT_EQ(1u, box.shown.size());
    EXPECT_EQ("MESSAGE\nshown", box.shown[0]);
    // All three texts are logged but only "shown" opens a box: the second has noMessageBox set to
    // 1, and the third goes out through the error channel.
    EXPECT_EQ(3u, sink.got.size());
}

TEST_F(KwLogRoute, NoInstalledBoxShowsNothing)
{
    kwMessageBox.Set(nullptr);
    // With no box installed the direct call does nothing at all and adds no log entry, so the
    // single entry counted below comes from the Printf.
    KwShowMessageBox("text", "MESSAGE");
    avStdout.Printf("still logged");
    EXPECT_TRUE(box.shown.empty());
    ASSERT_EQ(1u, sink.got.size());
}

// The test programs' own sink: what no test expects fails the test, and no
// box reaches a user.
TEST(TestProgramLog, UnexpectedErrorsWarningsAndBoxesFailTheTest)
{
    // This test uses no fixture, so the program's own sink is the one in place.
    // EXPECT_NONFATAL_FAILURE passes only if the statement causes exactly one non-fatal failure
    // containing the given text.
    EXPECT_NONFATAL_FAILURE(KwLog(KWLOG_ERROR, "boom\n"), "unexpected error: boom");
    EXPECT_NONFATAL_FAILURE(KwLogAt(KWLOG_WARNING, "a.srf", 4, "odd\n"), "unexpected warning: a.srf(4): odd");
    // Printf on avStdout both logs an info message and shows a box. As only one failure is
    // accepted, the box must fail the test and the info message must not.
    EXPECT_NONFATAL_FAILURE(avStdout.Printf("hello\n"), "unexpected message box MESSAGE: hello");
}

TEST(TestProgramLog, CapturedErrorsAreKeptAsPrinted)
{
    aerotest::CaptureErrorPrints errors;
    avStderr.Printf("Load Error :%s\n", "x.srf");
    KwLogAt(KWLOG_ERROR, "b.dnm", 9, "Cannot read B\n");
    KwLog(KWLOG_WARNING, "odd\n");
    // Errors and warnings are kept in the order sent, with the place in front where there is one,
    // as in "b.dnm(9): ". Take also empties the capture, which is why Text gives "" afterwards.
    EXPECT_EQ("Load Error :x.srf\nb.dnm(9): Cannot read B\nodd\n", errors.Take());
    EXPECT_EQ("", errors.Text());
}

}  // namespace
