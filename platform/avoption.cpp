#include "platform/avoption.h"

#include <stdio.h>
#include <string.h>

#include "core/kwlog.h"
#include "core/kwreadtext.h"
#include "core/kwresult.h"

AvOption avOption;

namespace {

enum Kind {
    REMARK,
    SCREEN_MODE,  // a whole number
    EXACT_TRUE,   // on only for the exact word TRUE
    TRUE_FALSE    // TRUE or FALSE; any other word is FALSE, with a message
};

struct Rule {
    const char *keyword;
    Kind kind;
    int AvOption::*member;
};

// The file's lines in the order Save writes them. The first keyword that
// begins a line's first word is taken, so none may begin a later one.
const Rule kRules[] = {
    {"REM", REMARK, nullptr},
    {"SCREENMOD", SCREEN_MODE, &AvOption::screenMode},
    {"RMBRWSIZE", TRUE_FALSE, &AvOption::rememberWindowSize},
    {"SOUND", EXACT_TRUE, &AvOption::sound},
    {"OPENDEMO", EXACT_TRUE, &AvOption::openingDemo},
};

enum { MAX_WORDS = 32, MAX_SCREEN_MODE = 1000000 };

const char *TrueFalse(int flag)
{
    return flag ? "TRUE" : "FALSE";
}

int ApplyValue(AvOption &o, const Rule &rule, const char *value, const char *fileName, int lineNo)
{
    int &option = o.*rule.member;
    switch (rule.kind) {
    case SCREEN_MODE:
        if (KwReadWholeNumber(option, value, -MAX_SCREEN_MODE, MAX_SCREEN_MODE) != 1) {
            KwLogAt(KWLOG_ERROR, fileName, lineNo, "The screen mode %s is no number\n", value);
            return KWERR;
        }
        return KWOK;
    case EXACT_TRUE:
        option = strcmp(value, "TRUE") == 0;
        return KWOK;
    default:
        option = strcmp(value, "TRUE") == 0;
        if (!option && strcmp(value, "FALSE") != 0) {
            KwLogAt(KWLOG_WARNING, fileName, lineNo, "AvCmdTrueFalse : Unknown String %s\n", value);
        }
        return KWOK;
    }
}

// Applies one line's words to the record; KWERR when the value is missing
// or is no number where one is needed.
int ApplyWords(AvOption &o, const KwLineWords &words, const char *fileName, int lineNo)
{
    const int id = words.Count() < 1 ? -1 : KwFindRule(kRules, words.Word(0));
    if (id < 0 || kRules[id].kind == REMARK) {
        return KWOK;
    }
    if (words.Count() < 2) {
        KwLogAt(KWLOG_ERROR, fileName, lineNo, "%s has no value\n", words.Word(0));
        return KWERR;
    }
    return ApplyValue(o, kRules[id], words.Word(1), fileName, lineNo);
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

// Each line is a data line: its first 255 characters count, the rest of a
// longer line is passed over.
int AvOption::Load(const char *fileName)
{
    FILE *fp = fopen(fileName, "r");
    if (!fp) {
        return KWERR;
    }
    AvOption read;
    KwString line;
    int result = KWOK;
    for (int lineNo = 1; result && KwReadDataLine(line, fp) != nullptr; lineNo++) {
        KwLineWords words(line.GetArray(), KwDataWords(MAX_WORDS));
        result = ApplyWords(read, words, fileName, lineNo);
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
    bool ok = fp != nullptr;
    for (const Rule &rule : kRules) {
        if (ok && rule.kind == SCREEN_MODE) {
            ok = fprintf(fp, "%s %d\n", rule.keyword, this->*rule.member) > 0;
        } else if (ok && rule.kind != REMARK) {
            ok = fprintf(fp, "%s %s\n", rule.keyword, TrueFalse(this->*rule.member)) > 0;
        }
    }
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
