#include "tests/support/testoutput.h"

#include "core/kwprintf.h"

namespace aerotest {

CaptureStdout::CaptureStdout()
    : active(true), savedVerbose(kwVerbose), next(KwGetLogSink()), saved(KwSetLogSink(this))
{
    kwVerbose = 1;
}

CaptureStdout::~CaptureStdout()
{
    Take();
}

void CaptureStdout::Write(const KwLogMessage &message)
{
    if (message.level <= KWLOG_INFO) {
        char buf[KWLOG_TEXT_SIZE + 256];
        KwLogFormatMessage(buf, (int)sizeof(buf), message);
        text += buf;
    } else {
        next->Write(message);
    }
}

std::string CaptureStdout::Take()
{
    if (!active) {
        return std::string();
    }
    active = false;
    KwSetLogSink(saved);
    kwVerbose = savedVerbose;
    std::string t;
    t.swap(text);
    return t;
}

}  // namespace aerotest
