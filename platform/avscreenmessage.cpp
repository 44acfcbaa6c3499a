/*
 * Keeps printed lines in a ring buffer and works out which of them fit the window. The oldest line
 * is at first and the newest at first + count - 1, both modulo MAX_LINES. Output and
 * ReplaceLastLine pick a slot and pass it to Store, which may draw at once through the installed
 * painter; Layout turns the ring into rows.
 */
#include "platform/avscreenmessage.h"

#include <string.h>

#include "core/kwtext.h"

AvScreenMessage avScreenMessage;
AvScreenMessagePainter avScreenMessagePainter = nullptr;

void AvScreenMessage::Store(char *line, const char *text)
{
    strncpy(line, text ? text : "", LINE_CHARS);
    // strncpy writes no terminating zero when the text fills all 255 characters.
    line[LINE_CHARS] = 0;
    KwStripTrailingBlanks(line);
    if (autoDraw == 1) {
        Draw();
    }
}

void AvScreenMessage::Output(const char *text)
{
    int slot;
    if (count < MAX_LINES) {
        slot = (first + count) % MAX_LINES;
        count++;
    } else {
        slot = first;  // the oldest line's place becomes the newest
        first = (first + 1) % MAX_LINES;
    }
    // The indices must be up to date by now, because Store may draw.
    Store(lines[slot], text);
}

void AvScreenMessage::ReplaceLastLine(const char *text)
{
    // With nothing stored the index below would come to -1.
    if (count == 0) {
        Output(text);
        return;
    }
    Store(lines[(first + count - 1) % MAX_LINES], text);
}

void AvScreenMessage::Clear()
{
    first = count = 0;
    if (autoDraw == 1) {
        Draw();
    }
}

void AvScreenMessage::SetAutoDraw(int flag)
{
    autoDraw = flag;
}

void AvScreenMessage::Draw()
{
    if (avScreenMessagePainter) {
        avScreenMessagePainter(*this);
    }
}

const char *AvScreenMessage::Line(int i) const
{
    return i >= 0 && i < count ? lines[(first + i) % MAX_LINES] : nullptr;
}

void AvScreenMessage::Layout(int height, long clockMilliseconds, std::vector<Row> &rows) const
{
    rows.clear();
    int y = height - ROW;
    if (!inputLine.empty()) {
        bool cursor = clockMilliseconds % 1000 >= 500;
        rows.push_back(Row{y, cursor ? inputLine + "_" : inputLine, 1});
        y -= ROW;
    }
    // A height of 100 gives baselines 80, 60, 40 and 20; an input line takes the one at 80.
    for (int i = count - 1; i >= 0 && y >= ROW; i--, y -= ROW) {
        rows.push_back(Row{y, Line(i), 0});
    }
}
