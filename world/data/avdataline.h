#ifndef AVDATALINE_H
#define AVDATALINE_H

// Reads one line of a keyword file as the engine's readers take it: the
// whole line is read, whatever its length, and cut to its first 255
// characters; the line feed and a carriage return before it are removed, so
// CR LF and LF files read the same on every system. Returns the text, or null
// at the end of the file.

#include <stdio.h>

#include "core/kwstring.h"

enum { AVDATALINE_MAX_CHARS = 255 };

const char *AvReadDataLine(KwString &line, FILE *fp);

#endif
