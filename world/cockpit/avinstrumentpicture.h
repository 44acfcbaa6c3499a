#ifndef AVINSTRUMENTPICTURE_H
#define AVINSTRUMENTPICTURE_H

// What an instrument draws in one frame, in pixels: its shapes as 2-D
// primitive batches and its texts as stroke text, kept apart so that tests
// can read the texts and where they stand. AppendTo lays the texts out in
// the stroke font and adds everything to a list for the device.

#include <string>
#include <vector>

#include "world/seams/avdrawlist.h"
#include "world/cockpit/avstrokefont.h"

struct AvTextItem
{
    double x, y;  // the centre, or the start of the base line (AVSTROKE_LEFT)
    std::string text;
    AvRgba color;
    double cw, ch;  // character width and height, pixels
    int align;
    double angle;   // radians, turned by minus the angle
};

class AvInstrumentPicture
{
public:
    AvDrawList shapes;
    std::vector<AvTextItem> texts;

    void Text(double x, double y, const std::string &text, const AvRgba &color, double cw, double ch,
              int align = AVSTROKE_LEFT, double angle = 0.0)
    {
        texts.push_back(AvTextItem{x, y, text, color, cw, ch, align, angle});
    }
    void Line(double x0, double y0, double x1, double y1, const AvRgba &c)
    {
        shapes.Line2D(x0, y0, x1, y1, c);
    }
    void Point(double x, double y, const AvRgba &c);
    // The first text that starts with the prefix; null when none does.
    const AvTextItem *Find(const char *prefix) const;
    // The number of 2-D lines from (x0, y0) to (x1, y1), either way round.
    int CountLines(double x0, double y0, double x1, double y1) const;
    void AppendTo(AvDrawList &out) const;
};

#endif
