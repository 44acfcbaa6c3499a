/*
 * Writes through a stdio handle that is null when the file did not open or is already closed, a
 * state in which Line does nothing and Close fails.
 */
#include "geometry/scenery/kwscenerytext.h"

#include <stdarg.h>

KwSceneryTextWriter::KwSceneryTextWriter(const char *path)
    : fp(path != nullptr ? fopen(path, "w") : nullptr), lines(0)
{
}

KwSceneryTextWriter::~KwSceneryTextWriter()
{
    if (fp != nullptr) {
        fclose(fp);
    }
}

void KwSceneryTextWriter::Line(const char *fmt, ...)
{
    if (fp == nullptr) {
        return;
    }
    va_list ap;
    va_start(ap, fmt);
    vfprintf(fp, fmt, ap);
    va_end(ap);
    ++lines;
}

KWRESULT KwSceneryTextWriter::Close()
{
    if (fp == nullptr) {
        return KWERR;
    }
    bool ok = ferror(fp) == 0;
    // fclose stands left of the && so that it runs even after a write error.
    ok = fclose(fp) == 0 && ok;
    fp = nullptr;
    return ok ? KWOK : KWERR;
}

KWRESULT KwSceneryTextWriter::Finish(int &lineCount)
{
    if (Close() != KWOK) {
        return KWERR;
    }
    KwPrintf("Wrote %d lines.\n", lines);
    lineCount = lines;
    return KWOK;
}
