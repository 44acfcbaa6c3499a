/*
 * Sends the lower log levels through stdout while googletest captures it, so they keep their order
 * among direct prints.
 */
#include "tests/support/testoutput.h"

#include <stdio.h>

#include <gtest/gtest.h>

namespace aerotest {

CaptureStdout::CaptureStdout()
    : active(true), next(KwGetLogSink()), saved(KwSetLogSink(this))
{
    // Text buffered earlier must leave first, or it would land in the capture.
    fflush(stdout);
    testing::internal::CaptureStdout();
}

CaptureStdout::~CaptureStdout()
{
    Take();
}

void CaptureStdout::Write(const KwLogMessage &message)
{
    if (message.level > KWLOG_INFO) {
        next->Write(message);
        return;
    }
    char buf[KWLOG_TEXT_SIZE + 256];
    KwLogFormatMessage(buf, (int)sizeof(buf), message);
    fputs(buf, stdout);
}

std::string CaptureStdout::Take()
{
    // The destructor calls this again after an explicit Take; the capture must end only once.
    if (!active) {
        return std::string();
    }
    active = false;
    KwSetLogSink(saved);
    fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

}  // namespace aerotest
