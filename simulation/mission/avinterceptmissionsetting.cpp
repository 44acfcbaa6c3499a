/*
 * Reads, writes and compares the intercept options through one table that ties a keyword to the
 * member it sets and the range it accepts. Load hands its lines to ApplyInterceptLine, which looks
 * the keyword up in that table, while Save and the comparison walk the table from top to bottom. A
 * new option therefore needs a member and a row, and the place of the row decides its place in the
 * saved file.
 */
#include "simulation/mission/avinterceptmissionsetting.h"

#include <stdio.h>

#include "core/avtext.h"
#include "core/kwreadtext.h"
#include "world/data/avunits.h"

namespace {

using S = AvInterceptMissionSetting;

struct InterceptRule
{
    const char *keyword;
    int S::*option;
    int low, high;  // a switch: 0 and 1
    int isSwitch;
};

// In the order the file is written.
const InterceptRule kInterceptRules[] = {
    {"AIRCOVER", &S::airCover, 0, 1, 1},
    {"STEALTH", &S::stealth, 0, 1, 1},
    {"BOMB", &S::bomb, 0, 1, 1},
    {"HEAVYBOMBER", &S::heavyBomber, 0, 1, 1},
    {"NUMWINGMAN", &S::numWingman, 0, AVINTERCEPT_MAX_WINGMAN, 0},
    {"NUMATTACKER", &S::numAttacker, -2147483647 - 1, AVINTERCEPT_MAX_ATTACKER, 0},
};

KwKeyWordList interceptKeywords;

// 1 with the option set from the line's value.
int ApplyInterceptLine(S &s, const KwLineWords &words)
{
    const int k = words.Count() == 2 ? KwLookUpRule(interceptKeywords, kInterceptRules, words.Word(0)) : -1;
    if (k < 0) {
        return 0;
    }
    const InterceptRule &rule = kInterceptRules[k];
    int value;
    if (rule.isSwitch == 1) {
        if (AvParseTrueFalse(value, words.Word(1)) != 1) {
            return 0;
        }
    } else if (KwReadWholeNumber(value, words.Word(1), rule.low, rule.high) != 1) {
        return 0;
    }
    // The table's lower bound is the smallest int, so 0 or -5 passes the range check and becomes 1
    // here, while 101 is refused.
    if (rule.option == &S::numAttacker && value < 1) {
        value = 1;
    }
    s.*rule.option = value;
    return 1;
}

}  // namespace

int AvInterceptMissionSetting::Load(const char *fileName)
{
    KwTextFile file(fileName, KwTextFile::DATA_LINES);
    if (!file.IsOpen()) {
        return 0;
    }
    // Lines are applied to a copy, so a refused third line does not leave the first two options
    // changed in this object.
    AvInterceptMissionSetting read = *this;
    int ok = 1;
    const KWRESULT result = file.ReadLines([&read, &ok](const char *line) {
        KwLineWords words(line, KwDataWords(3));
        if (words.Count() > 0 && ApplyInterceptLine(read, words) != 1) {
            KwReadError("Cannot recognize \"%s\"", line);
            ok = 0;
        }
        return ok == 1;
    });
    if (ok != 1 || result != KWOK) {
        return 0;
    }
    *this = read;
    return 1;
}

int AvInterceptMissionSetting::Save(const char *fileName) const
{
    FILE *fp = fopen(fileName, "w");
    if (fp == nullptr) {
        return 0;
    }
    for (const InterceptRule &rule : kInterceptRules) {
        if (rule.isSwitch == 1) {
            fprintf(fp, "%s %s\n", rule.keyword, AvTrueFalseString(this->*rule.option));
        } else {
            fprintf(fp, "%s %d\n", rule.keyword, this->*rule.option);
        }
    }
    // The error flag is read while the stream is still open. The fclose stands first in the && so
    // that it also runs after a failed write, and its own result counts because it flushes the
    // last buffered text.
    const int written = ferror(fp) == 0;
    return fclose(fp) == 0 && written ? 1 : 0;
}

bool AvInterceptMissionSetting::operator==(const AvInterceptMissionSetting &o) const
{
    for (const InterceptRule &rule : kInterceptRules) {
        if (this->*rule.option != o.*rule.option) {
            return false;
        }
    }
    return true;
}
