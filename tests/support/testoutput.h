#ifndef TESTOUTPUT_H
#define TESTOUTPUT_H

// Captures what the code under test writes to standard output, where the
// library's diagnostics go.

#include <string>

namespace aerotest {

class CaptureStdout
{
public:
    CaptureStdout();
    ~CaptureStdout();
    std::string Take();  // ends the capture and returns the text

private:
    bool active;
};

}  // namespace aerotest

#endif
