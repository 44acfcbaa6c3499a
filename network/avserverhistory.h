#ifndef AVSERVERHISTORY_H
#define AVSERVERHISTORY_H

#include "core/kwarray.h"
#include "core/kwstring.h"

// The hosts a client reached, one per line, in "config/serverhistory.txt"
// of the data folder (or the file given).
#define AVSERVERHISTORY_FILE "config/serverhistory.txt"
enum { AVSERVERHISTORY_MAX_HOSTS = 1000, AVSERVERHISTORY_MAX_CHARS = 255 };

// Adds the host unless a line holds it already (compared exactly): 1 when
// it is recorded now or was before; 0 for an empty host, one with a line
// feed or carriage return or longer than AVSERVERHISTORY_MAX_CHARS, or a
// file that cannot be written.
int AvAddServerHistory(const char *host, const char *fileName = AVSERVERHISTORY_FILE);

// Every non-empty line, in file order (a missing file gives none): 1. 0,
// after a message naming the file and line, with no hosts, when a line is
// longer than AVSERVERHISTORY_MAX_CHARS or there are more than
// AVSERVERHISTORY_MAX_HOSTS; a carriage return ending a line is dropped.
int AvReadServerHistory(KwArray<KwString> &hosts, const char *fileName = AVSERVERHISTORY_FILE);

#endif
