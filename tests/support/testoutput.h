#ifndef TESTOUTPUT_H
#define TESTOUTPUT_H

// Captures what the code under test prints: the library's verbose trace and
// its plain output, which reach the log (core/kwlog.h) at the verbose and
// info levels, in the order printed (test programs keep the verbose channel
// on, tests/support/testerrorsink.h). While alive those two levels go to
// standard output, which is captured; errors and warnings pass on to the
// sink in force before, which is put back when the capture ends.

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
    KwLogSink *next;
    KwLogSink *saved;
};

}  // namespace aerotest

#endif
