#include "geometry/scenery/kwscenerytext.h"

#include <limits.h>
#include <math.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>

#include "core/kwsplit.h"
#include "core/kwtext.h"

KwSceneryWords::KwSceneryWords(const char *line) : count(0), failed(false)
{
    words[0] = nullptr;
    if (copy.Set(line) != KWOK) {
        failed = true;
        return;
    }
    char *text = copy.GetArray();
    KwToUpperCase(text);
    KwStripTrailingBlanks(text);
    KwTokenizeLine(count, words, KWSCENERY_MAX_WORDS, text);
}

const char *KwSceneryWords::Word(int i) const
{
    return (0 <= i && i < count) ? words[i] : "";
}

bool KwSceneryWords::Is(int i, const char *text) const
{
    return 0 <= i && i < count && strcmp(words[i], text) == 0;
}

int KwSceneryWords::Integer(int i) const
{
    return KwSceneryReadInteger(Word(i));
}

unsigned int KwSceneryWords::Unsigned(int i) const
{
    long long v = strtoll(Word(i), nullptr, 10);
    if (v < INT_MIN) {
        v = INT_MIN;
    } else if (v > (long long)UINT_MAX) {
        v = UINT_MAX;
    }
    return (unsigned int)(unsigned long long)v;
}

double KwSceneryWords::Real(int i) const
{
    return KwSceneryReadReal(Word(i));
}

double KwSceneryReadReal(const char *text)
{
    double v = strtod(text, nullptr);
    return isfinite(v) ? v : 0.0;
}

int KwSceneryReadInteger(const char *text)
{
    long long v = strtoll(text, nullptr, 10);
    return v < INT_MIN ? INT_MIN : (v > INT_MAX ? INT_MAX : (int)v);
}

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
