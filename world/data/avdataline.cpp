/*
 * Reads a line into the caller's string, cuts it, then strips every trailing carriage return, not
 * just one.
 */
#include "world/data/avdataline.h"

const char *AvReadDataLine(KwString &line, FILE *fp)
{
    if (line.Fgets(fp) == nullptr) {
        return nullptr;
    }
    if (line.Strlen() > AVDATALINE_MAX_CHARS) {
        line.SetCharacter(AVDATALINE_MAX_CHARS, 0);
    }
    while (line.LastChar() == '\r') {
        line.DeleteLastCharacter();
    }
    return line.GetArray();
}
