/*
 * Checks the point-in-polygon functions in the plane and in space, and what rests on similar
 * geometry: splitting diagonals, convexity, inside points, and the relations of edges and
 * polygons. Plane outlines are lifted into randomly turned frames, so the same table must hold in
 * 2-D and 3-D. Two independent references back the tables: a plain crossing count, and a slow
 * ray-by-ray version of the full rule that also tells when the answer is undetermined. The random
 * sequences start from fixed seeds, so a failing polygon number can be found again.
 */
#include "geometry/kwinside.h"

#include <math.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/kwline.h"

#include "tests/geometry/geotest.h"
#include "tests/geometry/outlines.h"
#include "tests/support/testalloc.h"
#include "tests/support/testoutput.h"

namespace {

using geotest::Near;

typedef std::vector<KwVec2> Poly2;
typedef std::vector<KwVec3> Poly3;

const Poly2 kSquare = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
// Both outlines run counter-clockwise. Corner 3 of this one, at (1,1), is the reentrant corner
// that makes it concave.
const Poly2 kLShape = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

// A random plane frame for lifting 2-D polygons into 3-D.
struct Frame {
    // The origin, two unit axes spanning the plane, and its unit normal. With unit axes at right
    // angles, lifting keeps lengths, so tolerances mean the same in 2-D and 3-D.
    KwVec3 o, u, w, n;
    KwVec3 Lift(const KwVec2 &p) const
    {
        return o + p.x() * u + p.y() * w;
    }
    Poly3 Lift(const Poly2 &p) const
    {
        Poly3 out;
        for (const KwVec2 &v : p) {
            out.push_back(Lift(v));
        }
        return out;
    }
};

Frame RandomFrame(geotest::Random &rnd)
{
    Frame f;
    f.o = rnd.Vec3(-20, 20);
    f.n = rnd.Vec3(-1, 1);
    f.n.Normalize();
    f.n.GetOrthogonal(f.u);
    f.u.Normalize();
    // The cross product of two perpendicular unit vectors is itself a unit vector, so w needs no
    // normalizing. This order of operands makes u, w, n right-handed, and an outline
    // counter-clockwise in 2-D stays so seen from the tip of n.
    KwCrossProduct(f.w, f.n, f.u);
    return f;
}

// An independent reference: even-odd crossings of a horizontal ray, and the
// distance to the boundary.
bool ReferenceInside(const KwVec2 &p, const Poly2 &poly)
{
    bool inside = false;
    size_t n = poly.size();
    // j trails i by one and starts at the last corner, so the closing edge is covered too.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const KwVec2 &a = poly[i], &b = poly[j];
        // The unequal comparison treats each edge as half open: a ray through a shared corner is
        // not counted twice for edges passing straight through, and a level edge is skipped before
        // its zero height could become a divisor.
        if ((a.y() > p.y()) != (b.y() > p.y()) &&
            p.x() < (b.x() - a.x()) * (p.y() - a.y()) / (b.y() - a.y()) + a.x()) {
            inside = !inside;
        }
    }
    return inside;
}

double BoundaryDistance(const KwVec2 &p, const Poly2 &poly)
{
    double best = 1e300;
    for (size_t i = 0; i < poly.size(); ++i) {
        const KwVec2 &a = poly[i], &b = poly[(i + 1) % poly.size()];
        KwVec2 e = b - a;
        // t is the position of the foot of the perpendicular along the edge, from 0 at a to 1 at
        // b. Clamping it makes points beyond an end measure to the corner instead of to the
        // endless line.
        double t = KwDot2(p - a, e) / e.GetSquareLength();
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        best = fmin(best, (p - (a + t * e)).Length());
    }
    return best;
}


TEST(KwInside, SquareTable)
{
    // The point at x = 2 + 5e-6 still counts as on the boundary, so the side test has a tolerance
    // band wider than that. The point (1.5, 2.5) lies beyond the square's extent in y alone.
    struct Row {
        KwVec2 p;
        KWSIDE side;
    } rows[] = {
        {{1, 1}, KWSIDE_INSIDE},   {{1, 0}, KWSIDE_BOUNDARY},   {{2, 2}, KWSIDE_BOUNDARY},
        {{3, 1}, KWSIDE_OUTSIDE},  {{1.5, 2.5}, KWSIDE_OUTSIDE}, {{0.5, 1.9}, KWSIDE_INSIDE},
        {{2 + 5e-6, 1}, KWSIDE_BOUNDARY}, {{1, -0.5}, KWSIDE_OUTSIDE},
    };
    geotest::Random rnd(1);
    for (const Row &r : rows) {
        EXPECT_EQ(r.side, KwCheckInsidePolyg2(r.p, 4, kSquare.data())) << r.p.x() << "," << r.p.y();
        for (int i = 0; i < 5; ++i) {
            Frame f = RandomFrame(rnd);
            Poly3 sq = f.Lift(kSquare);
            EXPECT_EQ(r.side, KwCheckInsidePolygon3(f.Lift(r.p), 4, sq.data())) << r.p.x() << "," << r.p.y();
            // Passing the known normal must give the same side as letting the function work one
            // out from the vertices.
            EXPECT_EQ(r.side, KwCheckInsidePolygon3(f.Lift(r.p), 4, sq.data(), f.n)) << r.p.x() << "," << r.p.y();
        }
    }
}

TEST(KwInside, AgreesWithReferenceAwayFromBoundary)
{
    geotest::Random rnd(2026);
    int compared = 0;
    for (int t = 0; t < 200; ++t) {
        Poly2 poly = outlines::RandomStar(rnd, 3 + (int)(rnd.Next() % 30));
        Frame f = RandomFrame(rnd);
        Poly3 lifted = f.Lift(poly);
        int n = (int)poly.size();
        for (int k = 0; k < 20; ++k) {
            KwVec2 p(rnd.Uniform(-11, 11), rnd.Uniform(-11, 11));
            // The crossing count knows only inside and outside, so points close enough to the
            // outline to be called boundary cannot be compared.
            if (BoundaryDistance(p, poly) < 1e-3) {
                continue;
            }
            KWSIDE expected = ReferenceInside(p, poly) ? KWSIDE_INSIDE : KWSIDE_OUTSIDE;
            ASSERT_EQ(expected, KwCheckInsidePolyg2(p, n, poly.data())) << "polygon " << t << " point " << k;
            ASSERT_EQ(expected, KwCheckInsidePolygon3(f.Lift(p), n, lifted.data())) << "polygon " << t;
            ++compared;
        }
    }
    // Of the 4000 points tried, more than 3000 have to survive the skip, otherwise the test would
    // pass while comparing little.
    EXPECT_GT(compared, 3000);
}

// A small loop of edges far shorter than the mean edge (one long spike makes
// the mean large): every ray from inside crosses a too-short edge, and after
// all attempts the answer stays undetermined.
TEST(KwInside, UndeterminedForShrunkPolygon)
{
    Poly2 poly;
    for (int i = 0; i < 100; ++i) {
        // The hundred points leave a small gap around angle 0, where the far vertex joins in. Loop
        // edges are about 0.063 long, while the two spike edges of nearly 10000 raise the mean of
        // the 101 edges to about 198. A hundredth of that is 1.98, far above the loop edges.
        double a = 0.001 + (2 * geotest::kPi - 0.002) * i / 99;
        poly.push_back(KwVec2(cos(a), sin(a)));
    }
    poly.push_back(KwVec2(10000, 0));
    aerotest::CaptureStdout capture;
    EXPECT_EQ(KWSIDE_UNKNOWN, KwCheckInsidePolyg2(KwVec2(0.1, 0.2), (int)poly.size(), poly.data()));
    EXPECT_EQ("KwCheckInsidePolyg2\nWarning (Probably shrunk polygon)\n", capture.Take());
}

// The probe sequence as the point-in-polygon rule gives it, shot ray by ray
// without any shortcut: the reference for the test, which marks the
// inconclusive directions instead of shooting them. rays: how many it shot.
KWSIDE ProbeReference(const KwVec2 &p, const Poly2 &v, int &rays)
{
    const int n = (int)v.size();
    // Cleared first, because the returns before the ray loop must report that no ray was shot.
    rays = 0;
    int longest[4];
    double length[4];
    int kept = 0;
    double perimeter = 0.0;
    for (int i = 0; i < n; ++i) {
        const double l = (v[(i + 1) % n] - v[i]).Length();
        perimeter += l;
        int at = 0;
        // The list is kept from longest to shortest. The >= puts an edge behind earlier ones of
        // equal length, and this order decides which ray is tried first.
        while (at < kept && length[at] >= l) {
            ++at;
        }
        // Shifts the shorter entries down to free place at. With four kept and at = 1, entry 2
        // moves to 3 and 1 to 2, and the old last one drops out.
        for (int k = std::min(kept, 3); k > at; --k) {
            longest[k] = longest[k - 1];
            length[k] = length[k - 1];
        }
        if (at < 4) {
            longest[at] = i;
            length[at] = l;
            kept = std::min(kept + 1, 4);
        }
    }
    const double m = perimeter / n;
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    // An exact hit on a vertex is settled here, before the box, and the same pass gathers the
    // box's limits.
    for (const KwVec2 &q : v) {
        if (p == q) {
            return KWSIDE_BOUNDARY;
        }
        const double c[2] = {q.x(), q.y()};
        for (int i = 0; i < 2; ++i) {
            lo[i] = std::min(lo[i], c[i]);
            hi[i] = std::max(hi[i], c[i]);
        }
    }
    const double c[2] = {p.x(), p.y()};
    for (int i = 0; i < 2; ++i) {
        // The box is widened by the tolerance, so that a point just outside an outer edge still
        // reaches the boundary checks.
        if (c[i] < lo[i] - KwTolerance || c[i] > hi[i] + KwTolerance) {
            return KWSIDE_OUTSIDE;
        }
    }
    double theta = 0.0;
    for (int k = 0; k < 256; ++k) {
        KwVec2 d(cos(theta), sin(theta));
        // The first attempts aim at the midpoints of the longest edges, where a crossing is
        // farthest from the corners. Later ones use theta, which has been advancing meanwhile:
        // after four inconclusive rays, the fifth leaves at 4 * 1.6057, about 6.42 radians.
        if (k < kept) {
            d = (v[longest[k]] + v[(longest[k] + 1) % n]) * 0.5 - p;
            // The point is the midpoint of that edge itself, so there is no direction to aim in.
            // The attempt is spent without counting a ray or advancing theta.
            if (d.GetSquareLength() < KwTolerance * KwTolerance) {
                continue;
            }
        }
        ++rays;
        int crossings = 0;
        bool inconclusive = false;
        for (int i = 0; i < n && !inconclusive; ++i) {
            const KwVec2 &a = v[i], &b = v[(i + 1) % n];
            if (p == a || p == b) {
                return KWSIDE_BOUNDARY;
            }
            const double L = (b - a).GetSquareLength();
            // An edge with both ends behind the point cannot be hit by the ray, and one shorter
            // than the tolerance has no usable direction.
            if ((KwDot2(a - p, d) < 0 && KwDot2(b - p, d) < 0) || L < KwTolerance * KwTolerance) {
                continue;
            }
            KwVec2 X;
            // No intersection means that the ray and the edge are parallel. That matters only if
            // they share a line, since the ray then runs along the edge and crossings cannot be
            // counted.
            if (KwIntersectTwoLines2(X, p, p + d, a, b) != KWOK) {
                inconclusive = KwIsSameLine2(p, d, a, b - a) == KWTRUE;
                continue;
            }
            const bool in = KwIsProjectionInSegment2(X, a, b) == KWTRUE;
            // The lines meet at the point itself and within the edge, so the point lies on the
            // outline, whatever the other edges say.
            if (X == p && in) {
                return KWSIDE_BOUNDARY;
            }
            const double h = KwDot2(X - p, d);
            // Squared lengths are compared, so L/10000 stands for a hundredth of the edge: on an
            // edge of length 2, hits within 0.02 of an end. So near a corner, rounding could count
            // the crossing for both edges or for neither, and the ray is given up.
            if (h > 0 && ((X - a).GetSquareLength() < L / 10000 || (X - b).GetSquareLength() < L / 10000)) {
                inconclusive = true;
            } else if (h > 0 && in) {
                // Crossing an edge shorter than a hundredth of the mean also spoils the ray,
                // because its crossing point is not trusted.
                inconclusive = (m / 100) * (m / 100) > L;
                crossings += inconclusive ? 0 : 1;
            }
        }
        if (!inconclusive) {
            // An odd number of crossings means that the ray started inside.
            return crossings % 2 == 1 ? KWSIDE_INSIDE : KWSIDE_OUTSIDE;
        }
        theta += 1.605702911834783;
    }
    return KWSIDE_UNKNOWN;
}

// Polygons that make the plain sequence of rays work hard, each from the
// test's own generator: outlines folded over themselves on a coarse grid
// (collinear edges, repeated vertices, zero-length edges), star outlines with
// one far vertex, and small loops whose mean edge a spike stretches.
Poly2 HardPolygon(geotest::Random &rnd, int kind, int n)
{
    Poly2 poly;
    for (int i = 0; i < n; ++i) {
        if (kind == 0) {
            // Coordinates from 0 to 6 give only 49 places, so repeated corners and edges on one
            // line turn up often.
            poly.push_back(KwVec2((double)(rnd.Next() % 7), (double)(rnd.Next() % 7)));
        } else {
            const double a = 2 * geotest::kPi * i / n;
            // Kind 1 varies the radius to form a star. Kind 2 keeps radius 1, so that its short
            // edges fall below the limit set by the spike.
            const double r = kind == 1 ? rnd.Uniform(4, 10) : 1.0;
            poly.push_back(KwVec2(r * cos(a), r * sin(a)));
        }
    }
    if (kind != 0) {
        const double far = kind == 1 ? 1e6 : rnd.Uniform(1e3, 1e5);
        // The far vertex goes in before a randomly chosen one, so the result has n + 1 corners and
        // the spike may come at any place in the order.
        poly.insert(poly.begin() + (int)(rnd.Next() % n), KwVec2(far, rnd.Uniform(-far, far) * 1e-3));
    }
    return poly;
}

// Points on the grid of the folded outlines, vertices, midpoints and other
// points of chords, points on edges, and random points within the box.
KwVec2 HardPoint(geotest::Random &rnd, const Poly2 &poly, int kind)
{
    const int n = (int)poly.size();
    const int i = (int)(rnd.Next() % n);
    const KwVec2 &a = poly[i];
    const KwVec2 &b = poly[rnd.Next() % n];
    switch (rnd.Next() % 5) {
    // Steps of one half hit both the grid points and the places midway between them. For the other
    // kinds this case returns a vertex.
    case 0: return kind == 0 ? KwVec2((double)(rnd.Next() % 13) * 0.5, (double)(rnd.Next() % 13) * 0.5) : a;
    case 1: return (a + b) * 0.5;
    case 2: return a + (b - a) * rnd.Uniform(0, 1);
    // A point on an actual edge, apart from rounding, unlike the chords above that may cut across
    // the outline.
    case 3: return a + (poly[(i + 1) % n] - a) * rnd.Uniform(0, 1);
    default: return KwVec2(rnd.Uniform(-10, 10), rnd.Uniform(-10, 10));
    }
}

// The test gives the answers of the plain sequence of rays on every kind of
// polygon, also where nearly every ray is inconclusive.
TEST(KwInside, MarkedDirectionsGiveThePlainRaysAnswers)
{
    geotest::Random rnd(48);
    int compared = 0, hard = 0, undetermined = 0;
    for (int t = 0; t < 240; ++t) {
        // The kinds take turns, so each gets 80 of the 240 polygons. Folded outlines have 3 to 14
        // corners, the others 3 to 62 before the spike is added.
        const int kind = t % 3;
        const Poly2 poly = HardPolygon(rnd, kind, 3 + (int)(rnd.Next() % (kind == 0 ? 12 : 60)));
        for (int k = 0; k < 25; ++k) {
            const KwVec2 p = HardPoint(rnd, poly, kind);
            int rays = 0;
            const KWSIDE expected = ProbeReference(p, poly, rays);
            // Keeps warnings about undetermined points out of the test output. Here only the
            // answer is compared.
            aerotest::CaptureStdout quiet;
            ASSERT_EQ(expected, KwCheckInsidePolyg2(p, (int)poly.size(), poly.data()))
                << "polygon " << t << " point " << k << " (" << p.x() << ", " << p.y() << ")";
            ++compared;
            // More than three rays means that the first ones were inconclusive, which is where
            // marking directions has to agree with shooting them.
            hard += rays > 3 ? 1 : 0;
            undetermined += expected == KWSIDE_UNKNOWN ? 1 : 0;
        }
    }
    // The cases reach the marked directions, and the end of the attempts.
    EXPECT_GT(hard, 500) << compared;
    EXPECT_GT(undetermined, 100) << compared;
}

TEST(KwInside, DegeneratePolygonHasNoNormal)
{
    Poly3 line = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};
    aerotest::CaptureStdout capture;
    // The point lies within the box of the three corners, so the box cannot decide and a normal is
    // needed, which corners on one line do not give.
    EXPECT_EQ(KWSIDE_UNKNOWN, KwCheckInsidePolygon3(KwVec3(1.5, 1.5, 1.5), 3, line.data()));
    EXPECT_EQ("KwCheckInsidePolygon3()\n  Cannot compute a normal of a triangle.\n"
              "      0.000000   0.000000   0.000000\n"
              "      1.000000   1.000000   1.000000\n"
              "      2.000000   2.000000   2.000000\n",
              capture.Take());
    // Off the box: outside without any normal.
    EXPECT_EQ(KWSIDE_OUTSIDE, KwCheckInsidePolygon3(KwVec3(5, 5, 5), 3, line.data()));
}

// Up to 16 vertices the projection stays in the built-in scratch elements.
TEST(KwInside, NoHeapUpToSixteenVertices)
{
    Poly2 circle;
    for (int i = 0; i < 17; ++i) {
        // There are 17 points on the circle. Taking only the first 16 closes the outline with a
        // longer chord, and the point (0.1, 0.1) stays inside either way.
        circle.push_back(KwVec2(cos(2 * geotest::kPi * i / 17), sin(2 * geotest::kPi * i / 17)));
    }
    geotest::Random rnd(3);
    Frame f = RandomFrame(rnd);
    Poly3 pts = f.Lift(circle);
    KwVec3 centre = f.Lift(KwVec2(0.1, 0.1));
    KwCheckInsidePolygon3(centre, 16, pts.data());  // builds the class records once
    {
        aerotest::CountAllocations count;
        EXPECT_EQ(KWSIDE_INSIDE, KwCheckInsidePolygon3(centre, 16, pts.data()));
        EXPECT_EQ(KWSIDE_INSIDE, KwCheckInsidePolygon3(centre, 16, pts.data(), f.n));
        EXPECT_EQ(KWSIDE_INSIDE, KwCheckInsidePolyg2(KwVec2(0.1, 0.1), 16, circle.data()));
        EXPECT_EQ(0, count.Count());
    }
    aerotest::CountAllocations count;
    EXPECT_EQ(KWSIDE_INSIDE, KwCheckInsidePolygon3(centre, 17, pts.data()));
    // One more vertex must allocate. This also proves that the counter notices allocations,
    // without which the zero above would mean nothing.
    EXPECT_LT(0, count.Count());
}

TEST(KwInside, Triangles)
{
    KwVec2 t[3] = {{0, 0}, {4, 0}, {0, 4}};
    // The slanted side is x + y = 4, so (2,2) lies on it. The last row lies 5e-6 below the bottom
    // side and still counts as boundary.
    struct Row {
        KwVec2 p;
        KWSIDE side;
    } rows[] = {
        {{1, 1}, KWSIDE_INSIDE}, {{2, 0}, KWSIDE_BOUNDARY}, {{2, 2}, KWSIDE_BOUNDARY}, {{0, 4}, KWSIDE_BOUNDARY},
        {{3, 3}, KWSIDE_OUTSIDE}, {{-1, 1}, KWSIDE_OUTSIDE}, {{2, -5e-6}, KWSIDE_BOUNDARY},
    };
    geotest::Random rnd(9);
    for (const Row &r : rows) {
        EXPECT_EQ(r.side, KwCheckInsideTriangle2(r.p, t)) << r.p.x() << "," << r.p.y();
        Frame f = RandomFrame(rnd);
        KwVec3 t3[3] = {f.Lift(t[0]), f.Lift(t[1]), f.Lift(t[2])};
        EXPECT_EQ(r.side, KwCheckInsideTriangle3(f.Lift(r.p), t3)) << r.p.x() << "," << r.p.y();
    }
}

TEST(KwInside, DiagonalsConvexityAndInsidePoints)
{
    // Refused are neighbours, also across the wrap from 3 to 0, a corner with itself, and an index
    // equal to the count. On the L, 2-4 cuts across the notch outside the outline, and 1-5 passes
    // exactly through corner 3 at (1,1), while 0-3 stays inside. A triangle has no diagonal.
    struct Row {
        Poly2 poly;
        int i, j;
        KWBOOL split;
    } rows[] = {
        {kSquare, 0, 2, KWTRUE}, {kSquare, 0, 1, KWFALSE}, {kSquare, 1, 1, KWFALSE}, {kSquare, 3, 0, KWFALSE},
        {kSquare, 0, 4, KWFALSE}, {kLShape, 2, 4, KWFALSE}, {kLShape, 0, 3, KWTRUE}, {kLShape, 1, 5, KWFALSE},
        {{{0, 0}, {1, 0}, {0, 1}}, 0, 1, KWFALSE},
    };
    geotest::Random rnd(6);
    for (const Row &r : rows) {
        int n = (int)r.poly.size();
        EXPECT_EQ(r.split, KwCanSplitPolygon2(n, r.poly.data(), r.i, r.j)) << n << ": " << r.i << "-" << r.j;
        Poly3 lifted = RandomFrame(rnd).Lift(r.poly);
        EXPECT_EQ(r.split, KwCanSplitPolygon3(n, lifted.data(), r.i, r.j)) << n << ": " << r.i << "-" << r.j;
    }

    // A five-pointed star drawn in one stroke turns the same way at each corner but crosses
    // itself. With the last argument 0 the turns alone decide and it passes as convex. With 1 the
    // crossings count as well.
    const Poly2 star = {{0, 1}, {0.588, -0.809}, {-0.951, 0.309}, {0.951, 0.309}, {-0.588, -0.809}};
    EXPECT_EQ(KWTRUE, KwCheckConvex2(5, star.data(), 0));
    EXPECT_EQ(KWFALSE, KwCheckConvex2(5, star.data(), 1));
    EXPECT_EQ(KWTRUE, KwCheckConvex2(4, kSquare.data(), 1));
    EXPECT_EQ(KWFALSE, KwCheckConvex2(6, kLShape.data(), 1));
    Poly3 star3 = RandomFrame(rnd).Lift(star);
    EXPECT_EQ(KWTRUE, KwCheckConvex3(5, star3.data(), 0));
    EXPECT_EQ(KWFALSE, KwCheckConvex3(5, star3.data(), 1));

    KwVec2 inside;
    // The point is the middle of a diagonal that splits the polygon, here from (0,0) to (2,2).
    EXPECT_EQ(KWOK, KwGetInsidePoint2(inside, 4, kSquare.data(), 0));
    EXPECT_TRUE(Near(KwVec2(1, 1), inside, 1e-15));
    EXPECT_EQ(KWOK, KwGetInsidePoint2(inside, 6, kLShape.data(), 0));
    EXPECT_TRUE(Near(KwVec2(1, 0.5), inside, 1e-15));  // the first splitting diagonal, 0-2
    Frame f = RandomFrame(rnd);
    Poly3 l3 = f.Lift(kLShape);
    KwVec3 inside3;
    EXPECT_EQ(KWOK, KwGetInsidePoint3(inside3, 6, l3.data(), 0));
    EXPECT_TRUE(Near(f.Lift(KwVec2(1, 0.5)), inside3, 1e-12));
}

TEST(KwInside, EdgeAgainstPolygon)
{
    Poly3 tri = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}};
    // The plane is passed separately from the vertices and must be the one that the triangle lies
    // in, here z = 0.
    KwPlane plane(KwVec3(0, 0, 0), KwVec3(0, 0, 1));
    // An edge lying in the plane is judged by its ends: (1,1,0) to (9,9,0) touches because one end
    // is inside, while the edge from x=-1 to x=5 has both ends outside and counts as apart.
    struct Row {
        KwVec3 a, b;
        int relation;
    } rows[] = {
        {{1, 1, -1}, {1, 1, 1}, KWPLGREL_CROSS},
        {{2, 0, -1}, {2, 0, 1}, KWPLGREL_TOUCH},     // through an edge
        {{5, 5, -1}, {5, 5, 1}, KWPLGREL_APART},
        {{1, 1, 0}, {1, 1, 3}, KWPLGREL_TOUCH},      // an end inside, on the plane
        {{-1, 1, 0}, {5, 1, 0}, KWPLGREL_APART},     // in the plane, over the polygon
        {{1, 1, 0}, {9, 9, 0}, KWPLGREL_TOUCH},
        {{1, 1, 1}, {1, 1, 2}, KWPLGREL_APART},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(r.relation, KwGetPolygonEdgeRelation(r.a, r.b, 3, tri.data(), plane)) << r.a.x() << " " << r.b.x();
    }
    int front = -1, back = -1;
    Poly3 above = {{0, 0, 1}, {1, 0, 0}, {0, 1, 2}};
    // One corner lies on the plane and two in front of it. A corner on the plane does not spoil
    // the one-sided answer.
    EXPECT_EQ(KWTRUE, KwCheckPolygonOneSide(front, back, 3, above.data(), plane));
    EXPECT_EQ(1, front);
    EXPECT_EQ(0, back);
    Poly3 across = {{0, 0, 1}, {1, 0, -1}, {0, 1, 0}};
    EXPECT_EQ(KWFALSE, KwCheckPolygonOneSide(front, back, 3, across.data(), plane));
    // A polygon lying in the plane is on neither side: the answer is KWFALSE and both outputs are
    // reset to 0, the values of the earlier call not surviving.
    EXPECT_EQ(KWFALSE, KwCheckPolygonOneSide(front, back, 3, tri.data(), plane));
    EXPECT_EQ(0, front + back);
    // The first triangle meets the plane only at its corner (1,0,0), a single point that gives no
    // stretch to overlap.
    EXPECT_EQ(KWFALSE, KwCheckCutOverlap(3, above.data(), 3, tri.data(), plane));
}

TEST(KwInside, PolygonRelations)
{
    struct Row {
        const char *name;
        Poly3 a, b;
        // A crossing needs an edge passing through the other's inside, as in "chain links".
        // Coplanar polygons touch if a corner of one is inside the other. The six-pointed star has
        // no such corner and is expected to be apart, as is a pair where one polygon has its
        // corners on a line and thus no plane.
        int relation;
    } rows[] = {
        {"parallel planes", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}}, KWPLGREL_APART},
        {"shared edge", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, KWPLGREL_TOUCH},
        {"chain links", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}, {{1, 1, -1}, {1, 1, 1}, {-3, 1, 0}}, KWPLGREL_CROSS},
        {"coplanar, vertex inside",
         {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}},
         {{1, 1, 0}, {5, 1, 0}, {1, 5, 0}},
         KWPLGREL_TOUCH},
        {"six-pointed star",
         {{0, 2, 0}, {-1.732, -1, 0}, {1.732, -1, 0}},
         {{0, -2, 0}, {1.732, 1, 0}, {-1.732, 1, 0}},
         KWPLGREL_APART},
        {"apart in space", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{5, 5, 5}, {6, 5, 5}, {5, 6, 7}}, KWPLGREL_APART},
        {"vertex on face", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}, {{1, 1, 0}, {1, 1, 3}, {2, 1, 3}}, KWPLGREL_TOUCH},
        {"no plane", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, KWPLGREL_APART},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(r.relation, KwGetPolygonRelation(3, r.a.data(), 3, r.b.data())) << r.name;
        // Swapping the polygons must not change the relation, so a search that starts from one of
        // them has to be repeated from the other.
        EXPECT_EQ(r.relation, KwGetPolygonRelation(3, r.b.data(), 3, r.a.data())) << r.name;
    }
}

}  // namespace
