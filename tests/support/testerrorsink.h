#ifndef TESTERRORSINK_H
#define TESTERRORSINK_H

// The log sink of the test programs.
//
// Every test program installs a capturing log sink (core/kwlog.h) for its
// whole run: an error or warning logged where no test expects one fails the
// running test with its text; verbose and info texts go on to standard
// output. No error file is written and no message box can open: a box asked
// for while no test has installed one of its own fails the test too.
//
// A test program is a program that wants the library's trace: it turns the
// verbose channel on for its run (a test that wants silence turns it off
// for its own scope and puts it back).
//
// A test that expects errors captures them with CaptureErrorPrints and
// checks the text; each message is kept as the default sink prints it
// ("file(line): text" for a data error, the text alone otherwise).

#include <string>

#include "core/kwlog.h"

namespace aerotest {

// While alive, errors and warnings are collected here instead of failing
// the test; other levels pass on to the sink that was current before,
// which is put back on destruction.
class CaptureErrorPrints : public KwLogSink
{
public:
    CaptureErrorPrints();
    ~CaptureErrorPrints() override;
    std::string Take();  // the text so far, emptying the capture
    const std::string &Text() const;

    void Write(const KwLogMessage &message) override;

    CaptureErrorPrints(const CaptureErrorPrints &) = delete;
    CaptureErrorPrints &operator=(const CaptureErrorPrints &) = delete;

private:
    std::string text;
    KwLogSink *next;   // the sink that was in force
    KwLogSink *saved;  // what KwSetLogSink returned, put back at the end
};

// How a data error about that line of the file begins when printed.
inline std::string Place(const std::string &file, int line)
{
    return file + "(" + std::to_string(line) + "): ";
}

// The verbose switch as the test program found it, before turning it on:
// what every program gets from the library.
int VerboseAtStart();

}  // namespace aerotest

#endif
