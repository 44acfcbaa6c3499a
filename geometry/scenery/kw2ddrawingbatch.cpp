// The batches of a 2-D drawing (kw2ddrawingbatch.h).

#include "geometry/scenery/kw2ddrawingbatch.h"

#include <math.h>

#include "geometry/kwmatrix.h"

namespace {

enum { POINTS = 1, LINES = 2, LINESTRIP = 3, TRIANGLES = 4, TRISTRIP = 5, TRIFAN = 6 };

// Turns drawing elements into typed vertices for the sink and decides where each batch ends.
// Element is called for the elements in drawing order, then End once. The pending, gouraud and
// texture fields mirror what the sink was last told, so a state is sent only when it differs. They
// start at flat shading and no texture, so the sink has to start there too. The sink and the
// switches are held by reference and must outlive the builder.
class Builder
{
public:
    Builder(Kw2DDrawingSink &sink, const Kw2DDrawingSwitches &s) : sink(sink), s(s)
    {
    }
    void Element(const Kw2DDrawingElement &e);
    void End()
    {
        FlushPending();
    }

private:
    Kw2DDrawingSink &sink;
    const Kw2DDrawingSwitches &s;
    int pending = 0;  // type of the vertices not yet flushed; 0 none
    int gouraud = 0;
    int texture = KW2DTEXTURE_NONE;

    // A vertex of another type first closes the waiting batch, so a batch never mixes types. Two
    // line-pair elements in a row share one batch, while a point element between them makes three.
    void Add(int type, const KwVec2 &p, const KwRgbColor &c, double z = 0.0)
    {
        if (pending != 0 && pending != type) {
            Flush(pending);
        }
        pending = type;
        sink.Vertex(type, p.x(), p.y(), z, c);
    }
    void Flush(int type)
    {
        sink.Flush(type);
        pending = 0;
    }
    void FlushPending()
    {
        if (pending != 0) {
            Flush(pending);
        }
    }
    void SetTexture(int kind);
    void Points(const Kw2DDrawingElement &e, const KwRgbColor &c);
    void Polyline(const Kw2DDrawingElement &e, const KwRgbColor &c);
    void LinePairs(const Kw2DDrawingElement &e, const KwRgbColor &c);
    void Polygon(const Kw2DDrawingElement &e, const KwRgbColor &c);
    void Strip(const Kw2DDrawingElement &e, const KwRgbColor &c, const KwRgbColor &c2);
    void Groups(const Kw2DDrawingElement &e, const KwRgbColor &c, int size);
    void ApproachLights(const Kw2DDrawingElement &e, const KwRgbColor &c);
};

// The line kinds fall to the default, so in a flat drawing a line element after textured ground
// takes the texture off again.
int TextureOfKind(int kind, const Kw2DDrawingSwitches &s)
{
    switch (kind) {
    case KW2DELEM_PST:
    case KW2DELEM_APL:
        return s.hasLightTexture == 1 ? KW2DTEXTURE_LIGHT : KW2DTEXTURE_NONE;
    case KW2DELEM_PLG:
    case KW2DELEM_GQS:
    case KW2DELEM_QST:
    case KW2DELEM_QDR:
    case KW2DELEM_TRI:
        return s.hasGroundTexture == 1 ? KW2DTEXTURE_GROUND : KW2DTEXTURE_NONE;
    default:
        return KW2DTEXTURE_NONE;
    }
}

double FactorOfKind(int kind, const Kw2DDrawingSwitches &s)
{
    switch (kind) {
    case KW2DELEM_PST:
    case KW2DELEM_APL:
        return s.point;
    case KW2DELEM_PLL:
    case KW2DELEM_LSQ:
        return s.line;
    default:
        return s.fill;
    }
}

// A batch still pending is drawn under the states it was made for, before
// any of them changes.
void Builder::SetTexture(int kind)
{
    int want = TextureOfKind(kind, s);
    // Outside flat drawings the recorded texture stays at none and the sink hears nothing from
    // here.
    if (s.style.flat == 1 && want != texture) {
        FlushPending();
        sink.Texture(want);
        texture = want;
    }
}

void Builder::Points(const Kw2DDrawingElement &e, const KwRgbColor &c)
{
    for (int i = 0; i < e.points.GetN(); ++i) {
        Add(POINTS, e.points[i], c);
    }
}

void Builder::Polyline(const Kw2DDrawingElement &e, const KwRgbColor &c)
{
    for (int i = 0; i < e.points.GetN(); ++i) {
        Add(LINESTRIP, e.points[i], c);
    }
    // Without this flush a following polyline would be joined to this one, since both use the
    // strip type.
    Flush(LINESTRIP);
}

void Builder::LinePairs(const Kw2DDrawingElement &e, const KwRgbColor &c)
{
    // Clearing the lowest bit rounds down to an even count: 5 points give 4, which is two whole
    // lines, and a single point gives none.
    int n = e.points.GetN() & ~1;
    for (int i = 0; i < n; ++i) {
        Add(LINES, e.points[i], c);
    }
}

void Builder::Polygon(const Kw2DDrawingElement &e, const KwRgbColor &c)
{
    int n = e.points.GetN();
    if (s.style.drawOutlines == 1) {
        // The outline goes out before SetTexture is called, so waiting light sprites are drawn and
        // switched off here. In a flat drawing the recorded texture is still the light one, which
        // differs from what a polygon wants, so SetTexture below then sends the polygon's own.
        if (s.hasLightTexture == 1 && pending == POINTS) {
            FlushPending();
            sink.SpritesOff();
        }
        // Starting at the last point closes the outline: four points go out as 3, 0, 1, 2, 3. The
        // index is valid because Element turns away elements without points.
        Add(LINESTRIP, e.points[n - 1], c);
        for (int i = 0; i < n; ++i) {
            Add(LINESTRIP, e.points[i], c);
        }
        Flush(LINESTRIP);
    }
    SetTexture(e.kind);
    if (s.style.drawFills != 1) {
        return;
    }
    // A triangle joins the triangle list and may share its batch with neighbours, while a fan must
    // be flushed at once. A larger polygon not marked convex gets no fill, because a fan from its
    // first point could cover area outside it.
    if (n == 3) {
        for (int i = 0; i < 3; ++i) {
            Add(TRIANGLES, e.points[i], c);
        }
    } else if (n > 3 && e.convex == 1) {
        for (int i = 0; i < n; ++i) {
            Add(TRIFAN, e.points[i], c);
        }
        Flush(TRIFAN);
    }
}

// The outline runs along the even points and back along the odd ones, so
// the rungs close it; an unpaired last point belongs to no rung or quad.
void Builder::Strip(const Kw2DDrawingElement &e, const KwRgbColor &c, const KwRgbColor &c2)
{
    int paired = e.points.GetN() & ~1;
    SetTexture(e.kind);
    if (s.style.drawOutlines == 1 && paired >= 2) {
        // With seven points paired is 6: the strip runs 0, 2, 4, 5, 3, 1 and the rungs are 0-1,
        // 2-3 and 4-5.
        for (int i = 0; i < paired; i += 2) {
            Add(LINESTRIP, e.points[i], c);
        }
        for (int i = paired - 1; i >= 1; i -= 2) {
            Add(LINESTRIP, e.points[i], c2);
        }
        Flush(LINESTRIP);
        for (int i = 0; i < paired; ++i) {
            Add(LINES, e.points[i], c2);
        }
    }
    if (s.style.drawFills == 1 && paired >= 4) {
        // Even and odd points alternate, so six points give four triangles, coloured c along one
        // side and c2 along the other.
        for (int i = 0; i < paired; i += 2) {
            Add(TRISTRIP, e.points[i], c);
            Add(TRISTRIP, e.points[i + 1], c2);
        }
        Flush(TRISTRIP);
    }
}

// Quads (size 4) or triangles (size 3); a partial last group is left out.
void Builder::Groups(const Kw2DDrawingElement &e, const KwRgbColor &c, int size)
{
    // The edge tables hold two corners for each line and the fill tables three for each triangle;
    // a quad is split along its corners 0 and 2.
    static const int quadEdges[8] = {3, 0, 0, 1, 1, 2, 2, 3}, triangleEdges[6] = {0, 1, 1, 2, 2, 0};
    static const int quadFill[6] = {0, 1, 2, 0, 2, 3}, triangleFill[3] = {0, 1, 2};
    const int *edges = size == 4 ? quadEdges : triangleEdges;
    const int *fill = size == 4 ? quadFill : triangleFill;
    int groups = e.points.GetN() / size;
    SetTexture(e.kind);
    for (int g = 0; g < groups; ++g) {
        // The corner tables index on from this address, so the points must lie contiguously in
        // memory.
        const KwVec2 *p = &e.points[g * size];
        // With outlines and fills both on, the type changes inside every group, so each group is
        // drawn completely before the next. With only one of them on, all groups share a batch.
        if (s.style.drawOutlines == 1) {
            for (int k = 0; k < size * 2; ++k) {
                Add(LINES, p[edges[k]], c);
            }
        }
        if (s.style.drawFills == 1) {
            for (int k = 0; k < (size - 2) * 3; ++k) {
                Add(TRIANGLES, p[fill[k]], c);
            }
        }
    }
}

void Builder::ApproachLights(const Kw2DDrawingElement &e, const KwRgbColor &c)
{
    static const double star[7][3] = {{0, 0, 0},    {0.4, 0, 0}, {-0.4, 0, 0}, {0, 0, 0.4},
                                      {0, 0, -0.4}, {0, 0.4, 0}, {0, -0.4, 0}};
    int first, last;
    KwApproachLightRange(first, last, e.points.GetN(), s.lightTime);
    // A range with last below first draws nothing. Each lit light gives seven points: its centre
    // and one 0.4 away in both directions along each axis.
    for (int i = first; i <= last; ++i) {
        const KwVec2 &p = e.points[i];
        for (const double *d : star) {
            Add(POINTS, KwVec2(p.x() + d[0], p.y() + d[1]), c, d[2]);
        }
    }
}

void Builder::Element(const Kw2DDrawingElement &e)
{
    // These tests come before any state change, so a skipped element neither ends the waiting
    // batch nor touches the shade mode or texture. The drawPoints switch holds back PST elements
    // but not approach lights.
    if (e.points.GetN() == 0 || (e.kind == KW2DELEM_PST && s.style.drawPoints != 1) ||
        !Kw2DElementInRange(e, s.style.flat, s.cull)) {
        return;
    }
    int smooth = e.kind == KW2DELEM_GQS ? 1 : 0;
    if (smooth != gouraud) {
        FlushPending();
        sink.ShadeMode(smooth);
        gouraud = smooth;
    }
    double f = FactorOfKind(e.kind, s);
    KwRgbColor c = KwScaleColor(f, e.color);
    switch (e.kind) {
    case KW2DELEM_PST:
        SetTexture(e.kind);
        Points(e, c);
        break;
    case KW2DELEM_PLL:
        SetTexture(e.kind);
        Polyline(e, c);
        break;
    case KW2DELEM_LSQ:
        SetTexture(e.kind);
        LinePairs(e, c);
        break;
    case KW2DELEM_PLG:
        Polygon(e, c);
        break;
    case KW2DELEM_APL:
        SetTexture(e.kind);
        ApproachLights(e, c);
        break;
    case KW2DELEM_GQS:
        Strip(e, c, KwScaleColor(f, e.color2));
        break;
    case KW2DELEM_QST:
        Strip(e, c, c);
        break;
    case KW2DELEM_QDR:
        Groups(e, c, 4);
        break;
    case KW2DELEM_TRI:
        Groups(e, c, 3);
        break;
    default:
        break;
    }
}

}  // namespace

KwRgbColor KwScaleColor(double factor, const KwRgbColor &color)
{
    KwRgbColor scaled;
    scaled.SetFractions(color.Red() / 255.0 * factor, color.Green() / 255.0 * factor,
                        color.Blue() / 255.0 * factor);
    return scaled;
}

void KwApproachLightRange(int &first, int &last, int n, double lightTime)
{
    first = 0;
    last = n - 1;
    if (lightTime < 0.0 || n <= 0) {
        return;
    }
    // The phase runs from 0 up to 1 twice a second. With more than two lights a single lit one
    // travels along the row: at 0.625 s the phase is 0.25, so of 10 lights index 2 is lit. The
    // clamp keeps the index inside the row.
    double phase = 2.0 * fmod(lightTime, 0.5);
    if (n > 2) {
        int k = (int)(phase * n);
        first = last = k < 0 ? 0 : (k > n - 1 ? n - 1 : k);
    } else if (phase >= 0.1) {
        // One or two lights blink together instead, lit for the first 0.05 s of each half second.
        last = -1;
    }
}

int Kw2DElementInRange(const Kw2DDrawingElement &e, int flat, const KwMatrix4x4 *cull)
{
    if (cull == nullptr || e.visibleDistance <= KwTolerance) {
        return 1;
    }
    double cx = (e.boxMin.x() + e.boxMax.x()) / 2.0, cy = (e.boxMin.y() + e.boxMax.y()) / 2.0;
    // In a flat drawing the drawing's y becomes the ground's z. Only the box centre is measured,
    // so a large element can drop out while its near edge is still close.
    KwVec3 centre = flat == 1 ? KwVec3(cx, 0.0, cy) : KwVec3(cx, cy, 0.0), eye;
    cull->Transform(eye, centre, 1.0);
    return eye.GetSquareLength() > e.visibleDistance * e.visibleDistance ? 0 : 1;
}

double KwSceneryLightPointSize(int drawingWidth)
{
    double size = drawingWidth / 1024.0;
    return size < 1.0 ? 1.0 : (size > 2.0 ? 2.0 : size);
}

void KwBuild2DDrawing(Kw2DDrawingSink &sink, const Kw2DDrawing &drawing, const Kw2DDrawingSwitches &s)
{
    Builder b(sink, s);
    for (const Kw2DDrawingElement *e = drawing.FindNextElement(nullptr); e != nullptr;
         e = drawing.FindNextElement(e)) {
        b.Element(*e);
    }
    // Point, line and triangle lists are left waiting for a neighbour to join them, so without
    // this call the last one would never be drawn.
    b.End();
}
