// Reading an airplane data file.

#include "world/airplane/avairplanedatareader.h"

#include <stdio.h>
#include <string.h>

#include "core/kwarray.h"
#include "core/kwreadtext.h"
#include "core/kwstring.h"

namespace {

// The four weapon loads that wait for the end of the file, so that they
// find the hardpoints, limits and coefficients of the whole file.
bool IsDeferredLoad(const char *line)
{
    static const char *const deferred[] = {"INITIAAM", "INITIAGM", "INITBOMB", "INITRCKT"};
    for (const char *keyword : deferred) {
        if (strncmp(line, keyword, 8) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The file is the read place of every message its lines give, a deferred
// load reported at its own line.
int AvAirplaneDataReader::ReadFile(const char *path)
{
    FILE *fp = KwOpenForReading(path, "r");
    if (fp == nullptr) {
        return 0;
    }
    KwReadPlace place(path);
    KwArray<KwString> deferred;
    KwArray<int> deferredLine;
    KwString line;
    const char *text;
    while ((text = KwReadDataLine(line, fp)) != nullptr) {
        place.NextLine();
        if (IsDeferredLoad(text)) {
            deferred.Append(line);
            deferredLine.Append(place.Line());
        } else if (ReadLine(text, path) != 1) {
            fclose(fp);
            return 0;
        }
    }
    fclose(fp);
    for (int i = 0; i < deferred.GetN() && i < deferredLine.GetN(); ++i) {
        place.SetLine(deferredLine[i]);
        ReadLine(deferred[i].GetArray(), path);
    }
    return 1;
}
