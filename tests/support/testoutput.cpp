#include "tests/support/testoutput.h"

#include <stdio.h>

#include <gtest/gtest.h>

#include "core/kwlog.h"

namespace aerotest {

// Every text goes to standard output as it comes, whatever its level.
class CaptureStdout::ToStdout : public KwLogSink
{
public:
    void Write(const KwLogMessage &message) override
    {
        fputs(message.text, stdout);
    }
};

CaptureStdout::CaptureStdout() : active(true), sink(new ToStdout), saved(nullptr)
{
    fflush(stdout);
    testing::internal::CaptureStdout();
    saved = KwSetLogSink(sink);
}

CaptureStdout::~CaptureStdout()
{
    Take();
    delete sink;
}

std::string CaptureStdout::Take()
{
    if (!active) {
        return std::string();
    }
    active = false;
    KwSetLogSink(saved);
    fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

}  // namespace aerotest
