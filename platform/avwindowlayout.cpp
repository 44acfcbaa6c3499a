#include "platform/avwindowlayout.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>

#include "core/kwresult.h"
#include "core/kwsplit.h"

int AvChildWindowPlace(int clientWidth, int clientHeight, int index, int &side, int &left, int &top)
{
    if (index < 0 || index > 1) {
        return KWERR;
    }
    side = clientWidth * 22 / 100;
    left = index == 0 ? 0 : clientWidth - side;
    top = clientHeight - side;
    return KWOK;
}

void AvFormatWindowSizeLine(char *buf, size_t size, int left, int top, int right, int bottom)
{
    snprintf(buf, size, "M %d %d %d %d\n", left & ~3, top, right & ~3, bottom);
}

namespace {

int WholeNumber(const KwString &word, int &value)
{
    const char *text = word.GetN() > 0 ? word.GetArray() : "";
    char *end;
    errno = 0;
    long v = strtol(text, &end, 10);
    if (end == text || *end != 0 || errno != 0 || v < -1000000 || v > 1000000) {
        return KWERR;
    }
    value = (int)v;
    return KWOK;
}

}  // namespace

int AvParseWindowSizeLine(const char *line, int &left, int &top, int &width, int &height)
{
    if (!line || (line[0] != 'M' && line[0] != 'm')) {
        return KWERR;
    }
    KwArray<KwString, 16> words;
    KwSplitWords(words, line, " \t", ",");
    int v[4];
    if (words.GetN() < 5) {
        return KWERR;
    }
    for (int i = 0; i < 4; i++) {
        if (!WholeNumber(words[i + 1], v[i])) {
            return KWERR;
        }
    }
    left = v[0];
    top = v[1];
    width = v[2] - v[0] < AV_WINDOW_MIN_WIDTH ? AV_WINDOW_MIN_WIDTH : v[2] - v[0];
    height = v[3] - v[1] < AV_WINDOW_MIN_HEIGHT ? AV_WINDOW_MIN_HEIGHT : v[3] - v[1];
    return KWOK;
}
