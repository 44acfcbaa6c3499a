// The 2-D point-in-polygon test (KwCheckInsidePolyg2).
//
// Probe rays leave the point in a fixed order of directions: at the
// midpoints of the four longest edges, then at fixed angle steps. A ray that
// passes too near a vertex, runs along an edge or crosses a very short edge
// is inconclusive and the next one is tried; the first ray that is not
// decides by the parity of the edges it crosses (odd: inside). After 256
// attempts the answer is undetermined.
//
// Each ray costs a pass over the edges. Most points are decided by the first
// ray, but some polygons make nearly every direction inconclusive (a far
// vertex stretches the mean edge until every ordinary edge counts as very
// short; an outline folded over itself puts vertices in every direction),
// and 256 passes made a drawing of a few hundred vertices cost seconds. So
// after two inconclusive rays the directions still to come are sorted by
// angle, and each edge marks the ones that it alone makes inconclusive: the
// directions toward the short stretches of its line beside its ends, and
// toward the whole edge when it counts as very short, each found by a binary
// search and confirmed by the same test of that edge that a ray makes. Only
// unmarked directions are then shot, which makes the test cost about
// n log n in the vertices whatever the polygon's shape, with the answers of
// the plain sequence of rays. A mark is taken only from an edge that comes
// before every edge the point lies on, where a ray could end on the
// boundary first.

#include <math.h>

#include <algorithm>
#include <utility>

#include "core/kwconstants.h"
#include "core/kwprintf.h"
#include "geometry/kwbox.h"
#include "geometry/kwinside.h"
#include "geometry/kwline.h"

#if defined(__GNUC__)
#define KW_NOT_INLINED __attribute__((noinline))
#else
#define KW_NOT_INLINED
#endif

namespace {

// The angle step between the fixed probe rays; not a rational part of a turn,
// so no direction repeats.
const double kProbeAngleStep = 1.605702911834783;
const int kProbeAttempts = 256;
const int kPlainRays = 8;  // shot before the directions are sorted and marked, which costs about as much
const int kFailedMarksPerEdge = 8;
// An edge a quick miss may pass over is longer than a hundred tolerances,
// so that three hundredths of it exceed twice the tolerance: a point within
// the tolerance of its ends is never missed.
const double kQuickMissEdgeInTolerances = 100.0;

// The four longest edges, longest first: an edge goes before the first kept
// edge that is strictly shorter.
struct LongestEdges {
    int count = 0;
    int edge[4];
    double length[4];

    void Offer(int e, double l)
    {
        int at = 0;
        while (at < count && length[at] >= l) {
            ++at;
        }
        if (at >= 4) {
            return;
        }
        for (int k = (count < 4 ? count : 3); k > at; --k) {
            edge[k] = edge[k - 1];
            length[k] = length[k - 1];
        }
        edge[at] = e;
        length[at] = l;
        count = count < 4 ? count + 1 : 4;
    }
};

enum EdgeVerdict { EDGE_IGNORED, EDGE_CROSSED, EDGE_INCONCLUSIVE, EDGE_BOUNDARY };

// True when the line of the ray from p along d clearly misses the edge a-b:
// both ends lie on one side of it, farther off than the stretches beside
// the ends that make a ray inconclusive (a hundredth of the edge) by a wide
// margin, and not so nearly along the line that the parallel test could
// take the edge for one on the ray's line. The edge then does nothing to
// the ray, and the intersection need not be worked out.
bool ClearlyMissed(const KwVec2 &p, const KwVec2 &d, const KwVec2 &a, const KwVec2 &b, double L)
{
    const KwVec2 pa = a - p, pb = b - p;
    const double da = KwCross2(d, pa), db = KwCross2(d, pb);
    const double shortest = kQuickMissEdgeInTolerances * kQuickMissEdgeInTolerances * KwToleranceSquare;
    if (!((da > 0.0 && db > 0.0) || (da < 0.0 && db < 0.0)) || L < shortest) {
        return false;
    }
    const double dd = d.GetSquareLength();
    return fmin(fabs(da), fabs(db)) > 0.03 * fabs(da - db) && da * da > 4.0e-10 * dd * pa.GetSquareLength() &&
           db * db > 4.0e-10 * dd * pb.GetSquareLength();
}

// What the edge a-b does to the ray from p along d. The point is none of
// the vertices (the test has made sure of that), so an end of the edge
// equal to it, which would put it on the boundary, is not looked for.
EdgeVerdict ClassifyEdge(const KwVec2 &p, const KwVec2 &d, const KwVec2 &a, const KwVec2 &b, double meanEdge)
{
    const double L = (b - a).GetSquareLength();
    if ((KwDot2(a - p, d) < 0.0 && KwDot2(b - p, d) < 0.0) || L < KwToleranceSquare || ClearlyMissed(p, d, a, b, L)) {
        return EDGE_IGNORED;
    }
    KwVec2 X;
    if (KwIntersectTwoLines2(X, p, p + d, a, b) != KWOK) {
        // Parallel: a ray that runs along the edge is inconclusive.
        return KwIsSameLine2(p, d, a, b - a) == KWTRUE ? EDGE_INCONCLUSIVE : EDGE_IGNORED;
    }
    const bool inEdge = KwIsProjectionInSegment2(X, a, b) == KWTRUE;
    if (X == p && inEdge) {
        return EDGE_BOUNDARY;
    }
    const double h = KwDot2(X - p, d);
    if (h > 0.0 && ((X - a).GetSquareLength() < L / 10000.0 || (X - b).GetSquareLength() < L / 10000.0)) {
        return EDGE_INCONCLUSIVE;  // too near a vertex
    }
    if (h > 0.0 && inEdge) {
        return (meanEdge / 100.0) * (meanEdge / 100.0) > L ? EDGE_INCONCLUSIVE : EDGE_CROSSED;
    }
    return EDGE_IGNORED;
}

enum { RAY_INCONCLUSIVE = -1, RAY_BOUNDARY = -2 };

// Crossings of the ray from p along d with the edges, or one of the codes:
// the first edge that makes the ray inconclusive or ends it on the boundary
// decides.
int CountRayCrossings(const KwVec2 &p, const KwVec2 &d, int n, const KwVec2 v[], double meanEdge)
{
    int count = 0;
    for (int i = 0; i < n; ++i) {
        switch (ClassifyEdge(p, d, v[i], v[(i + 1) % n], meanEdge)) {
        case EDGE_BOUNDARY: return RAY_BOUNDARY;
        case EDGE_INCONCLUSIVE: return RAY_INCONCLUSIVE;
        case EDGE_CROSSED: ++count; break;
        default: break;
        }
    }
    return count;
}

// The direction of attempt k: at the midpoint of one of the longest edges,
// or at the angle theta; false for a midpoint too close to the point, an
// attempt that is passed over without turning the angle on.
bool AttemptDirection(KwVec2 &d, int k, double theta, const KwVec2 &p, const KwVec2 v[], int n,
                      const LongestEdges &longest)
{
    if (k >= longest.count) {
        d.Set(cos(theta), sin(theta));
        return true;
    }
    const int e = longest.edge[k];
    d = (v[e] + v[(e + 1) % n]) * 0.5 - p;
    return d.GetSquareLength() >= KwToleranceSquare;
}

// The directions of the attempts from one on, as the rays would be shot
// were every one of them inconclusive (the angle turns on after each).
struct Probes {
    int count = kProbeAttempts;
    bool skipped[kProbeAttempts];
    KwVec2 direction[kProbeAttempts];

    Probes(const KwVec2 &p, const KwVec2 v[], int n, const LongestEdges &longest, int from, double theta)
    {
        for (int k = from; k < kProbeAttempts; ++k) {
            skipped[k] = !AttemptDirection(direction[k], k, theta, p, v, n, longest);
            theta += skipped[k] ? 0.0 : kProbeAngleStep;
        }
    }
};

// A stand-in for the angle of a nonzero d, a quarter turn a unit, in 0..4:
// it grows with the angle (by half a unit to one unit a radian), which is
// all that sorting directions and arcs of directions needs, without atan2.
double TurnOf(const KwVec2 &d)
{
    const double x = d.x(), y = d.y();
    if (y >= 0.0) {
        return x >= 0.0 ? y / (x + y) : 1.0 - x / (y - x);
    }
    return x < 0.0 ? 2.0 - y / (-x - y) : 3.0 + x / (x - y);
}

bool IsFinite(const KwVec2 &v)
{
    return isfinite(v.x()) && isfinite(v.y());
}

// Marks of the attempts still to come that an edge makes inconclusive.
class DirectionMarks
{
public:
    // from: the first attempt that is still to come.
    DirectionMarks(const KwVec2 &p, const Probes &probes, int from);
    // Lets edge a-b mark the directions toward the stretch s-t of its line.
    void MarkToward(const KwVec2 &s, const KwVec2 &t, const KwVec2 &a, const KwVec2 &b, double meanEdge);
    bool Marked(int attempt) const
    {
        return marked[attempt];
    }
    bool AllMarked() const
    {
        return left == 0;
    }
    void NextEdge()
    {
        failed = 0;
    }

private:
    const KwVec2 &p;
    const Probes &probes;
    int count = 0;                   // attempts still to come, sorted by angle
    int left = 0;                    // of them not marked
    double angle[kProbeAttempts];    // ascending TurnOf, in 0..4
    int attempt[kProbeAttempts];     // the attempt of each sorted place
    int next[kProbeAttempts + 1];    // the first unmarked place from here on
    bool marked[kProbeAttempts] = {};
    int failed = 0;                  // of the edge at hand

    int FirstUnmarked(int place);
    void MarkRange(double low, double high, const KwVec2 &a, const KwVec2 &b, double meanEdge);
};

DirectionMarks::DirectionMarks(const KwVec2 &point, const Probes &all, int from) : p(point), probes(all)
{
    std::pair<double, int> sorted[kProbeAttempts];
    for (int k = from; k < all.count; ++k) {
        if (!all.skipped[k]) {
            sorted[count++] = std::make_pair(TurnOf(all.direction[k]), k);
        }
    }
    std::sort(sorted, sorted + count);
    for (int i = 0; i < count; ++i) {
        angle[i] = sorted[i].first;
        attempt[i] = sorted[i].second;
        next[i] = i;
    }
    next[count] = count;
    left = count;
}

int DirectionMarks::FirstUnmarked(int place)
{
    int root = place;
    while (next[root] != root) {
        root = next[root];
    }
    while (next[place] != root) {
        const int up = next[place];
        next[place] = root;
        place = up;
    }
    return root;
}

// The unmarked directions within low..high (0 <= low <= high <= 4) that
// the edge's own test finds inconclusive become marked. A direction that
// the test does not confirm (at the border of the stretch) stays for the
// rays; an edge whose stretch keeps failing stops marking.
void DirectionMarks::MarkRange(double low, double high, const KwVec2 &a, const KwVec2 &b, double meanEdge)
{
    int place = FirstUnmarked((int)(std::lower_bound(angle, angle + count, low) - angle));
    while (place < count && angle[place] <= high && failed < kFailedMarksPerEdge) {
        const int k = attempt[place];
        if (ClassifyEdge(p, probes.direction[k], a, b, meanEdge) == EDGE_INCONCLUSIVE) {
            marked[k] = true;
            next[place] = place + 1;
            --left;
        } else {
            ++failed;
        }
        place = FirstUnmarked(place + 1);
    }
}

void DirectionMarks::MarkToward(const KwVec2 &s, const KwVec2 &t, const KwVec2 &a, const KwVec2 &b,
                                double meanEdge)
{
    const KwVec2 ds = s - p, dt = t - p;
    const double near = sqrt(fmin(ds.GetSquareLength(), dt.GetSquareLength()));
    if (!(near > 0.0)) {
        return;  // the point on the stretch: its rays decide
    }
    // The turns carry the rounding of the coordinates, seen from the point.
    const double scale = fabs(p.x()) + fabs(p.y()) + fabs(s.x()) + fabs(s.y()) + fabs(t.x()) + fabs(t.y());
    const double slack = 1.0e-9 + 1.0e-14 * scale / near;
    // The stretch is seen under less than half a turn (2 units).
    double from = TurnOf(ds);
    double width = TurnOf(dt) - from;
    width += width > 2.0 ? -4.0 : (width <= -2.0 ? 4.0 : 0.0);
    if (width < 0.0) {
        from += width;
        width = -width;
    }
    from -= slack;
    from += from < 0.0 ? 4.0 : (from >= 4.0 ? -4.0 : 0.0);
    const double to = from + width + 2.0 * slack;
    MarkRange(from, fmin(to, 4.0), a, b, meanEdge);
    if (to > 4.0) {
        MarkRange(0.0, to - 4.0, a, b, meanEdge);
    }
}

// The point lies within reach of the edge: a ray may end on the boundary
// there before it meets a later edge.
bool TouchesEdge(const KwVec2 &p, const KwVec2 &a, const KwVec2 &b)
{
    const double scale = fabs(p.x()) + fabs(p.y()) + fabs(a.x()) + fabs(a.y()) + fabs(b.x()) + fabs(b.y());
    const double reach = 4.0 * KwTolerance + 1.0e-12 * scale;
    const KwVec2 e = b - a;
    const double L = e.GetSquareLength();
    const double f = L > 0.0 ? KwDot2(p - a, e) / L : 0.0;
    const KwVec2 foot = a + e * fmin(1.0, fmax(0.0, f));
    return !((p - foot).GetSquareLength() > reach * reach);
}

// Every edge before the first one the point touches marks the directions
// toward its inconclusive stretches: those within a hundredth of its length
// of its ends, and the whole edge when it counts as very short.
void MarkInconclusiveDirections(DirectionMarks &marks, const KwVec2 &p, int n, const KwVec2 v[], double meanEdge)
{
    for (int i = 0; i < n && !marks.AllMarked(); ++i) {
        const KwVec2 &a = v[i];
        const KwVec2 &b = v[(i + 1) % n];
        if (TouchesEdge(p, a, b)) {
            return;
        }
        const double L = (b - a).GetSquareLength();
        if (L < KwToleranceSquare) {
            continue;  // every ray passes it over
        }
        marks.NextEdge();
        const KwVec2 reach = (b - a) * 0.01;
        if ((meanEdge / 100.0) * (meanEdge / 100.0) > L) {
            marks.MarkToward(a - reach, b + reach, a, b, meanEdge);
        } else {
            marks.MarkToward(a - reach, a + reach, a, b, meanEdge);
            marks.MarkToward(b - reach, b + reach, a, b, meanEdge);
        }
    }
}

// The rays that a polygon of n vertices may shoot beyond the marked
// directions, a few more than the ones a mark may miss at its borders.
int RayLimit(int n)
{
    int log2n = 0;
    while ((1 << log2n) < n && log2n < 30) {
        ++log2n;
    }
    return kPlainRays + 16 + 2 * log2n;
}

KWSIDE RaySide(int count)
{
    if (count == RAY_BOUNDARY) {
        return KWSIDE_BOUNDARY;
    }
    return count < 0 ? KWSIDE_UNKNOWN : (count % 2 == 1 ? KWSIDE_INSIDE : KWSIDE_OUTSIDE);
}

struct Polygon {
    const KwVec2 &p;
    int n;
    const KwVec2 *v;
    const LongestEdges &longest;
    double meanEdge;
};

// The attempts from `from` on, with the directions that an edge makes
// inconclusive marked and passed over. Kept out of line: its tables take
// some kilobytes of stack, which the common test, decided by its first
// rays, need not set up.
KW_NOT_INLINED KWSIDE ShootUnmarked(const Polygon &g, int from, double theta)
{
    const Probes rest(g.p, g.v, g.n, g.longest, from, theta);
    DirectionMarks marks(g.p, rest, from);
    MarkInconclusiveDirections(marks, g.p, g.n, g.v, g.meanEdge);
    int shot = kPlainRays;
    for (int k = from; k < kProbeAttempts; ++k) {
        if (rest.skipped[k] || marks.Marked(k)) {
            continue;
        }
        if (shot++ >= RayLimit(g.n)) {
            break;
        }
        const KWSIDE side = RaySide(CountRayCrossings(g.p, rest.direction[k], g.n, g.v, g.meanEdge));
        if (side != KWSIDE_UNKNOWN) {
            return side;
        }
    }
    return KWSIDE_UNKNOWN;
}

}  // namespace

KWSIDE KwCheckInsidePolyg2(const KwVec2 &p, int n, const KwVec2 v[])
{
    LongestEdges longest;
    double perimeter = 0.0;
    bool finite = IsFinite(p);
    for (int i = 0; i < n; ++i) {
        double l = (v[(i + 1) % n] - v[i]).Length();
        longest.Offer(i, l);
        perimeter += l;
        finite = finite && IsFinite(v[i]);
    }
    double meanEdge = n > 0 ? perimeter / n : 0.0;

    KwBoundingBoxMaker2 box;
    box.Make(n, v);
    KwVec2 mn(0, 0), mx(0, 0);
    box.Get(mn, mx);
    for (int i = 0; i < n; ++i) {
        if (p == v[i]) {
            return KWSIDE_BOUNDARY;
        }
    }
    if (n <= 0 || p.x() < mn.x() - KwTolerance || p.x() > mx.x() + KwTolerance || p.y() < mn.y() - KwTolerance ||
        p.y() > mx.y() + KwTolerance) {
        return KWSIDE_OUTSIDE;
    }

    // The plain sequence of rays; after kPlainRays inconclusive ones the
    // directions still to come are marked. Coordinates that are not finite
    // have no turns to sort: every ray is shot for them.
    const Polygon polygon{p, n, v, longest, meanEdge};
    double theta = 0.0;
    int shot = 0;
    KWSIDE side = KWSIDE_UNKNOWN;
    for (int k = 0; k < kProbeAttempts && side == KWSIDE_UNKNOWN; ++k) {
        KwVec2 d;
        if (shot == kPlainRays && finite) {
            side = ShootUnmarked(polygon, k, theta);
            break;
        }
        if (!AttemptDirection(d, k, theta, p, v, n, longest)) {
            continue;
        }
        ++shot;
        side = RaySide(CountRayCrossings(p, d, n, v, meanEdge));
        theta += kProbeAngleStep;
    }
    if (side == KWSIDE_UNKNOWN) {
        KwVerbosePrintf("KwCheckInsidePolyg2\nWarning (Probably shrunk polygon)\n");
    }
    return side;
}
