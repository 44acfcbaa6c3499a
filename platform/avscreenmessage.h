#ifndef AVSCREENMESSAGE_H
#define AVSCREENMESSAGE_H

// The full-window text console: an output sink that keeps the last 256
// printed lines (each cut to 255 characters, trailing blanks and line ends
// stripped) and paints them newest at the bottom over black, 20 pixels a
// row, with an optional input line below them whose cursor shows in the
// second half of every second.
//
// The painting itself belongs to the drawing layer, which installs it in
// avScreenMessagePainter; without one, Draw does nothing.

#include <string>
#include <vector>

#include "core/kwprintf.h"

class AvScreenMessage : public KwPrintf
{
public:
    enum { MAX_LINES = 256, LINE_CHARS = 255, ROW = 20, MARGIN = 20 };

    struct Row
    {
        int y;             // the baseline: the text stands on it
        std::string text;
        int input;         // 1 for the input line (green), 0 for a stored line (white)
    };

    void Output(const char *text) override;  // stores a new newest line
    void ReplaceLastLine(const char *text);  // a new line when none is stored
    void Clear();                            // forgets the lines, not the input line
    void SetAutoDraw(int flag);
    void Draw();

    int LineCount() const
    {
        return count;
    }
    const char *Line(int i) const;  // 0 the oldest; null outside the lines

    // The rows that a drawing area of the height shows at the clock time
    // (milliseconds), bottom row first.
    void Layout(int height, long clockMilliseconds, std::vector<Row> &rows) const;

    std::string inputLine;  // edited by the callers, only drawn here

private:
    void Store(char *line, const char *text);

    char lines[MAX_LINES][LINE_CHARS + 1];
    int first = 0, count = 0;
    int autoDraw = 1;
};

extern AvScreenMessage avScreenMessage;

typedef void (*AvScreenMessagePainter)(AvScreenMessage &console);
extern AvScreenMessagePainter avScreenMessagePainter;

#endif
