#ifndef AVINTENTIONHOOK_H
#define AVINTENTIONHOOK_H

// Where the flight-file reader finds the reader of intention blocks, the
// factory of every autopilot class, which lives in the autopilot library
// above the simulation. The autopilot library installs it
// (AvInstallAutopilots); until then the base reads a block over, up to and
// including its "ENDINTEN" line, and makes no autopilot, so a flight file
// with blocks still reads.

#include <stdio.h>

#include "core/kwinterfaceslot.h"

class AvAutopilot;

class AvIntentionReader
{
public:
    // Reads the lines after "INTENTIO" up to and including "ENDINTEN";
    // lineNo counts them and path and lineNo name a bad one. KWOK with the
    // block's autopilot (owned by the caller) or null; KWERR with null after
    // one message.
    virtual int ReadIntention(AvAutopilot *&made, FILE *fp, const char *path, int &lineNo);

protected:
    ~AvIntentionReader() = default;
};

extern KwInterfaceSlot<AvIntentionReader> avIntentionReader;

#endif
