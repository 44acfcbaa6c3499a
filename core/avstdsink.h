#ifndef AVSTDSINK_H
#define AVSTDSINK_H

// The engine's message and error sinks.
//
// Both hand their texts to the one log (core/kwlog.h), so that whoever
// listens there sees every engine message with its level. AvStdout sends a
// message at the info level and, unless told not to, shows it in a modal
// box captioned "MESSAGE" (core/kwmessagebox.h). AvStderr sends an error at
// the error level; the log sink that the engine's programs install at
// start-up (platform/averrorlog.h) writes it into the error file "averr.txt"
// of the current folder and shows it in a box captioned "ERROR", as the
// flags of the AvStderr that printed it say (an error logged otherwise: the
// global avStderr's). Neither adds or strips line ends. A sink whose
// enabled flag is not 1 prints nothing (KwPrintf::Printf does not call
// Output then).
//
// Engine errors are printed on the global avStderr: avStderr.Printf(...).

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

    // The AvStderr whose text the log is handling now, else the global one:
    // whose flags the error file and box follow.
    static const AvStderr &Printing();
};

extern AvStdout avStdout;  // boxes on
extern AvStderr avStderr;  // boxes on, overwrite 1

#endif
