#include "platform/avoption.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "core/kwassert.h"
#include "core/kwkeyword.h"
#include "core/kwlog.h"
#include "core/kwresult.h"
#include "core/kwsplit.h"

namespace {

enum { REM, SCREENMOD, SOUND, OPENDEMO, RMBRWSIZE };
const char *const keywords[] = {"REM", "SCREENMOD", "SOUND", "OPENDEMO", "RMBRWSIZE", nullptr};
static_assert(KW_COUNT_OF(keywords) == RMBRWSIZE + 2, "one keyword per id, then the null");
enum { LINE_CHARS = 255, MAX_WORDS = 32 };

const char *TrueFalse(int flag)
{
    return flag ? "TRUE" : "FALSE";
}

// Reads one line of at most LINE_CHARS characters into buf; the rest of a
// longer line is skipped. 0 at the end of the file.
int ReadLine(FILE *fp, char (&buf)[LINE_CHARS + 2])
{
    if (!fgets(buf, sizeof buf, fp)) {
        return 0;
    }
    size_t n = strlen(buf);
    if (n > LINE_CHARS && buf[n - 1] != '\n') {
        int c;
        while ((c = fgetc(fp)) != EOF && c != '\n') {
        }
    }
    buf[n > LINE_CHARS ? LINE_CHARS : n] = 0;
    return 1;
}

// Applies one line's words to the record; KWERR when the value is missing
// or is no number where one is needed.
int ApplyWords(AvOption &o, int count, char *words[], const char *fileName, int lineNo)
{
    int key;
    if (count < 1 || !KwFindKeyword(key, words[0], keywords) || key == REM) {
        return KWOK;
    }
    if (count < 2) {
        KwLogAt(KWLOG_ERROR, fileName, lineNo, "%s has no value\n", words[0]);
        return KWERR;
    }
    const char *value = words[1];
    switch (key) {
    case SCREENMOD: {
        char *end;
        errno = 0;
        long mode = strtol(value, &end, 10);
        if (end == value || *end != 0 || errno != 0 || mode < -1000000 || mode > 1000000) {
            KwLogAt(KWLOG_ERROR, fileName, lineNo, "The screen mode %s is no number\n", value);
            return KWERR;
        }
        o.screenMode = (int)mode;
        break;
    }
    case SOUND:
        o.sound = strcmp(value, "TRUE") == 0;
        break;
    case OPENDEMO:
        o.openingDemo = strcmp(value, "TRUE") == 0;
        break;
    default:
        o.rememberWindowSize = strcmp(value, "TRUE") == 0;
        if (!o.rememberWindowSize && strcmp(value, "FALSE") != 0) {
            KwLogAt(KWLOG_WARNING, fileName, lineNo, "AvCmdTrueFalse : Unknown String %s\n", value);
        }
        break;
    }
    return KWOK;
}

}  // namespace

int AvOption::SetDefault()
{
    screenMode = 0;
    rememberWindowSize = 1;
    sound = 1;
    openingDemo = 1;
    return KWOK;
}

int AvOption::Load(const char *fileName)
{
    FILE *fp = fopen(fileName, "r");
    if (!fp) {
        return KWERR;
    }
    AvOption read;
    char line[LINE_CHARS + 2];
    char *words[MAX_WORDS + 1];
    int result = KWOK;
    for (int lineNo = 1; result && ReadLine(fp, line); lineNo++) {
        int count = 0;
        KwTokenizeLine(count, words, MAX_WORDS, line);
        result = ApplyWords(read, count, words, fileName, lineNo);
    }
    fclose(fp);
    if (result) {
        *this = read;
    }
    return result;
}

int AvOption::Save(const char *fileName) const
{
    FILE *fp = fopen(fileName, "w");
    bool ok = fp && fprintf(fp, "SCREENMOD %d\nRMBRWSIZE %s\nSOUND %s\nOPENDEMO %s\n", screenMode,
                            TrueFalse(rememberWindowSize), TrueFalse(sound), TrueFalse(openingDemo)) > 0;
    if (fp && fclose(fp) != 0) {
        ok = false;
    }
    if (!ok) {
        KwLog(KWLOG_ERROR, "Cannot Write Option File.\n");
        return KWERR;
    }
    return KWOK;
}

int AvScreenModeSize(int mode, int &width, int &height)
{
    static const int sizes[7][2] = {{400, 300}, {512, 384}, {640, 480}, {800, 600},
                                    {1024, 768}, {1152, 864}, {1280, 1024}};
    if (mode < 2 || mode > 8) {
        width = height = 0;
        return KWERR;
    }
    width = sizes[mode - 2][0];
    height = sizes[mode - 2][1];
    return KWOK;
}
