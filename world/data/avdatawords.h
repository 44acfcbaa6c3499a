#ifndef AVDATAWORDS_H
#define AVDATAWORDS_H

// Cuts a data line into words the way the keyword readers do: the text is
// copied into buf (cut to AVDATALINE_MAX_CHARS characters) and split there
// at blanks and tabs, double quotes keeping blanks (KwTokenizeLine). At most
// max words; words needs max + 1 entries. Returns the word count.

#include <string.h>

#include "core/kwsplit.h"
#include "world/data/avdataline.h"

inline int AvSplitDataLine(char (&buf)[AVDATALINE_MAX_CHARS + 1], const char *text, char *words[], int max)
{
    strncpy(buf, text, AVDATALINE_MAX_CHARS);
    buf[AVDATALINE_MAX_CHARS] = 0;
    int count = 0;
    KwTokenizeLine(count, words, max, buf);
    return count;
}

#endif
