#ifndef AVSTDSINK_H
#define AVSTDSINK_H

// The engine's message and error sinks.
//
// AvStdout prints a message on standard output and shows it in a modal box
// captioned "MESSAGE". AvStderr writes an error into the error file
// "averr.txt" of the current folder (the data folder) and shows it in a modal
// box captioned "ERROR". Neither adds or strips line ends. The file is opened
// and closed on every text; a file that cannot be opened is skipped and the
// box is still shown. A sink whose enabled flag is not 1 prints nothing
// (KwPrintf::Printf does not call Output then).
//
// Engine errors are printed on the global avStderr: avStderr.Printf(...).
// Every such print shows a box in the Windows build, which blocks the
// calling thread until the user closes it.
//
// Diversion: while avStderrDivert is not null, the global avStderr hands its
// texts to that sink instead of the file and the box. Tests put a capturing
// sink there (tests/support/testerrorsink.h); nothing else sets it. Other
// AvStderr objects are never diverted.

#include "core/kwprintf.h"

class AvStdout : public KwPrintf
{
public:
    int noMessageBox;  // 1: print only

    AvStdout();
    void Output(const char *text) override;
    virtual const char *ClassName() const;  // "AvStdout"
    virtual ~AvStdout();
};

class AvStderr : public KwPrintf
{
public:
    int noMessageBox;  // 1: write the file only
    int overwrite;     // 1: each text replaces the file; other values append

    AvStderr();
    void Output(const char *text) override;
    virtual const char *ClassName() const;  // "AvStderr"
    virtual ~AvStderr();
};

extern AvStdout avStdout;  // boxes on
extern AvStderr avStderr;  // boxes on, overwrite 1

extern KwPrintf *avStderrDivert;  // null: avStderr writes the file and shows the box

#endif
