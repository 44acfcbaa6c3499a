#include "core/kwreadtext.h"

#include <errno.h>
#include <limits.h>
#include <math.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include "core/kwconstants.h"
#include "core/kwprintf.h"

namespace {

thread_local KwReadPlace *currentPlace = nullptr;

bool IsFolderMode(unsigned mode)
{
    return (mode & S_IFMT) == S_IFDIR;
}

void ReportFolder(const char *path)
{
    KwLogAt(KWLOG_ERROR, path, 0, "%s is a folder, not a file.\n", path);
}

}  // namespace

bool KwIsFolder(const char *path)
{
    struct stat st;
    return path != nullptr && stat(path, &st) == 0 && IsFolderMode((unsigned)st.st_mode);
}

// The folder test after the open as well: the name may have changed between
// the two, and what counts is what was opened.
FILE *KwOpenForReading(const char *path, const char *mode)
{
    if (path == nullptr) {
        return nullptr;
    }
    if (KwIsFolder(path)) {
        ReportFolder(path);
        return nullptr;
    }
    FILE *fp = fopen(path, mode);
    if (fp == nullptr) {
        return nullptr;
    }
    struct stat st;
    if (fstat(fileno(fp), &st) == 0 && IsFolderMode((unsigned)st.st_mode)) {
        fclose(fp);
        ReportFolder(path);
        return nullptr;
    }
    return fp;
}

int KwReadInteger(const char *text)
{
    long long v = strtoll(text, nullptr, 10);
    return v < INT_MIN ? INT_MIN : (v > INT_MAX ? INT_MAX : (int)v);
}

unsigned int KwReadUnsigned(const char *text)
{
    long long v = strtoll(text, nullptr, 10);
    if (v < INT_MIN) {
        v = INT_MIN;
    } else if (v > (long long)UINT_MAX) {
        v = UINT_MAX;
    }
    return (unsigned int)(unsigned long long)v;
}

double KwReadReal(const char *text)
{
    double v = strtod(text, nullptr);
    return isfinite(v) ? v : 0.0;
}

int KwReadFiniteReal(double &value, const char *text)
{
    const double v = strtod(text, nullptr);
    if (!isfinite(v)) {
        return 0;
    }
    value = v;
    return 1;
}

double KwReadFileAngle(const char *text)
{
    return KwReadReal(text) * KW_RADIAN_PER_FILE_ANGLE_UNIT;
}

int KwReadFixedReal(double &value, const char *text)
{
    char *end = nullptr;
    const double v = strtod(text, &end);
    if (end == text || *end != 0 || !(fabs(v) <= KWREAD_MAX_FIXED_REAL)) {
        return 0;
    }
    value = v;
    return 1;
}

// strtoll, not strtol: a long has 32 bits on Windows, and an overflow must
// not read as the largest long there while it is refused elsewhere.
int KwReadWholeNumber(int &value, const char *text, int low, int high)
{
    char *end = nullptr;
    errno = 0;
    long long v = strtoll(text, &end, 10);
    if (end == text || *end != 0 || errno != 0 || v < low || v > high) {
        return 0;
    }
    value = (int)v;
    return 1;
}

int KwLookUpKeyword(KwKeyWordList &list, const char *const table[], const char *word)
{
    if (list.GetN() == 0) {
        list.MakeList(table);
    }
    return list.GetId(word);
}

KwReadPlace::KwReadPlace(const char *source, int line) : source(source), line(line), up(currentPlace)
{
    currentPlace = this;
}

KwReadPlace::~KwReadPlace()
{
    currentPlace = up;
}

const KwReadPlace *KwCurrentReadPlace()
{
    return currentPlace;
}

// The text ends with a line feed, as the texts of the older print paths do,
// so that a sink printing texts as they come keeps one message a line.
void KwReadError(const char *fmt, ...)
{
    const KwReadPlace *place = currentPlace;
    va_list ap;
    va_start(ap, fmt);
    KwVLogLineAt(KWLOG_ERROR, place != nullptr ? place->Source() : nullptr, place != nullptr ? place->Line() : 0, fmt,
                 ap);
    va_end(ap);
}
