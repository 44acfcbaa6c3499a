#ifndef TESTOUTPUT_H
#define TESTOUTPUT_H

// Captures what the code under test prints: the library's verbose trace and
// its plain output, which reach the log (core/kwlog.h) at the verbose and
// info levels. While alive the verbose channel is on, so the trace is seen
// whatever a program would choose; the channel and the log sink in force
// before are put back when the capture ends. Errors and warnings pass on to
// the sink in force before.

#include <string>

#include "core/kwlog.h"

namespace aerotest {

class CaptureStdout : public KwLogSink
{
public:
    CaptureStdout();
    ~CaptureStdout() override;
    std::string Take();  // ends the capture and returns the text

    void Write(const KwLogMessage &message) override;

    CaptureStdout(const CaptureStdout &) = delete;
    CaptureStdout &operator=(const CaptureStdout &) = delete;

private:
    bool active;
    std::string text;
    int savedVerbose;
    KwLogSink *next;
    KwLogSink *saved;
};

}  // namespace aerotest

#endif
