// Reading an airplane data file.

#include <stdio.h>
#include <string.h>

#include "world/avairplanepropertylocal.h"
#include "world/avdataline.h"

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

int AvAirplaneProperty::LoadDataFile(const char *path)
{
    FILE *fp = fopen(path, "r");
    if (fp == nullptr) {
        return 0;
    }
    KwArray<KwString> deferred;
    KwString line;
    const char *text;
    while ((text = AvReadDataLine(line, fp)) != nullptr) {
        if (IsDeferredLoad(text)) {
            deferred.Append(line);
        } else if (Interpret(text, path) != 1) {
            fclose(fp);
            return 0;
        }
    }
    fclose(fp);
    for (int i = 0; i < deferred.GetN(); ++i) {
        Interpret(deferred[i].GetArray(), path);
    }
    return 1;
}
