/*
 * Cuts polygons with KwSword and checks the pieces with geometry computed here. SetPolygon makes
 * the outline the single piece, the split and slash calls replace pieces by smaller ones within
 * the same object, and a further SetPolygon starts over, which is why tests repeat it between
 * operations. Pieces brings the results back into 2-D, where ExpectCover and ExpectTriangulation
 * compare them with the outline. Many cases run both flat and in a tilted plane, and random
 * outlines come from fixed seeds. Vertex ids go along with the points; vertices made by a cut get
 * negative ids and a log entry.
 */
#include "geometry/kwsword.h"

#include <math.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/kwplane.h"
#include "tests/geometry/geotest.h"
#include "tests/geometry/outlines.h"
#include "tests/support/testalloc.h"
#include "tests/support/testerror.h"
#include "tests/support/testoutput.h"

namespace {

typedef std::vector<KwVec2> Poly2;
typedef std::vector<KwVec3> Poly3;

// Tolerance for turns, side tests and positions; the outlines are made of coordinates large enough
// for it to be negligible.
const double kEps = 1e-9;

// The checks below use their own geometry (shoelace areas, an even-odd
// crossing count, turn signs), not the library's.

double Area(const Poly2 &p)
{
    // The absolute value makes clockwise and counterclockwise outlines equal. For the 2 by 2
    // square the four terms are 0, 4, 4 and 0, so the area is 8 / 2 = 4.
    double s = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const KwVec2 &a = p[i], &b = p[(i + 1) % p.size()];
        s += a.x() * b.y() - b.x() * a.y();
    }
    return fabs(s) / 2;
}

bool InsideOracle(const KwVec2 &q, const Poly2 &p)
{
    // Counts the edges crossed by a ray from q towards +x; an odd count means inside. The test on
    // y is strict on one side, so a vertex level with q is not counted twice and a horizontal edge
    // is skipped before the division by b.y() - a.y(). Points on the outline itself may go either
    // way, so callers probe inside a piece.
    bool in = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        const KwVec2 &a = p[i], &b = p[j];
        if ((a.y() > q.y()) != (b.y() > q.y()) &&
            q.x() < (b.x() - a.x()) * (q.y() - a.y()) / (b.y() - a.y()) + a.x()) {
            in = !in;
        }
    }
    return in;
}

bool ConvexOracle(const Poly2 &p)
{
    // Holds the direction of the first real turn; a later turn the other way means a reflex
    // corner. Turns within kEps of zero are passed over, so collinear and doubled vertices do not
    // make an outline concave.
    int sign = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        KwVec2 e1 = p[(i + 1) % p.size()] - p[i];
        KwVec2 e2 = p[(i + 2) % p.size()] - p[(i + 1) % p.size()];
        double t = e1.x() * e2.y() - e1.y() * e2.x();
        if (fabs(t) > kEps) {
            int s = t > 0 ? 1 : -1;
            if (sign != 0 && s != sign) {
                return false;
            }
            sign = s;
        }
    }
    return true;
}

Poly2 ReversedPoly(Poly2 p)
{
    return Poly2(p.rbegin(), p.rend());
}

// A tilted frame for the 3-D cases: (x, y) -> origin + x e1 + y e2.
const KwVec3 kOrigin(5, -3, 7), kE1(1.0 / 3, 2.0 / 3, 2.0 / 3), kE2(2.0 / 3, 1.0 / 3, -2.0 / 3),
    kE3(2.0 / 3, -2.0 / 3, 1.0 / 3);

KwVec3 Raise(const KwVec2 &p, double z = 0)
{
    // The three frame vectors are perpendicular and of unit length, so lengths and areas in the
    // tilted plane equal the flat ones and the same expected numbers serve both. z moves the point
    // off the polygon's plane, which the cutting planes need.
    return kOrigin + p.x() * kE1 + p.y() * kE2 + z * kE3;
}

KwVec2 Flatten(const KwVec3 &p)
{
    // Undoes Raise by projecting on the two in-plane vectors. The part along kE3 is dropped, so a
    // piece that left the plane would not be noticed here.
    return KwVec2(KwDot3(p - kOrigin, kE1), KwDot3(p - kOrigin, kE2));
}

Poly3 Raise(const Poly2 &p)
{
    Poly3 out;
    for (const KwVec2 &v : p) {
        out.push_back(Raise(v));
    }
    return out;
}

Poly3 At(const Poly2 &p)  // the plane z = 0
{
    Poly3 out;
    for (const KwVec2 &v : p) {
        out.push_back(KwVec3(v.x(), v.y(), 0));
    }
    return out;
}

Poly3 Piece(const KwSword &s, int i)
{
    // The index must be valid, since GetPolygon returns null for others. The points are copied, so
    // the result outlives later cuts.
    const KwArray<KwVec3, 1> *a = s.GetPolygon(i);
    return Poly3(a->GetArray(), a->GetArray() + a->GetN());
}

std::vector<int> Ids(const KwSword &s, int i)
{
    // Gives an empty vector when the polygon was set without ids.
    const KwArray<int, 1> *a = s.GetPolygonVertexIds(i);
    return std::vector<int>(a->GetArray(), a->GetArray() + a->GetN());
}

// The pieces in the polygon's own 2-D coordinates (tilted: through the frame).
std::vector<Poly2> Pieces(const KwSword &s, bool tilted)
{
    std::vector<Poly2> out;
    for (int i = 0; i < s.CountPolygons(); ++i) {
        Poly2 p;
        for (const KwVec3 &v : Piece(s, i)) {
            p.push_back(tilted ? Flatten(v) : KwVec2(v.x(), v.y()));
        }
        out.push_back(p);
    }
    return out;
}

bool IsVertexOf(const KwVec2 &v, const Poly2 &p)
{
    for (const KwVec2 &w : p) {
        // The tolerance absorbs the rounding of a trip through the tilted frame.
        if ((v - w).Length() < 1e-7) {
            return true;
        }
    }
    return false;
}

// Points well inside a piece: the centroid and points near each corner.
std::vector<KwVec2> Probes(const Poly2 &piece)
{
    KwVec2 c(0, 0);
    for (const KwVec2 &v : piece) {
        // The mean of the corners lies inside a convex piece, and so does a point nine tenths of
        // the way from it to a corner. Neither holds for a concave piece, so ExpectCover asks for
        // probes of convex ones alone.
        c = c + v * (1.0 / piece.size());
    }
    std::vector<KwVec2> out = {c};
    for (const KwVec2 &v : piece) {
        out.push_back(v * 0.9 + c * 0.1);
    }
    return out;
}

// The pieces cover the polygon exactly once: each lies inside it, their
// areas add up to its area, and none is degenerate.
void ExpectCover(const Poly2 &polygon, const std::vector<Poly2> &pieces, const std::string &what)
{
    // The two checks complement each other: the probes catch a piece that reaches outside the
    // outline, while the area sum catches a gap or an overlap. A concave piece is checked by its
    // area alone. ASSERT leaves just this helper, so the calling test goes on after a failure.
    double sum = 0;
    for (const Poly2 &piece : pieces) {
        ASSERT_GE(piece.size(), 3u) << what;
        double a = Area(piece);
        EXPECT_GT(a, 1e-6) << what << ": degenerate piece";
        sum += a;
        if (ConvexOracle(piece)) {
            for (const KwVec2 &q : Probes(piece)) {
                EXPECT_TRUE(InsideOracle(q, polygon)) << what << ": piece leaves the polygon at " << q.x() << ", "
                                                      << q.y();
            }
        }
    }
    EXPECT_NEAR(Area(polygon), sum, 1e-7 * (1 + Area(polygon))) << what;
}

// Triangles whose corners are the polygon's own vertices and cover it.
void ExpectTriangulation(const Poly2 &polygon, const std::vector<Poly2> &pieces, int triangles,
                         const std::string &what)
{
    EXPECT_EQ(triangles, (int)pieces.size()) << what;
    for (const Poly2 &t : pieces) {
        ASSERT_EQ(3u, t.size()) << what;
        for (const KwVec2 &v : t) {
            // Splitting may join existing corners but not add new ones.
            EXPECT_TRUE(IsVertexOf(v, polygon)) << what << ": new vertex " << v.x() << ", " << v.y();
        }
    }
    ExpectCover(polygon, pieces, what);
}

struct Shape {
    const char *name;
    Poly2 points;
    // The number of vertices less 2 in each row: the comb has 12 vertices and gives 10 triangles.
    // Collinear vertices count as well, because each has to become a corner of some triangle.
    int triangles;
};

// Other tests pick rows by position: 0 is the triangle, 1 the square, 3 the L hexagon and 6 the
// comb. New shapes therefore belong at the end.
const std::vector<Shape> &Shapes()
{
    static const std::vector<Shape> shapes = {
        {"triangle", {{0, 0}, {4, 0}, {1, 3}}, 1},
        {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 2},
        {"hexagon", {{2, 0}, {4, 1}, {4, 3}, {2, 4}, {0, 3}, {0, 1}}, 4},
        {"L hexagon", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4},
        {"dart", {{0, 0}, {2, 1}, {4, 0}, {2, 3}}, 2},
        {"star",
         {{2, 0}, {0.6, 0.45}, {0.62, 1.9}, {-0.23, 0.73}, {-1.62, 1.18}, {-0.77, 0}, {-1.62, -1.18},
          {-0.23, -0.73}, {0.62, -1.9}, {0.6, -0.45}},
         8},
        {"comb",
         {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}},
         10},
        {"spiral",
         {{0, 0}, {4, 0}, {4, 4}, {1, 4}, {1, 2}, {2, 2}, {2, 3}, {3, 3}, {3, 1}, {0, 1}},
         8},
        {"rectangle with collinear vertices", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}}, 6},
        {"triangle with collinear vertices", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {1.5, 2}}, 3},
        // Every diagonal of this one runs on a line through a third vertex.
        {"diagonals through vertices", {{7, 0}, {6, 1}, {5, 1}, {3, 3}, {3, 2}, {2, 1}}, 4},
    };
    return shapes;
}

// Random simple polygons: star-shaped ones, and staircase outlines on a grid
// with many collinear vertices.
Poly2 StarShaped(geotest::Random &r, int n)
{
    Poly2 p;
    for (int k = 0; k < n; ++k) {
        // Each vertex stays within its own slice of the circle, so the angles increase and the
        // outline cannot cross itself. Neighbours are at most 1.8 slices apart, which for the
        // smallest n in use, 4, is 162 degrees; staying under 180 keeps the origin inside.
        double a = (k + r.Uniform(0.1, 0.9)) * 2 * geotest::kPi / n;
        double radius = r.Uniform(0.3, 3.0);
        p.push_back(KwVec2(radius * cos(a), radius * sin(a)));
    }
    return p;
}

Poly2 Staircase(geotest::Random &r, int columns)
{
    Poly2 p = {{0, 0}, {(double)columns, 0}};
    // Differs from all heights, so the rightmost column gets its upper right corner.
    double previous = -1;
    for (int c = columns - 1; c >= 0; --c) {
        double h = 1 + (int)r.Uniform(0, 4);
        // A change of height needs an extra vertex for the vertical step; equal neighbours do not,
        // and the vertex between them becomes collinear. Two columns of height 3 give (0, 0), (2,
        // 0), (2, 3), (1, 3), (0, 3).
        if (h != previous) {
            p.push_back(KwVec2(c + 1, h));
        }
        p.push_back(KwVec2(c, h));
        previous = h;
    }
    return p;
}

TEST(KwSword, TriangulatesSimplePolygonsInBothOrientations2DAnd3D)
{
    for (const Shape &shape : Shapes()) {
        for (bool reversed : {false, true}) {
            Poly2 p = reversed ? ReversedPoly(shape.points) : shape.points;
            std::string what = std::string(shape.name) + (reversed ? " clockwise" : "");
            KwSword flat, tilted;
            // The flat run uses the 2-D overload of SetPolygon and the tilted one the 3-D
            // overload, so both ways in are covered.
            ASSERT_EQ(KWOK, flat.SetPolygon((int)p.size(), p.data())) << what;
            ASSERT_EQ(KWOK, flat.SplitAllPieces(0)) << what;
            ExpectTriangulation(p, Pieces(flat, false), shape.triangles, what);
            Poly3 p3 = Raise(p);
            ASSERT_EQ(KWOK, tilted.SetPolygon((int)p3.size(), p3.data())) << what;
            ASSERT_EQ(KWOK, tilted.SplitAllPieces(0)) << what;
            ExpectTriangulation(p, Pieces(tilted, true), shape.triangles, what + " in 3-D");
        }
    }
}

TEST(KwSword, TriangulatesRandomSimplePolygons)
{
    geotest::Random r(2024);
    for (int t = 0; t < 120; ++t) {
        // Even t gives star shapes of 4 to 16 vertices and odd t staircases of 2 to 8 columns.
        // Reversing every third one reaches both kinds, as 2 and 3 share no factor.
        Poly2 p = t % 2 == 0 ? StarShaped(r, 4 + t % 13) : Staircase(r, 2 + t % 7);
        if (t % 3 == 0) {
            p = ReversedPoly(p);
        }
        Poly3 p3 = Raise(p);
        KwSword s;
        ASSERT_EQ(KWOK, s.SetPolygon((int)p3.size(), p3.data()));
        ASSERT_EQ(KWOK, s.SplitAllPieces(0));
        ExpectTriangulation(p, Pieces(s, true), (int)p.size() - 2, "random polygon " + std::to_string(t));
    }
}

TEST(KwSword, SplitsLargeRandomSimplePolygons)
{
    geotest::Random r(4242);
    for (int t = 0; t < 40; ++t) {
        Poly2 p = t % 2 == 0 ? StarShaped(r, 17 + 3 * t) : Staircase(r, 9 + t);
        if (t % 3 == 0) {
            p = ReversedPoly(p);
        }
        Poly3 p3 = Raise(p);
        std::string what = "random polygon " + std::to_string(t);
        KwSword s;
        ASSERT_EQ(KWOK, s.SetPolygon((int)p3.size(), p3.data()));
        // t % 5 goes through the diagonal choices 0 to 4.
        ASSERT_EQ(KWOK, s.SplitAllPieces(t % 5));
        ExpectTriangulation(p, Pieces(s, true), (int)p.size() - 2, what);
        // The object now holds triangles, so the outline is set again to let the convex split
        // start from the whole polygon.
        ASSERT_EQ(KWOK, s.SetPolygon((int)p3.size(), p3.data()));
        ASSERT_EQ(KWOK, s.SplitIntoConvexPieces(0));
        std::vector<Poly2> convex = Pieces(s, true);
        for (const Poly2 &piece : convex) {
            ASSERT_TRUE(ConvexOracle(piece)) << what;
        }
        ExpectCover(p, convex, what + " in convex pieces");
    }
}

TEST(KwSword, EveryDiagonalChoiceTriangulates)
{
    for (int type : {1, 2, 3, 4}) {
        for (const Shape &shape : Shapes()) {
            KwSword s;
            ASSERT_EQ(KWOK, s.SetPolygon((int)shape.points.size(), shape.points.data()));
            ASSERT_EQ(KWOK, s.SplitAllPieces(type));
            ExpectTriangulation(shape.points, Pieces(s, false), shape.triangles,
                                std::string(shape.name) + " type " + std::to_string(type));
        }
    }
    KwSword s;  // a type that scores nothing finds no diagonal
    Poly2 l = Shapes()[3].points;
    s.SetPolygon((int)l.size(), l.data());
    // Finding no diagonal is not an error: the call returns KWOK and the L stays one piece, so a
    // caller has to look at the pieces to learn whether they were split.
    EXPECT_EQ(KWOK, s.SplitAllPieces(9));
    EXPECT_EQ(1, s.CountPolygons());
}

TEST(KwSword, DiagonalChoices)
{
    // Clearance: the diagonal 0-2 keeps the other corners 0.97 away, 1-3 only 0.8.
    Poly2 quad = {{0, 0}, {4, 0}, {4, 1}, {0, 3}};
    KwSword s;
    s.SetPolygon(4, quad.data());
    s.SplitAllPieces(0);
    ASSERT_EQ(2, s.CountPolygons());
    // Both triangles contain the ends of the diagonal between them. Had 1-3 been chosen, with its
    // clearance of 4 / 5 against 4 / sqrt(17) for 0-2, each triangle would lack one of these two
    // corners.
    for (const Poly2 &t : Pieces(s, false)) {
        EXPECT_TRUE(IsVertexOf(KwVec2(0, 0), t) && IsVertexOf(KwVec2(4, 1), t));
    }
    // First valid diagonal: 0-2 of a convex pentagon.
    Poly2 pentagon = {{0, 0}, {2, 0}, {3, 2}, {1, 3}, {-1, 2}};
    s.SetPolygon(5, pentagon.data());
    s.SplitAllPieces(3);
    bool cornerTriangle = false;
    for (const Poly2 &t : Pieces(s, false)) {
        // Cutting along 0-2 separates vertex 1, so one piece must consist of the vertices 0, 1 and
        // 2.
        cornerTriangle |= IsVertexOf(pentagon[0], t) && IsVertexOf(pentagon[1], t) && IsVertexOf(pentagon[2], t);
    }
    EXPECT_TRUE(cornerTriangle);
    // A triangle is its own triangulation, vertex order kept.
    s.SetPolygon(3, quad.data());
    s.SplitAllPieces(0);
    ASSERT_EQ(1, s.CountPolygons());
    EXPECT_EQ(At(Poly2(quad.begin(), quad.begin() + 3))[2].x(), Piece(s, 0)[2].x());
}

TEST(KwSword, RepeatedPositions)
{
    struct Row {
        const char *name;
        Poly2 points;
        // Counts triangles with area, so the rule of vertices less 2 does not apply to the stored
        // points. A square with a doubled corner has 5 points but still 2 triangles, and the
        // touching outlines are two unit squares with 2 each.
        int triangles;
        int convexPieces;
        size_t convexVertices;  // a convex piece is left alone, doubled vertex and all
    } rows[] = {
        {"repeated vertex", {{0, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}}, 2, 1, 5},
        {"closing copy of the first vertex", {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}, 2, 1, 5},
        {"repeated first vertex", {{0, 0}, {0, 0}, {2, 0}, {2, 2}, {0, 2}}, 2, 1, 5},
        {"outline touching itself", {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}}, 4, 2, 4},
        {"outline touching itself at its first vertex",
         {{1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}, {0, 0}, {1, 0}},
         4,
         2,
         4},
    };
    for (const Row &r : rows) {
        KwSword s;
        ASSERT_EQ(KWOK, s.SetPolygon((int)r.points.size(), r.points.data()));
        ASSERT_EQ(KWOK, s.SplitAllPieces(0));
        ExpectTriangulation(r.points, Pieces(s, false), r.triangles, r.name);
        ASSERT_EQ(KWOK, s.SetPolygon((int)r.points.size(), r.points.data()));
        ASSERT_EQ(KWOK, s.SplitIntoConvexPieces(0));
        ASSERT_EQ(r.convexPieces, s.CountPolygons()) << r.name;
        for (const Poly2 &piece : Pieces(s, false)) {
            EXPECT_EQ(r.convexVertices, piece.size()) << r.name;
            EXPECT_TRUE(ConvexOracle(piece)) << r.name;
        }
        ExpectCover(r.points, Pieces(s, false), r.name);
    }
}

TEST(KwSword, ConvexDecomposition)
{
    for (const Shape &shape : Shapes()) {
        for (bool tilted : {false, true}) {
            Poly3 p3 = tilted ? Raise(shape.points) : At(shape.points);
            KwSword s;
            ASSERT_EQ(KWOK, s.SetPolygon((int)p3.size(), p3.data()));
            ASSERT_EQ(KWOK, s.SplitIntoConvexPieces(0));
            std::vector<Poly2> pieces = Pieces(s, tilted);
            for (const Poly2 &piece : pieces) {
                EXPECT_TRUE(ConvexOracle(piece)) << shape.name;
            }
            ExpectCover(shape.points, pieces, shape.name);
            // An outline that is convex already must come back uncut and with all its vertices,
            // the collinear ones included.
            if (ConvexOracle(shape.points)) {
                ASSERT_EQ(1, s.CountPolygons()) << shape.name;
                EXPECT_EQ(shape.points.size(), pieces[0].size()) << shape.name;
            }
        }
    }
    KwSword s;
    const Poly2 &l = Shapes()[3].points;
    s.SetPolygon((int)l.size(), l.data());
    s.SplitIntoConvexPieces(0);
    // The L has a single reflex corner, at (1, 1), and one cut there leaves two convex pieces.
    EXPECT_EQ(2, s.CountPolygons());
}

// Large hostile outlines, each built here (combs and zigzags in
// outlines.h). Collinear runs: a rectangle with every side cut into equal
// steps; touching squares: two squares, their sides so cut, meeting at a
// corner that the outline visits twice.
using outlines::Comb;
using outlines::Zigzag;

Poly2 SteppedRectangle(int steps)
{
    Poly2 p;
    const KwVec2 corner[4] = {{0, 0}, {3, 0}, {3, 2}, {0, 2}};
    for (int side = 0; side < 4; ++side) {
        for (int k = 0; k < steps; ++k) {
            // k / steps stays below 1, so a side stops short of its end corner and the next side
            // adds it. No position is repeated, and 250 steps give 1000 vertices.
            p.push_back(corner[side] + (corner[(side + 1) % 4] - corner[side]) * ((double)k / steps));
        }
    }
    return p;
}

Poly2 TouchingSquares(int steps)
{
    Poly2 p;
    // Both squares start at the origin, so the outline passes it twice. Both run counterclockwise,
    // which makes their areas add up in Area instead of cancelling.
    const KwVec2 corner[2][4] = {{{0, 0}, {0, 1}, {-1, 1}, {-1, 0}}, {{0, 0}, {0, -1}, {1, -1}, {1, 0}}};
    for (const auto &square : corner) {
        for (int side = 0; side < 4; ++side) {
            for (int k = 0; k < steps; ++k) {
                p.push_back(square[side] + (square[(side + 1) % 4] - square[side]) * ((double)k / steps));
            }
        }
    }
    return p;
}

Poly2 WithRepeats(Poly2 p, int every)
{
    Poly2 out;
    for (size_t k = 0; k < p.size(); ++k) {
        out.push_back(p[k]);
        // Doubles vertices 0, every, 2 * every and so on, counted in the original outline. The
        // copies add points but no triangles.
        if (k % every == 0) {
            out.push_back(p[k]);
        }
    }
    return out;
}

bool ProperlyCross(const KwVec2 &a, const KwVec2 &b, const KwVec2 &c, const KwVec2 &d)
{
    auto side = [](const KwVec2 &p, const KwVec2 &q, const KwVec2 &r) {
        double t = (q.x() - p.x()) * (r.y() - p.y()) - (q.y() - p.y()) * (r.x() - p.x());
        return t > kEps ? 1 : (t < -kEps ? -1 : 0);
    };
    // The ends of each segment must lie strictly on opposite sides of the other. Sharing an end,
    // touching or running along the other gives a side of 0 and so no crossing; without that,
    // piece sides that are outline edges themselves would be reported.
    int s1 = side(a, b, c), s2 = side(a, b, d), s3 = side(c, d, a), s4 = side(c, d, b);
    return s1 * s2 < 0 && s3 * s4 < 0;
}

// No side of a piece crosses the outline.
void ExpectNoSideCrossesTheOutline(const Poly2 &polygon, const std::vector<Poly2> &pieces, const std::string &what)
{
    // Sums all crossings into one expectation, so a bad split of a 1000-vertex outline reports one
    // failure instead of thousands.
    int crossings = 0;
    for (const Poly2 &piece : pieces) {
        for (size_t k = 0; k < piece.size(); ++k) {
            const KwVec2 &a = piece[k], &b = piece[(k + 1) % piece.size()];
            for (size_t e = 0; e < polygon.size(); ++e) {
                crossings += ProperlyCross(a, b, polygon[e], polygon[(e + 1) % polygon.size()]) ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(0, crossings) << what;
}

TEST(KwSword, LargeHostileOutlinesAreSplitWhole)
{
    struct Row {
        const char *name;
        Poly2 points;
        // Repeats add nothing, so the comb with doubled vertices gives 400 - 2 = 398. The touching
        // squares have 300 vertices each and are triangulated separately: 2 * (300 - 2) = 596.
        int triangles;
        int convexPieces;  // at most: a tooth, a fold or a square a piece, and the base
    } rows[] = {
        {"comb of 1000 vertices", Comb(250), 998, 251},
        {"zigzag band of 1000 vertices", Zigzag(500), 998, 499},
        {"rectangle of 1000 collinear vertices", SteppedRectangle(250), 998, 1},
        {"comb with repeated vertices", WithRepeats(Comb(100), 7), 398, 101},
        {"squares touching at one corner", TouchingSquares(75), 596, 2},
    };
    for (const Row &r : rows) {
        for (bool reversed : {false, true}) {
            Poly2 p = reversed ? ReversedPoly(r.points) : r.points;
            std::string what = std::string(r.name) + (reversed ? " clockwise" : "");
            KwSword s;
            ASSERT_EQ(KWOK, s.SetPolygon((int)p.size(), p.data())) << what;
            ASSERT_EQ(KWOK, s.SplitAllPieces(0)) << what;
            std::vector<Poly2> triangles = Pieces(s, false);
            ExpectTriangulation(p, triangles, r.triangles, what);
            ExpectNoSideCrossesTheOutline(p, triangles, what);

            ASSERT_EQ(KWOK, s.SetPolygon((int)p.size(), p.data())) << what;
            ASSERT_EQ(KWOK, s.SplitIntoConvexPieces(0)) << what;
            std::vector<Poly2> convex = Pieces(s, false);
            // An upper bound, because a decomposition with fewer pieces would be as good; the
            // checks that follow make sure the pieces are convex and cover the outline.
            EXPECT_LE((int)convex.size(), r.convexPieces) << what;
            for (const Poly2 &piece : convex) {
                ASSERT_TRUE(ConvexOracle(piece)) << what;
            }
            ExpectCover(p, convex, what + " in convex pieces");
            ExpectNoSideCrossesTheOutline(p, convex, what + " in convex pieces");
        }
    }
}

// Every diagonal choice and a piece with ids and tags: the ids follow their
// vertices into the pieces.
TEST(KwSword, LargeOutlinesKeepTheirIds)
{
    Poly2 comb = Comb(60);
    Poly3 lifted = Raise(comb);
    std::vector<int> ids;
    for (size_t k = 0; k < comb.size(); ++k) {
        // An id is 1000 plus the vertex's place in the outline, so subtracting 1000 finds the
        // position a piece's corner must still have.
        ids.push_back(1000 + (int)k);
    }
    for (int type : {0, 1, 2, 3, 4}) {
        KwSword s;
        ASSERT_EQ(KWOK, s.SetPolygon((int)lifted.size(), lifted.data(), ids.data()));
        ASSERT_EQ(KWOK, s.SplitAllPieces(type));
        std::vector<Poly2> triangles = Pieces(s, true);
        ExpectTriangulation(comb, triangles, (int)comb.size() - 2, "type " + std::to_string(type));
        for (int i = 0; i < s.CountPolygons(); ++i) {
            std::vector<int> pieceIds = Ids(s, i);
            ASSERT_EQ(3u, pieceIds.size());
            for (int k = 0; k < 3; ++k) {
                const KwVec2 &v = comb[pieceIds[k] - 1000];
                EXPECT_NEAR(v.x(), triangles[i][k].x(), 1e-9);
                EXPECT_NEAR(v.y(), triangles[i][k].y(), 1e-9);
            }
        }
    }
    KwSword s;  // a type that scores nothing leaves a large piece whole too
    s.SetPolygon((int)comb.size(), comb.data());
    EXPECT_EQ(KWOK, s.SplitAllPieces(9));
    EXPECT_EQ(1, s.CountPolygons());
}

TEST(KwSword, PolygonsWithoutTriangulation)
{
    struct Row {
        const char *name;
        Poly2 points;
    } rows[] = {
        {"self-intersecting bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}},
        {"no area", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
    };
    for (const Row &r : rows) {
        KwSword s;
        ASSERT_EQ(KWOK, s.SetPolygon((int)r.points.size(), r.points.data())) << r.name;
        // KWOK although nothing could be split: the outline stays as one piece with its four
        // vertices.
        EXPECT_EQ(KWOK, s.SplitAllPieces(0)) << r.name;
        ASSERT_EQ(1, s.CountPolygons()) << r.name;
        EXPECT_EQ(4, s.GetPolygonVertexCount(0)) << r.name << ": left for the caller to refuse";
    }
}

// Small grids give repeated points, crossings and collinear runs: whatever
// the outline, every operation ends and leaves pieces of three or more
// vertices with one id each.
TEST(KwSword, ArbitraryOutlinesEnd)
{
    geotest::Random r(99);
    KwVec3 cutter[4] = {{1, 1, 0}, {3, 1, 0}, {3, 2, 0}, {1, 2, 0}};
    for (int t = 0; t < 1000; ++t) {
        int n = 3 + (int)r.Uniform(0, 9);
        Poly2 p;
        std::vector<int> ids;
        for (int k = 0; k < n; ++k) {
            // Whole coordinates from a small range make coincident points and shared lines common
            // instead of rare.
            p.push_back(KwVec2((int)r.Uniform(0, 4), (int)r.Uniform(0, 4)));
            ids.push_back(k);
        }
        aerotest::CaptureStdout quiet;
        KwSword s;
        s.SetPolygon(n, p.data(), ids.data());
        switch (t % 4) {
        case 0:
            // Since 4 and 5 share no factor, the rounds with t % 4 == 0 still go through all five
            // diagonal choices.
            s.SplitAllPieces(t % 5);
            break;
        case 1:
            s.SplitIntoConvexPieces(0);
            break;
        case 2:
            // The first line, y = x - 0.5, misses all whole-number points, so its cuts fall within
            // edges. The second, x = 2, runs through grid points and meets existing vertices and
            // edges lying along it.
            s.SlashBy2DLine(KwVec2(1.5, 1), KwVec2(1, 1));
            s.SlashBy2DLine(KwVec2(2, 0), KwVec2(0, 1));
            s.SplitAllPieces(0);
            break;
        default:
            s.SlashByPolygonAndMark(4, cutter, 3);
        }
        for (int i = 0; i < s.CountPolygons(); ++i) {
            ASSERT_GE(s.GetPolygonVertexCount(i), 3) << t;
            ASSERT_EQ(s.GetPolygonVertexCount(i), s.GetPolygonVertexIds(i)->GetN()) << t;
        }
    }
}

// The same for outlines above the size of the scored search, which take
// the linear-time diagonals: crossings, repeats and collinear runs end too.
TEST(KwSword, LargeArbitraryOutlinesEnd)
{
    geotest::Random r(7);
    for (int t = 0; t < 300; ++t) {
        // Starts at 17, one above the largest star shape in the small random test.
        int n = 17 + (int)r.Uniform(0, 50);
        Poly2 p;
        std::vector<int> ids;
        for (int k = 0; k < n; ++k) {
            p.push_back(KwVec2((int)r.Uniform(0, 5), (int)r.Uniform(0, 5)));
            ids.push_back(k);
        }
        aerotest::CaptureStdout quiet;
        KwSword s;
        s.SetPolygon(n, p.data(), ids.data());
        if (t % 2 == 0) {
            s.SplitAllPieces(t % 5);
        } else {
            s.SplitIntoConvexPieces(0);
        }
        for (int i = 0; i < s.CountPolygons(); ++i) {
            ASSERT_GE(s.GetPolygonVertexCount(i), 3) << t;
            ASSERT_EQ(s.GetPolygonVertexCount(i), s.GetPolygonVertexIds(i)->GetN()) << t;
        }
    }
}

TEST(KwSword, SetUpFailures)
{
    Poly2 square = Shapes()[1].points;
    KwSword s;
    ASSERT_EQ(KWOK, s.SetPolygon(4, square.data()));
    // A failed set-up also drops the square set just before, so the object holds no pieces rather
    // than stale ones. Two points are too few in 2-D, and none are too few in 3-D.
    EXPECT_EQ(KWERR, s.SetPolygon(2, square.data()));
    EXPECT_EQ(0, s.CountPolygons());
    Poly3 square3 = At(square);
    EXPECT_EQ(KWERR, s.SetPolygon(0, square3.data()));
    EXPECT_EQ(0, s.CountPolygons());

    // A valid polygon is put back first; otherwise the count of 0 after the failed allocation
    // would prove nothing.
    ASSERT_EQ(KWOK, s.SetPolygon(4, square.data()));
    {
        aerotest::CaptureStdout quiet;
        aerotest::CaptureErrors errors;
        // Declared last, so it ends first at the closing brace, while output and errors are still
        // being captured.
        aerotest::FailAllocations fail;
        EXPECT_EQ(KWERR, s.SetPolygon(4, square3.data()));
    }
    EXPECT_EQ(0, s.CountPolygons());

    // More points than the scratch block holds.
    Poly2 many;
    for (int k = 0; k < 200; ++k) {
        many.push_back(KwVec2(cos(k * 2 * geotest::kPi / 200), sin(k * 2 * geotest::kPi / 200)));
    }
    ASSERT_EQ(KWOK, s.SetPolygon(200, many.data()));
    EXPECT_EQ(200, s.GetPolygonVertexCount(0));
    // Compared exactly, because the points have to be stored unchanged.
    EXPECT_EQ(many[150].y(), Piece(s, 0)[150].y());
}

TEST(KwSword, RunningOutOfMemoryKeepsThePolygonCovered)
{
    const Poly2 &comb = Shapes()[6].points;
    for (int operation = 0; operation < 2; ++operation) {
        KwSword s;
        ASSERT_EQ(KWOK, s.SetPolygon((int)comb.size(), comb.data()));
        aerotest::CaptureStdout quiet;
        aerotest::CaptureErrors errors;
        {
            aerotest::FailAllocations fail;
            // The plane y = 2 crosses the comb's three teeth, so this cut has new vertices and
            // pieces to store.
            KwPlane cut(KwVec3(0, 2, 0), KwVec3(0, 1, 0));
            EXPECT_EQ(KWERR, operation == 0 ? s.SplitAllPieces(0) : s.SlashByPlane(cut));
        }
        EXPECT_FALSE(errors.calls.empty());
        // How far the work got before the failure is left open. What counts is that the pieces
        // held afterwards still cover the comb, so no part of the polygon is lost.
        ExpectCover(comb, Pieces(s, false), "after failure " + std::to_string(operation));
    }
}

struct PlaneCut {
    const char *name;
    Poly2 polygon;
    KwVec3 origin, normal;  // in the polygon's (x, y, z) frame
    // A negative number means the count is not checked, as for the plane that contains the
    // polygon.
    int pieces;
    int newVertices;
};

TEST(KwSword, PlaneCuts)
{
    Poly2 square = Shapes()[1].points;
    // The plane y = 2 crosses the U at x = 0, 1, 2 and 3, which makes 4 new vertices and 3 pieces:
    // the two arm tips and the base with both stubs.
    Poly2 u = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    PlaneCut rows[] = {
        {"through two opposite corners", square, {0, 0, 0}, {1, -1, 0}, 2, 0},
        {"through two edge midpoints", square, {1, 0, 0}, {1, 0, 0}, 2, 2},
        {"through a corner and an edge", {{0, 0}, {4, 0}, {2, 3}}, {2, 0, 0}, {1, 0, 0}, 2, 1},
        {"through vertices of a concave outline", Shapes()[3].points, {0, 1, 0}, {0, 1, 0}, 2, 1},
        {"across both arms of a U", u, {0, 2, 0}, {0, 1, 0}, 3, 4},
        {"touching a corner", square, {0, 0, 0}, {1, 1, 0}, 1, 0},
        {"along an edge", square, {0, 0, 0}, {0, 1, 0}, 1, 0},
        {"missing the polygon", square, {5, 0, 0}, {1, 0, 0}, 1, 0},
        {"in the polygon's plane", square, {0, 0, 0}, {0, 0, 1}, -1, 0},
    };
    for (const PlaneCut &r : rows) {
        for (bool tilted : {false, true}) {
            std::string what = std::string(r.name) + (tilted ? " (tilted)" : "");
            Poly3 p3 = tilted ? Raise(r.polygon) : At(r.polygon);
            std::vector<int> ids;
            for (size_t k = 0; k < p3.size(); ++k) {
                // Caller ids start at 10, so the negative ids of new vertices stand apart and id -
                // 10 leads back to the original point.
                ids.push_back(10 + (int)k);
            }
            KwVec3 n = r.normal;
            // The origin is a point and gets the frame's offset through Raise; the normal is a
            // direction and is only turned.
            KwPlane plane = tilted ? KwPlane(Raise(KwVec2(r.origin.x(), r.origin.y()), r.origin.z()),
                                             n.x() * kE1 + n.y() * kE2 + n.z() * kE3)
                                   : KwPlane(r.origin, n);
            KwSword s;
            ASSERT_EQ(KWOK, s.SetPolygon((int)p3.size(), p3.data(), ids.data()));
            ASSERT_EQ(KWOK, s.SlashByPlane(plane)) << what;
            if (r.pieces >= 0) {
                EXPECT_EQ(r.pieces, s.CountPolygons()) << what;
            }
            // The log has one entry for each new vertex, although the pieces on both sides of the
            // cut hold it: the cut through two edge midpoints logs 2.
            EXPECT_EQ(r.newVertices, s.CountNewVertexLogs()) << what;
            std::vector<Poly2> pieces = Pieces(s, tilted);
            ExpectCover(r.polygon, pieces, what);
            for (int i = 0; i < s.CountPolygons(); ++i) {
                int front = 0, back = 0;
                Poly3 piece = Piece(s, i);
                std::vector<int> pieceIds = Ids(s, i);
                ASSERT_EQ(piece.size(), pieceIds.size()) << what;
                for (size_t k = 0; k < piece.size(); ++k) {
                    // Vertices on the plane count for neither side, so a properly cut piece has
                    // vertices in front or behind but not both.
                    int side = plane.GetSideOfPlane(piece[k]);
                    front += side > 0;
                    back += side < 0;
                    if (pieceIds[k] < 0) {
                        EXPECT_EQ(1, plane.CheckOnPlane(piece[k])) << what << ": new vertex off the plane";
                    } else {
                        // Exact equality: a cut may add vertices but must not shift the old ones.
                        EXPECT_EQ(p3[pieceIds[k] - 10], piece[k]) << what << ": id moved";
                    }
                }
                EXPECT_TRUE(front == 0 || back == 0) << what << ": piece " << i << " straddles the plane";
            }
        }
    }
}

TEST(KwSword, PlaneWithoutNormalCutsNothing)
{
    const Poly2 &square = Shapes()[1].points;
    KwSword s;
    s.SetPolygon(4, square.data());
    aerotest::CaptureStdout quiet;
    // A zero normal defines no plane; the call fails and the polygon must stay as it was.
    EXPECT_EQ(KWERR, s.SlashByPlane(KwPlane(KwVec3(1, 1, 0), KwVec3(0, 0, 0))));
    EXPECT_EQ(1, s.CountPolygons());
    EXPECT_EQ(4, s.GetPolygonVertexCount(0));
}

TEST(KwSword, NewVertexIdsAndLog)
{
    Poly3 square = At(Shapes()[1].points);
    int ids[4] = {10, 11, 12, 13};
    KwSword s;
    s.SetPolygon(4, square.data(), ids);
    s.SlashByPlane(KwPlane(KwVec3(1, 0, 0), KwVec3(1, 0, 0)));
    ASSERT_EQ(2, s.CountNewVertexLogs());
    // The plane x = 1 meets the edge 10-11 at (1, 0) and the edge 12-13 at (1, 2). New ids count
    // down from -1 in the order the vertices are made, and the log names the ends of the edge that
    // was cut.
    struct {
        int end1, end2, id;
        KwVec3 at;
    } expected[] = {{10, 11, -1, {1, 0, 0}}, {12, 13, -2, {1, 2, 0}}};
    for (int k = 0; k < 2; ++k) {
        const KwSwordNewVertexLog *log = s.GetNewVertexLog(k);
        EXPECT_EQ(0, log->reserved);
        EXPECT_EQ(expected[k].end1, log->endId1);
        EXPECT_EQ(expected[k].end2, log->endId2);
        EXPECT_EQ(expected[k].id, log->newId);
        EXPECT_TRUE(geotest::Near(expected[k].at, log->position, kEps));
    }
    for (int i = 0; i < 2; ++i) {  // two rectangles, each with both new vertices
        std::vector<int> pieceIds = Ids(s, i);
        ASSERT_EQ(4u, pieceIds.size());
        EXPECT_EQ(1, std::count(pieceIds.begin(), pieceIds.end(), -1));
        EXPECT_EQ(1, std::count(pieceIds.begin(), pieceIds.end(), -2));
        EXPECT_NEAR(2.0, Area(Pieces(s, false)[i]), kEps);
    }

    // Replacing an id has to reach both the pieces and the log, for new and original vertices
    // alike: entry 0 goes from ends 10 and 11 with id -1 to ends 60 and 11 with id 50.
    EXPECT_EQ(KWOK, s.ReplaceVertexId(-1, 50));
    EXPECT_EQ(KWOK, s.ReplaceVertexId(10, 60));
    EXPECT_EQ(60, s.GetNewVertexLog(0)->endId1);
    EXPECT_EQ(50, s.GetNewVertexLog(0)->newId);
    for (int i = 0; i < 2; ++i) {
        std::vector<int> pieceIds = Ids(s, i);
        EXPECT_EQ(0, std::count(pieceIds.begin(), pieceIds.end(), -1));
        EXPECT_EQ(1, std::count(pieceIds.begin(), pieceIds.end(), 50));
    }

    // A new set-up starts the ids and the log over.
    s.SetPolygon(4, square.data(), ids);
    EXPECT_EQ(0, s.CountNewVertexLogs());
    s.SlashByPlane(KwPlane(KwVec3(0, 1, 0), KwVec3(0, 1, 0)));
    EXPECT_EQ(-1, s.GetNewVertexLog(0)->newId);

    // Without ids nothing is logged.
    s.SetPolygon(4, square.data());
    s.SlashByPlane(KwPlane(KwVec3(1, 0, 0), KwVec3(1, 0, 0)));
    EXPECT_EQ(2, s.CountPolygons());
    EXPECT_EQ(0, s.CountNewVertexLogs());
    EXPECT_EQ(0, s.GetPolygonVertexIds(0)->GetN());
}

TEST(KwSword, NeighboursShareTheVertexOnTheirCommonEdge)
{
    Poly3 square = At(Shapes()[1].points);
    int ids[4] = {10, 11, 12, 13};
    KwSword s;
    s.SetPolygon(4, square.data(), ids);
    s.SlashByPlane(KwPlane(KwVec3(0, 0, 0), KwVec3(1, -1, 0)));  // two triangles on the diagonal 10-12
    ASSERT_EQ(2, s.CountPolygons());
    s.SlashByPlane(KwPlane(KwVec3(1, 0, 0), KwVec3(1, 0, 0)));
    EXPECT_EQ(4, s.CountPolygons());
    ASSERT_EQ(3, s.CountNewVertexLogs());  // (1, 0), (1, 2) and (1, 1) once
    // New ids are negative, so 0 stands for an entry that was not found.
    int centre = 0;
    for (int k = 0; k < 3; ++k) {
        const KwSwordNewVertexLog *log = s.GetNewVertexLog(k);
        if (geotest::Near(KwVec3(1, 1, 0), log->position, kEps)) {
            centre = log->newId;
        }
    }
    ASSERT_LT(centre, 0);
    int holders = 0;
    for (int i = 0; i < s.CountPolygons(); ++i) {
        Poly3 piece = Piece(s, i);
        std::vector<int> pieceIds = Ids(s, i);
        for (size_t k = 0; k < piece.size(); ++k) {
            if (piece[k] == KwVec3(1, 1, 0)) {
                EXPECT_EQ(centre, pieceIds[k]);
                ++holders;
            }
        }
    }
    // All four pieces meet at (1, 1). Had each triangle made its own vertex on the diagonal, there
    // would be a fourth log entry and the ids here would differ.
    EXPECT_EQ(4, holders);
    ExpectCover(Shapes()[1].points, Pieces(s, false), "square cut twice");
}

TEST(KwSword, LineCuts)
{
    const Poly2 &square = Shapes()[1].points;
    KwSword s;
    s.SetPolygon(4, square.data());
    // The arguments are a point and a direction. A zero direction and one of length 1e-6 are both
    // refused without touching the square, while (3, 0) below shows that the direction need not be
    // of unit length.
    EXPECT_EQ(KWERR, s.SlashBy2DLine(KwVec2(0, 1), KwVec2(0, 0)));
    EXPECT_EQ(KWERR, s.SlashBy2DLine(KwVec2(0, 1), KwVec2(1e-6, 0)));
    EXPECT_EQ(1, s.CountPolygons());
    EXPECT_EQ(4, s.GetPolygonVertexCount(0));
    EXPECT_EQ(KWOK, s.SlashBy2DLine(KwVec2(0, 1), KwVec2(3, 0)));
    ASSERT_EQ(2, s.CountPolygons());
    for (const Poly2 &piece : Pieces(s, false)) {
        EXPECT_NEAR(2.0, Area(piece), kEps);
    }
}

TEST(KwSword, PolygonCuts)
{
    Poly3 square = At(Shapes()[1].points);
    // The first two walls stand in the plane x = 1. The crossing wall splits the square into two
    // rectangles; the one beside it leaves a single piece but adds (1, 0) and (1, 2), making 4 + 2
    // = 6 vertices. A cutter with collinear points is refused.
    struct Row {
        const char *name;
        Poly3 cutter;
        KWRESULT result;
        int pieces;
        int vertices;  // of the first piece
    } rows[] = {
        {"crossing wall", {{1, -1, -1}, {1, 3, -1}, {1, 3, 1}, {1, -1, 1}}, KWOK, 2, 4},
        // Apart, yet the crossings with its plane are added, so that the piece
        // meets its cut neighbours without cracks.
        {"wall beside", {{1, 10, -1}, {1, 12, -1}, {1, 12, 1}, {1, 10, 1}}, KWOK, 1, 6},
        {"no plane", {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, KWERR, 1, 4},
    };
    for (const Row &r : rows) {
        KwSword s;
        s.SetPolygon(4, square.data());
        aerotest::CaptureStdout quiet;
        EXPECT_EQ(r.result, s.SlashByPolygon((int)r.cutter.size(), r.cutter.data())) << r.name;
        EXPECT_EQ(r.pieces, s.CountPolygons()) << r.name;
        EXPECT_EQ(r.vertices, s.GetPolygonVertexCount(0)) << r.name;
        ExpectCover(Shapes()[1].points, Pieces(s, false), r.name);
    }
}

TEST(KwSword, CoplanarCutMarksThePiecesInside)
{
    Poly2 big = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    struct Row {
        const char *name;
        Poly2 cutter;
        // The area shared by cutter and square: the cutter over the corner covers 3 to 4 in both
        // directions, so 1. Comparing areas leaves the number of pieces open.
        double markedArea;
    } rows[] = {
        {"inside", {{1, 1}, {3, 1}, {3, 3}, {1, 3}}, 4},
        {"overlapping a corner", {{3, 3}, {5, 3}, {5, 5}, {3, 5}}, 1},
        {"outside", {{6, 6}, {7, 6}, {7, 7}, {6, 7}}, 0},
    };
    for (const Row &r : rows) {
        for (bool tilted : {false, true}) {
            Poly3 p3 = tilted ? Raise(big) : At(big);
            Poly3 c3 = tilted ? Raise(r.cutter) : At(r.cutter);
            KwSword s;
            s.SetPolygon(4, p3.data());
            EXPECT_EQ(KWOK, s.SlashByPolygonAndMark(4, c3.data(), 7)) << r.name;
            std::vector<Poly2> pieces = Pieces(s, tilted);
            ExpectCover(big, pieces, r.name);
            double marked = 0;
            for (int i = 0; i < s.CountPolygons(); ++i) {
                // Neither 0 nor 7, so the check shows that the mark is written for unmarked pieces
                // as well.
                int value = -5;
                int mark = s.GetPolygonMark(i, value);
                EXPECT_EQ(mark == 1 ? 7 : 0, value) << r.name;
                if (mark == 1) {
                    marked += Area(pieces[i]);
                }
            }
            EXPECT_NEAR(r.markedArea, marked, 1e-7) << r.name << (tilted ? " (tilted)" : "");
        }
    }
    KwSword s;
    Poly3 p3 = At(big);
    s.SetPolygon(4, p3.data());
    Poly3 flat = {{1, 1, 0}, {2, 2, 0}, {3, 3, 0}};
    EXPECT_EQ(KWERR, s.SlashByPolygonAndMark(3, flat.data(), 7));
    EXPECT_EQ(1, s.CountPolygons());
}

TEST(KwSword, AddVertexOnEdge)
{
    Poly3 square = At(Shapes()[1].points);
    int ids[4] = {10, 11, 12, 13};
    // The last argument of AddVertexOnEdge names a piece to leave out; -1 leaves out none, so both
    // triangles receive the vertex.
    for (int skip : {-1, 0}) {
        KwSword s;
        s.SetPolygon(4, square.data(), ids);
        s.SlashByPlane(KwPlane(KwVec3(0, 0, 0), KwVec3(1, -1, 0)));
        ASSERT_EQ(2, s.CountPolygons());
        // The edge is given once, from (2, 2) to (0, 0), yet the two triangles run along it in
        // opposite directions, so it has to be matched either way round.
        s.AddVertexOnEdge(KwVec3(2, 2, 0), KwVec3(0, 0, 0), KwVec3(1, 1, 0), KwVec2(0, 0), 99, skip);
        for (int i = 0; i < 2; ++i) {
            Poly3 piece = Piece(s, i);
            std::vector<int> pieceIds = Ids(s, i);
            bool expectNew = i != skip;
            ASSERT_EQ(expectNew ? 4u : 3u, piece.size());
            ASSERT_EQ(piece.size(), pieceIds.size());
            for (size_t k = 0; k < piece.size(); ++k) {
                if (pieceIds[k] == 99) {  // between the two ends of the diagonal
                    EXPECT_TRUE(piece[k] == KwVec3(1, 1, 0));
                    // Adding the size before subtracting 1 keeps the unsigned index from wrapping
                    // at k = 0.
                    KwVec3 before = piece[(k + piece.size() - 1) % piece.size()];
                    KwVec3 after = piece[(k + 1) % piece.size()];
                    // The neighbours must be the two ends of the diagonal, which are 2 * sqrt(2)
                    // apart. A vertex inserted beside another edge would give a different length.
                    EXPECT_NEAR(2.0, (after - before).Length() / sqrt(2.0), kEps);
                }
            }
            EXPECT_EQ(expectNew ? 1 : 0, std::count(pieceIds.begin(), pieceIds.end(), 99));
        }
    }
}

TEST(KwSword, ReadingPieces)
{
    Poly3 tri = At(Shapes()[0].points);
    int ids[3] = {4, 5, 6};
    KwSword s;
    s.SetPolygon(3, tri.data(), ids);
    s.Encache();
    // There is one piece, so -1 and 1 lie just outside the range on either side. Reading them
    // gives null, 0 or -1 and leaves value as it was; copying succeeds, as there is nothing to
    // copy.
    for (int bad : {-1, 1}) {
        int value = 33;
        EXPECT_EQ(nullptr, s.GetPolygon(bad));
        EXPECT_EQ(nullptr, s.GetPolygonVertexIds(bad));
        EXPECT_EQ(0, s.GetPolygonVertexCount(bad));
        EXPECT_EQ(-1, s.GetPolygonMark(bad, value));
        EXPECT_EQ(33, value);
        EXPECT_EQ(nullptr, s.GetNewVertexLog(bad));
        EXPECT_EQ(KWOK, s.CopyPolygon(nullptr, 0, bad));
    }
    KwVec3 out[3] = {{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}};
    // With room for 2 of 3 points the call fails but still fills what fits, and the third slot
    // must keep its -1 values.
    EXPECT_EQ(KWERR, s.CopyPolygon(out, 2, 0));
    EXPECT_TRUE(out[1] == tri[1]);
    EXPECT_TRUE(out[2] == KwVec3(-1, -1, -1));
    EXPECT_EQ(KWOK, s.CopyPolygon(out, 3, 0));
    EXPECT_TRUE(out[2] == tri[2]);
    const KwVec3 *pointers[3] = {nullptr, nullptr, nullptr};
    EXPECT_EQ(KWERR, s.CopyPolygonPointers(pointers, 1, 0));
    EXPECT_EQ(nullptr, pointers[1]);
    EXPECT_EQ(KWOK, s.CopyPolygonPointers(pointers, 3, 0));
    // The pointers lead into the object's own storage, so they must not be used once the pieces
    // have changed.
    EXPECT_EQ(&(*s.GetPolygon(0))[2], pointers[2]);
    KwVec2 flat[3];
    EXPECT_EQ(KWOK, s.CopyPolygon2(flat, 3, 0));
    EXPECT_EQ(tri[1].x(), flat[1].x());
    EXPECT_EQ(tri[1].y(), flat[1].y());
    EXPECT_EQ(std::vector<int>({4, 5, 6}), Ids(s, 0));
    int value = 33;
    EXPECT_EQ(0, s.GetPolygonMark(0, value));
    EXPECT_EQ(0, value);
}

TEST(KwSword, DebugTrace)
{
    const Poly2 &square = Shapes()[1].points;
    for (int debug : {0, 1}) {
        KwSword s;
        s.debug = debug;
        s.SetPolygon(4, square.data());
        aerotest::CaptureStdout out;
        s.SlashBy2DLine(KwVec2(1, 0), KwVec2(0, 1));
        // A single cut prints exactly these three lines when debug is 1 and nothing when it is 0,
        // so changing the trace text means changing this string too.
        EXPECT_EQ(debug == 1 ? "(3) KwSword::SlashOnePolygon\n(3a) KwSword::SlashOnePolygon\n"
                               "(3b) KwSword::SlashOnePolygon\n"
                             : "",
                  out.Take());
    }
}

TEST(KwSword, ClassRecords)
{
    KwSword a;
    a.SetPolygon(3, Shapes()[0].points.data());
    KwSword b(a);  // copies nothing
    EXPECT_EQ(0, b.CountPolygons());
    EXPECT_STREQ("KwSword", b.ClassName());
    EXPECT_EQ(2, KwSword::ClassRecord()->IsKindOf("KwWizard"));
    EXPECT_EQ(2, KwSwordPolygon::ClassRecord()->IsKindOf("KwBaseClass"));
    // Taken while a holds one piece. After the split and a new set-up it holds one again, so a
    // higher count at the end would mean that replaced pieces were not destroyed.
    int live = KwSwordPolygon::ClassRecord()->remaining;
    a.SplitAllPieces(0);
    a.SetPolygon(3, Shapes()[0].points.data());
    EXPECT_EQ(live, KwSwordPolygon::ClassRecord()->remaining);
}

}  // namespace
