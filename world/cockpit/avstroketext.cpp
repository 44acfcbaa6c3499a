#include <math.h>
#include <string.h>

#include "world/cockpit/avstrokefont.h"

namespace {

// The placement of a laid-out text: the origin of its first character and
// the turn about (x, y).
struct Placement
{
    double x, y;    // the point turned about
    double ox, oy;  // the first character's base-line origin, relative to (x, y)
    double c, s;    // cos and sin of minus the angle
    double cw, ch;

    void Add(AvDrawList &out, int index, int gx, int gy, const AvRgba &color) const
    {
        double u = ox + (index + gx / 110.0) * cw;
        double v = oy - gy / 110.0 * ch;
        out.Add(x + u * c - v * s, y + u * s + v * c, 0.5, color);
    }
};

int TypeOf(int kind)
{
    return kind == AVSTROKE_KIND_STRIP ? AVDRAW_LINESTRIP
                                       : (kind == AVSTROKE_KIND_LIST ? AVDRAW_LINELIST : AVDRAW_TRIANGLEFAN);
}

void LayGlyph(AvDrawList &out, const Placement &p, int index, const int *glyph, const AvRgba &color)
{
    const int *g = glyph + 1;
    while (*g != -1) {
        int type = TypeOf(g[0]), n = g[1];
        out.Begin(type);
        for (int i = 0; i < n; i++) {
            p.Add(out, index, g[2 + 2 * i], g[3 + 2 * i], color);
        }
        g += 2 + 2 * n;
    }
}

}  // namespace

void AvStrokeTextLayout(AvDrawList &out, double x, double y, const char *text, const AvRgba &color, double cw,
                        double ch, int align, double angle)
{
    if (text == nullptr) {
        return;
    }
    int n = (int)strlen(text);
    Placement p{x, y, 0.0, 0.0, cos(-angle), sin(-angle), cw, ch};
    if (align == AVSTROKE_CENTRED) {
        p.ox = -n * (cw + 1.0) / 2.0;
        p.oy = ch / 2.0;
    }
    for (int i = 0; i < n; i++) {
        const int *glyph = AvStrokeGlyph((unsigned char)text[i]);
        if (glyph != nullptr) {
            LayGlyph(out, p, i, glyph, color);
        }
    }
}
