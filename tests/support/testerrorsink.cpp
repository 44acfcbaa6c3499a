/*
 * Sorts log messages by level: warnings and errors go to the CaptureErrorPrints in force or else
 * fail the running test, while lower levels pass to the next sink. A global test environment
 * installs the failing sink and message box before the tests run and restores the old ones
 * afterwards. Captures stack on top of that sink, so they must end in reverse order of creation.
 */
#include "tests/support/testerrorsink.h"

#include <gtest/gtest.h>

#include "core/kwmessagebox.h"
#include "core/kwprintf.h"

namespace aerotest {

namespace {

std::string Formatted(const KwLogMessage &message)
{
    char buf[KWLOG_TEXT_SIZE + 256];
    KwLogFormatMessage(buf, (int)sizeof(buf), message);
    return buf;
}

}  // namespace

// next is declared before saved and so is read before this object becomes the current sink. The
// other way round it would point at itself, and Write would recurse without end.
CaptureErrorPrints::CaptureErrorPrints() : next(KwGetLogSink()), saved(KwSetLogSink(this))
{
}

CaptureErrorPrints::~CaptureErrorPrints()
{
    KwSetLogSink(saved);
}

void CaptureErrorPrints::Write(const KwLogMessage &message)
{
    if (message.level >= KWLOG_WARNING) {
        text += Formatted(message);
    } else {
        next->Write(message);
    }
}

std::string CaptureErrorPrints::Take()
{
    std::string t;
    // The swap empties the capture, so a later Take returns just what was logged in between.
    t.swap(text);
    return t;
}

const std::string &CaptureErrorPrints::Text() const
{
    return text;
}

namespace {

// Stays -1 until SetUp has run.
int verboseAtStart = -1;

// Fails the running test on any error or warning that no CaptureErrorPrints
// expects; the rest goes to the standard streams.
class UnexpectedErrorSink : public KwLogSink
{
public:
    KwLogSink *next = nullptr;
    void Write(const KwLogMessage &message) override
    {
        if (message.level >= KWLOG_WARNING) {
            ADD_FAILURE() << "unexpected " << (message.level == KWLOG_ERROR ? "error" : "warning")
                          << ": " << Formatted(message);
        } else {
            next->Write(message);
        }
    }
};

// A box is never shown in a test; one asked for where no test expects it
// fails the test.
class UnexpectedBox : public KwMessageBox
{
public:
    void Show(const char *text, const char *caption) override
    {
        ADD_FAILURE() << "unexpected message box " << caption << ": " << text;
    }
};

class ErrorSinkEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // The current sink must be fetched before the replacement goes in, for the same reason as
        // in CaptureErrorPrints.
        sink.next = KwGetLogSink();
        savedSink = KwSetLogSink(&sink);
        savedBox = kwMessageBox.Set(&box);
        // The old switch is noted before it is overwritten, both for TearDown and for
        // VerboseAtStart.
        verboseAtStart = savedVerbose = kwVerbose;
        kwVerbose = 1;
    }
    void TearDown() override
    {
        KwSetLogSink(savedSink);
        kwMessageBox.Set(savedBox);
        kwVerbose = savedVerbose;
    }

private:
    UnexpectedErrorSink sink;
    UnexpectedBox box;
    KwLogSink *savedSink = nullptr;
    KwMessageBox *savedBox = nullptr;
    int savedVerbose = 0;
};

// Registration happens during static initialisation, so main needs no call. GoogleTest takes
// ownership of the environment and deletes it.
[[maybe_unused]] const testing::Environment *const registered =
    testing::AddGlobalTestEnvironment(new ErrorSinkEnvironment);

}  // namespace

int VerboseAtStart()
{
    return verboseAtStart;
}

}  // namespace aerotest
