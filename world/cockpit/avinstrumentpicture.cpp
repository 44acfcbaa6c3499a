/*
 * Adds points to and searches the shapes and texts that one instrument frame collects, then
 * flattens both into a single draw list, turning each text into strokes on the way.
 */
#include "world/cockpit/avinstrumentpicture.h"

#include <string.h>

void AvInstrumentPicture::Point(double x, double y, const AvRgba &c)
{
    shapes.Begin(AVDRAW_POINTLIST);
    shapes.Add(x, y, 0.5, c);
}

const AvTextItem *AvInstrumentPicture::Find(const char *prefix) const
{
    for (const AvTextItem &t : texts) {
        if (strncmp(t.text.c_str(), prefix, strlen(prefix)) == 0) {
            return &t;
        }
    }
    return nullptr;
}

int AvInstrumentPicture::CountLines(double x0, double y0, double x1, double y1) const
{
    int n = 0;
    for (const AvDrawBatch &b : shapes.batches) {
        if (b.type != AVDRAW_LINELIST) {
            continue;
        }
        // Vertices are taken in pairs, and the i + 1 test keeps an odd last one, or an empty
        // batch, from being read past the end. Coordinates must match exactly.
        for (size_t i = 0; i + 1 < b.vertices.size(); i += 2) {
            const AvDrawVertex &a = b.vertices[i], &e = b.vertices[i + 1];
            n += (a.x == x0 && a.y == y0 && e.x == x1 && e.y == y1) || (a.x == x1 && a.y == y1 && e.x == x0 && e.y == y0);
        }
    }
    return n;
}

void AvInstrumentPicture::AppendTo(AvDrawList &out) const
{
    out.Append(shapes);
    // Texts are added after the shapes, so they come later in draw order.
    for (const AvTextItem &t : texts) {
        AvStrokeTextLayout(out, t.x, t.y, t.text.c_str(), t.color, t.cw, t.ch, t.align, t.angle);
    }
}
