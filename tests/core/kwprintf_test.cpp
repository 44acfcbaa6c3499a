/*
 * Checks formatted printing through KwPrintf sinks, the error hook and the progress counter. Text
 * is formatted into a buffer of fixed size and then handed to a sink's Output, or to standard
 * output when there is no sink, so the tests either collect it in a recorder or capture standard
 * output. The current sink, the switches, the error handler and the progress clock are globals.
 * The progress tests replace the clock with a variable they move by hand, so nothing has to wait.
 */
#include "core/kwerror.h"
#include "core/kwprintf.h"
#include "core/kwprogress.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/support/testoutput.h"

namespace {

class PrintfRecorder : public KwPrintf
{
public:
    std::string text;
    void Output(const char *t) override
    {
        text += t;
    }
};

// Restoring in the destructor also covers a test that returns early. Declare the sink before its
// scope, so that the scope ends first and kwCurrentPrintf does not outlive what it points to.
class CurrentSinkScope
{
public:
    explicit CurrentSinkScope(KwPrintf *sink) : saved(kwCurrentPrintf)
    {
        kwCurrentPrintf = sink;
    }
    ~CurrentSinkScope()
    {
        kwCurrentPrintf = saved;
    }

private:
    KwPrintf *saved;
};

TEST(KwPrintf, VerbosePrintfFollowsTheFlag)
{
    aerotest::CaptureStdout out;
    KwVerboseOff();
    EXPECT_EQ(0, KwVerbosePrintf("silent %d\n", 1));
    KwVerboseOn();
    // The result counts the characters printed, with the line feed: "loud 42\n" is 8. A silenced
    // call returns 0.
    EXPECT_EQ(8, KwVerbosePrintf("loud %d\n", 42));
    EXPECT_EQ("loud 42\n", out.Take());
}

TEST(KwPrintf, ShellItemReportIsOffByDefault)
{
    aerotest::CaptureStdout out;
    EXPECT_EQ(0, kwShellItemReport);
    EXPECT_EQ(0, KwShellItemPrintf("x"));
    KwShellItemReportOn();
    EXPECT_EQ(1, KwShellItemPrintf("y"));
    KwShellItemReportOff();
    EXPECT_EQ("y", out.Take());
}

TEST(KwPrintf, PrintfHonoursOnlyAnEnabledFlagOfOne)
{
    PrintfRecorder sink;
    // The flag is compared with 1, not tested for being nonzero, so 2 and -1 silence the sink just
    // as 0 does.
    for (int flag : {0, 2, -1}) {
        sink.outputEnabled = flag;
        EXPECT_EQ(0, sink.Printf("%s", "abc")) << flag;
    }
    EXPECT_EQ("", sink.text);
    sink.outputEnabled = 1;
    EXPECT_EQ(5, sink.Printf("a%dc\n", 12));
    EXPECT_EQ("a12c\n", sink.text);
}

TEST(KwPrintf, NullSinkPrintsToStandardOutput)
{
    aerotest::CaptureStdout out;
    EXPECT_EQ(3, KwPrintf::PrintTo(nullptr, "%s", "xyz"));
    EXPECT_EQ("xyz", out.Take());
}

TEST(KwPrintf, PrintStatementGoesToTheCurrentSink)
{
    {
        aerotest::CaptureStdout out;
        CurrentSinkScope scope(nullptr);
        // The constructor of this temporary object prints, and with a null current sink the text
        // goes to standard output.
        KwPrintf("to stdout %d", 7);
        EXPECT_EQ("to stdout 7", out.Take());
    }
    PrintfRecorder sink;
    CurrentSinkScope scope(&sink);
    KwPrintf("to sink");
    sink.outputEnabled = 0;
    KwPrintf("dropped");
    KwPrintf(0, " forced");  // the second form ignores every flag
    EXPECT_EQ("to sink forced", sink.text);
}

TEST(KwPrintf, LongTextIsCutAtTheBuffer)
{
    PrintfRecorder sink;
    std::string big(10000, 'q');
    // The result counts what was kept, not what was asked: of 10000 characters
    // KWPRINTF_BUFFER_SIZE - 1 remain, with one place left for the terminating zero.
    EXPECT_EQ(KWPRINTF_BUFFER_SIZE - 1, sink.Printf("%s", big.c_str()));
    EXPECT_EQ(std::string(KWPRINTF_BUFFER_SIZE - 1, 'q'), sink.text);
}

class RecordingHandler : public KwErrorHandler
{
public:
    int code = 0;
    std::string name;
    void Notify(int c, const char *f) override
    {
        code = c;
        name = f;
    }
};

TEST(KwErrorHook, ForwardsOnlyToARegisteredHandler)
{
    KwNotifyError(1, "nobody listens");  // no handler: nothing happens
    RecordingHandler handler;
    KwRegisterErrorHandler(&handler);
    KwNotifyError(1, "KwArray::Alloc()");
    // Registering null removes the handler, which is a local object and must not be called after
    // this test.
    KwRegisterErrorHandler(nullptr);
    EXPECT_EQ(1, handler.code);
    EXPECT_EQ("KwArray::Alloc()", handler.name);
}

// A clock the tests move by hand, in milliseconds.
unsigned int fakeNow = 0;
unsigned int FakeClock()
{
    return fakeNow;
}

class ProgressTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedClock = kwProgressClock;
        savedRate = kwProgressClockTicksPerSecond;
        kwProgressClock = FakeClock;
        // At 1000 ticks per second one tick is a millisecond. The start at 10000 leaves room to
        // set the clock back.
        kwProgressClockTicksPerSecond = 1000;
        fakeNow = 10000;
        counter.SetOutput(&sink);
    }
    void TearDown() override
    {
        kwProgressClock = savedClock;
        kwProgressClockTicksPerSecond = savedRate;
    }
    KwProgressClockFunc savedClock;
    unsigned int savedRate;
    PrintfRecorder sink;
    KwProgressCounter counter;
};

// The interval runs from the last print. Begin is at 10000, so 10500 is silent and 10501 prints
// 2/7. At 11001 exactly 500 ms have passed again, so the count rises to 3 unseen, and at 11502 it
// prints 4/7. End then prints the full total, 7/7, although the count stands at 4.
TEST_F(ProgressTest, PrintsOnlyAfterMoreThanTheInterval)
{
    counter.Begin(7);
    fakeNow += 500;
    counter.Show(1);  // exactly 500 ms: not yet
    EXPECT_EQ("", sink.text);
    fakeNow += 1;
    counter.Show(2);
    EXPECT_EQ("2/7\r", sink.text);
    fakeNow += 500;
    counter.Increment();
    EXPECT_EQ("2/7\r", sink.text);
    fakeNow += 501;
    counter.Increment();
    EXPECT_EQ("2/7\r4/7\r", sink.text);
    EXPECT_EQ(4, counter.GetCount());
    counter.End();
    EXPECT_EQ("2/7\r4/7\r7/7\nDone!\n", sink.text);
}

TEST_F(ProgressTest, WithoutTotalPrintsCountsAndDoneAlone)
{
    // A total of 0 leaves out the "/total" part, and End then has no final count to print before
    // "Done!".
    counter.Begin(0);
    fakeNow += 600;
    counter.Show(3);
    counter.End();
    EXPECT_EQ("3\rDone!\n", sink.text);
}

// The clock is unsigned, so 100 - 10000 taken as elapsed time would wrap to a huge number and
// print at once. Instead the counter starts its interval again at 100, and 601 is the first moment
// past 500 ms.
TEST_F(ProgressTest, ClockGoingBackResetsWithoutPrinting)
{
    counter.Begin(5);
    fakeNow = 100;  // earlier than Begin
    counter.Show(1);
    EXPECT_EQ("", sink.text);
    fakeNow = 601;  // 501 ms after the reset
    counter.Show(2);
    EXPECT_EQ("2/5\r", sink.text);
}

}  // namespace
