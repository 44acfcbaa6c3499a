/*
 * Works out the child window squares and converts the outer window rectangle to and from its text
 * line. The writer stores edges; the reader turns them into a position and a size.
 */
#include "platform/avwindowlayout.h"

#include <stdio.h>

#include "core/kwreadtext.h"
#include "core/kwresult.h"
#include "core/kwsplit.h"

// A client area of 1000 x 700 gives side 220 and top 480, with left 0 for child 0 and 780 for
// child 1.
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

namespace {

// The keyword of the line; the reader takes it in either case.
const char kSizeKeyword = 'M';
const int kMaxCoordinate = 1000000;

}  // namespace

void AvFormatWindowSizeLine(char *buf, size_t size, int left, int top, int right, int bottom)
{
    // Clearing the two low bits rounds down for negative edges too: 13 becomes 12 and -5 becomes
    // -8.
    snprintf(buf, size, "%c %d %d %d %d\n", kSizeKeyword, left & ~3, top, right & ~3, bottom);
}

int AvParseWindowSizeLine(const char *line, int &left, int &top, int &width, int &height)
{
    if (!line || (line[0] != kSizeKeyword && line[0] != kSizeKeyword + ('a' - 'A'))) {
        return KWERR;
    }
    KwArray<KwString, 16> words;
    KwSplitWords(words, line, " \t", ",");
    int v[4];
    if (words.GetN() < 5) {
        return KWERR;
    }
    for (int i = 0; i < 4; i++) {
        const char *text = words[i + 1].GetN() > 0 ? words[i + 1].GetArray() : "";
        if (!KwReadWholeNumber(v[i], text, -kMaxCoordinate, kMaxCoordinate)) {
            return KWERR;
        }
    }
    // The outputs are set only once all four numbers have been read, so a refused line leaves the
    // caller's values alone.
    left = v[0];
    top = v[1];
    width = v[2] - v[0] < AV_WINDOW_MIN_WIDTH ? AV_WINDOW_MIN_WIDTH : v[2] - v[0];
    height = v[3] - v[1] < AV_WINDOW_MIN_HEIGHT ? AV_WINDOW_MIN_HEIGHT : v[3] - v[1];
    return KWOK;
}
