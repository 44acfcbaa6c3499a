#ifndef AVFLIGHTCONFIGLOCAL_H
#define AVFLIGHTCONFIGLOCAL_H

// The language of the flight-option file, shared by the class that reads and
// writes it (avflightconfig.cpp): one keyword table
// (avflightconfiglanguage.cpp) serves both directions.

#include <stdio.h>

#include "world/data/avflightoptions.h"

// Applies one line's words (word 0 its keyword); 1 when taken, 0 for an
// unknown keyword or a value the option cannot take (the option unchanged).
int AvApplyFlightOptionWords(AvFlightOptions &options, int count, char *const words[]);
// Copies a name into an option's text, cut to fit.
void AvCopyFlightOptionText(char *option, const char *text);
// Writes a line for every option of the table that is written, in the
// table's order.
void AvWriteFlightOptionLines(FILE *fp, const AvFlightOptions &options);

#endif
