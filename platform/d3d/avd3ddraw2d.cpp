// The 2-D shapes and text of the current device.

#include <math.h>

#include "core/kwconstants.h"
#include "platform/d3d/avd3ddraw.h"
#include "platform/d3d/kwd3ddevice.h"

namespace {

const double PI = KW_PI;

// Yields the current device only when its d3dDev exists, so a caller that gets a non-null result
// can use d->d3dDev and the vertex buffers without testing again.
KwD3dDevice *Device()
{
    return kwCurrentD3dDevice && kwCurrentD3dDevice->d3dDev ? kwCurrentD3dDevice : nullptr;
}

// The vertex only joins the device's buffer for its primitive type. The caller must then call
// FlushXyzCol with that same type, or the shape stays undrawn and mixes with the next one.
void Add(KwD3dDevice *d, int type, double x, double y, const KwRgbColor &c)
{
    d->AddXyzColVertex(type, x, y, 0.5, c.Red(), c.Green(), c.Blue(), 255);
}

// The unit circle in 64 steps, point 64 equal to point 0.
const double (&UnitCircle())[65][2]
{
    // Filled on the first call and kept for the whole run, so later circles only scale and shift
    // it.
    static double table[65][2];
    static bool built = false;
    if (!built) {
        for (int k = 0; k <= 64; k++) {
            // Each step is PI / 32, or 5.625 degrees. Step 16 gives about (0, 1), which is the
            // lowest point on the screen because y runs downward.
            table[k][0] = cos(k * PI / 32.0);
            table[k][1] = sin(k * PI / 32.0);
        }
        // Computed sines and cosines of a full turn are not exactly those of 0. Copying point 0
        // makes an outline end precisely where it began.
        table[64][0] = table[0][0];
        table[64][1] = table[0][1];
        built = true;
    }
    return table;
}

// A closed or open outline through the points, as one line strip.
void Outline(KwD3dDevice *d, int n, const double (*p)[2], const KwRgbColor &c)
{
    // A strip of n points makes n - 1 lines and does not close itself. A closed shape must repeat
    // its first point, as DrawRect2D does with 5 points for 4 sides.
    for (int i = 0; i < n; i++) {
        Add(d, KWD3D_LINESTRIP, p[i][0], p[i][1], c);
    }
    d->FlushXyzCol(KWD3D_LINESTRIP);
}

}  // namespace

int AvD3dFrameDrawing::DrawString(int x, int y, const char *text, const KwRgbColor &c)
{
    KwD3dDevice *d = Device();
    if (!d || !d->font || !text) {
        return 0;
    }
    // The box reaches 256 pixels right of x and 16 pixels up from y: y = 100 gives 84 to 100.
    // DT_NOCLIP is not given, so text outside the box is cut off.
    RECT r = {x, y - 16, x + 256, y};
    return d->font->DrawTextA(nullptr, text, -1, &r, DT_BOTTOM, D3DCOLOR_ARGB(255, c.Red(), c.Green(), c.Blue()));
}

void AvD3dFrameDrawing::DrawLine2D(int x0, int y0, int x1, int y1, const KwRgbColor &c)
{
    if (!Device()) {
        return;
    }
    // The line is only queued here, in a buffer of avD3dDevice rather than through Add, and no
    // flush follows. Shapes that flush at once can therefore reach the target before a line
    // requested earlier.
    KwD3dXyzColBuffer &lines = avD3dDevice.line2D;
    uint32_t color = KwD3dColor(c.Red(), c.Green(), c.Blue(), 255);
    lines.AddVertex(KWD3D_LINELIST, KwD3dXyzColVertex{(float)x0, (float)y0, 0.5f, color});
    lines.AddVertex(KWD3D_LINELIST, KwD3dXyzColVertex{(float)x1, (float)y1, 0.5f, color});
}

void AvDrawPolygon2D(int n, const int (*points)[2], const KwRgbColor &c)
{
    KwD3dDevice *d = Device();
    if (!d || n < 3 || !points) {
        return;
    }
    // The fan joins point 0 to each following edge, giving n - 2 triangles. This fits convex
    // polygons; with a dent, triangles can cover ground outside the outline.
    for (int i = 0; i < n; i++) {
        Add(d, KWD3D_TRIANGLEFAN, points[i][0], points[i][1], c);
    }
    d->FlushXyzCol(KWD3D_TRIANGLEFAN);
}

// The fill goes to the current render target (a child window's while one is
// selected), clipped to the viewport; right and bottom edges are excluded.
void AvD3dFrameDrawing::DrawRect2D(int x0, int y0, int x1, int y1, const KwRgbColor &c, int fill)
{
    KwD3dDevice *d = Device();
    if (!d) {
        return;
    }
    // Only the value 1 fills; any other value draws the outline, which passes through the x1 and
    // y1 edges that the fill leaves out.
    if (fill != 1) {
        const double p[5][2] = {{(double)x0, (double)y0}, {(double)x1, (double)y0}, {(double)x1, (double)y1},
                                {(double)x0, (double)y1}, {(double)x0, (double)y0}};
        Outline(d, 5, p, c);
        return;
    }
    D3DVIEWPORT9 vp;
    IDirect3DSurface9 *target = nullptr;
    // GetRenderTarget adds a reference to the surface, which the Release at the end gives back.
    // Any return added between them must release it too.
    if (FAILED(d->d3dDev->GetViewport(&vp)) || FAILED(d->d3dDev->GetRenderTarget(0, &target))) {
        return;
    }
    RECT r;
    // The corners may come in any order, and the viewport's origin is added because ColorFill
    // works in surface pixels. With vp.X = 100, x0 = 50 and x1 = 10 give left 110 and right 150.
    r.left = (LONG)vp.X + (x0 < x1 ? x0 : x1);
    r.top = (LONG)vp.Y + (y0 < y1 ? y0 : y1);
    r.right = (LONG)vp.X + (x0 < x1 ? x1 : x0);
    r.bottom = (LONG)vp.Y + (y0 < y1 ? y1 : y0);
    RECT area = {(LONG)vp.X, (LONG)vp.Y, (LONG)(vp.X + vp.Width), (LONG)(vp.Y + vp.Height)};
    RECT clipped;
    // IntersectRect returns 0 for an empty result, so a rectangle of no width or height, or one
    // wholly outside the viewport, fills nothing.
    if (IntersectRect(&clipped, &r, &area)) {
        d->d3dDev->ColorFill(target, &clipped, D3DCOLOR_ARGB(255, c.Red(), c.Green(), c.Blue()));
    }
    target->Release();
}

void AvDrawCircle2D(int cx, int cy, int r, const KwRgbColor &c, int fill)
{
    KwD3dDevice *d = Device();
    if (!d) {
        return;
    }
    const double(&unit)[65][2] = UnitCircle();
    double p[65][2];
    for (int k = 0; k <= 64; k++) {
        p[k][0] = (float)(cx + r * unit[k][0]);
        p[k][1] = (float)(cy + r * unit[k][1]);
    }
    // The fan starts from a point on the rim, not the centre, which works because a circle is
    // convex. Point 64 is left out, as it would only add an empty triangle; the outline needs it
    // to close.
    if (fill == 1) {
        for (int k = 0; k < 64; k++) {
            Add(d, KWD3D_TRIANGLEFAN, p[k][0], p[k][1], c);
        }
        d->FlushXyzCol(KWD3D_TRIANGLEFAN);
    } else {
        Outline(d, 65, p, c);
    }
}

void AvDrawDiamond2D(int x, int y, int s, const KwRgbColor &c)
{
    KwD3dDevice *d = Device();
    if (!d) {
        return;
    }
    // The corners lie s pixels from the centre along the axes, and the first is repeated to close
    // the strip. For (10, 10) and s = 3 they are (13, 10), (10, 13), (7, 10) and (10, 7).
    const double p[5][2] = {{(double)(x + s), (double)y},
                            {(double)x, (double)(y + s)},
                            {(double)(x - s), (double)y},
                            {(double)x, (double)(y - s)},
                            {(double)(x + s), (double)y}};
    Outline(d, 5, p, c);
}

void AvDrawCross2D(int x, int y, int s, const KwRgbColor &c)
{
    KwD3dDevice *d = Device();
    if (!d) {
        return;
    }
    // Direct3D leaves out the last pixel of a line, so each stroke aims one pixel past its end. At
    // x = y = 10 with s = 2, the first runs from (8, 8) towards (13, 13) and its last lit pixel is
    // (12, 12).
    Add(d, KWD3D_LINELIST, x - s, y - s, c);
    Add(d, KWD3D_LINELIST, x + s + 1, y + s + 1, c);
    Add(d, KWD3D_LINELIST, x + s, y - s, c);
    Add(d, KWD3D_LINELIST, x - s - 1, y + s + 1, c);
    d->FlushXyzCol(KWD3D_LINELIST);
}

void AvDrawPoint2D(int x, int y, const KwRgbColor &c)
{
    KwD3dDevice *d = Device();
    if (!d) {
        return;
    }
    Add(d, KWD3D_POINTLIST, x, y, c);
    d->FlushXyzCol(KWD3D_POINTLIST);
}

void AvDrawBigPoint2D(int x, int y, const KwRgbColor &c)
{
    KwD3dDevice *d = Device();
    if (!d) {
        return;
    }
    // A block of 2 by 2 pixels with (x, y) at its top left, so the mark extends right and down
    // rather than being centred.
    const int offset[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (const int *o : offset) {
        Add(d, KWD3D_POINTLIST, x + o[0], y + o[1], c);
    }
    d->FlushXyzCol(KWD3D_POINTLIST);
}
