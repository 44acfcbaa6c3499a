#ifndef TESTERRORSINK_H
#define TESTERRORSINK_H

// The error sink of the test programs.
//
// Every test program diverts the engine's error sink (avStderr) for its whole
// run: an error printed where no test expects one fails the running test with
// the text, and no error file is written and no box is shown. A test that
// expects errors captures them with CaptureErrorPrints and checks the text.

#include <string>

class KwPrintf;

namespace aerotest {

// While alive, the errors printed on avStderr are collected here instead of
// failing the test; the previous diversion is restored on destruction.
class CaptureErrorPrints
{
public:
    CaptureErrorPrints();
    ~CaptureErrorPrints();
    std::string Take();  // the text so far, emptying the capture
    const std::string &Text() const;

    CaptureErrorPrints(const CaptureErrorPrints &) = delete;
    CaptureErrorPrints &operator=(const CaptureErrorPrints &) = delete;

private:
    class Sink;
    Sink *sink;
    KwPrintf *saved;
};

}  // namespace aerotest

#endif
