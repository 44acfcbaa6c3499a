#ifndef AVSTROKEFONT_H
#define AVSTROKEFONT_H

// The stroke font of the instruments and the head-up display: one glyph for
// each printable character code 32..126 (32 empty), drawn with lines, so
// that text looks the same on every system at any size.
//
// A glyph is its character code, then strokes, then the end mark -1. A
// stroke is a kind (1 line strip, 2 line list, 0 filled fan), a point count
// n and n points (x, y) on a 100 x 100 cell: x 0..100, y -25..100 with y up
// and the base line at 0; descenders reach down to -25.
//
// Text is laid out in pixels (x right, y down): each character takes cw
// pixels of width, and a glyph's cell is scaled by cw / 110 across and
// ch / 110 up, so a capital fills 0.91 of its character box. Characters
// without a glyph draw nothing but still take their place.

#include "world/seams/avdrawlist.h"

enum { AVSTROKE_KIND_STRIP = 1, AVSTROKE_KIND_LIST = 2, AVSTROKE_KIND_FAN = 0 };
enum { AVSTROKE_FIRST = 32, AVSTROKE_LAST = 126 };

// The glyph of a character code, or null when it has none (outside 32..126).
const int *AvStrokeGlyph(int code);

enum AvStrokeAlign
{
    AVSTROKE_CENTRED,  // the text centred on (x, y)
    AVSTROKE_LEFT      // the text starting at (x, y), y its base line
};

// Appends the text's strokes as 2-D batches at depth 0.5. Centred text
// starts n (cw + 1) / 2 left of x with its base line ch / 2 below y; a
// non-zero angle (radians) turns the laid-out text about (x, y) by minus
// the angle, as the device's rotation about the screen's z axis does.
void AvStrokeTextLayout(AvDrawList &out, double x, double y, const char *text, const AvRgba &color, double cw,
                        double ch, int align = AVSTROKE_CENTRED, double angle = 0.0);

#endif
