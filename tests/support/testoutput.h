#ifndef TESTOUTPUT_H
#define TESTOUTPUT_H

// Captures what the code under test writes to standard output, where the
// library's diagnostics go, together with the texts it sends through the log
// sink (core/kwlog.h) meanwhile, in the order they come: a reader's data
// error reads as it prints.

#include <string>

class KwLogSink;

namespace aerotest {

class CaptureStdout
{
public:
    CaptureStdout();
    ~CaptureStdout();
    std::string Take();  // ends the capture and returns the text

private:
    class ToStdout;
    bool active;
    ToStdout *sink;
    KwLogSink *saved;
};

}  // namespace aerotest

#endif
