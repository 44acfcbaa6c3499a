/*
 * Checks an object that holds two polygons and answers questions about them: whether they
 * interfere, whether polygon 1 meets an axis-aligned box or an edge, how their planes relate, and
 * on which side of an outline a point lies. The tests follow one order: set a polygon, ask,
 * precompute its projection, then ask again, and the answer must stay the same. The object refers
 * to the caller's vertices instead of copying them, so the vectors here must outlive its use.
 * Messages on standard output are part of the checked behaviour, which is why output is captured.
 */
#include "geometry/kwcollision.h"

#include <math.h>

#include <vector>

#include <gtest/gtest.h>

#include "geometry/kwinside.h"
#include "tests/geometry/geotest.h"
#include "tests/support/testalloc.h"
#include "tests/support/testoutput.h"

namespace {

typedef std::vector<KwVec3> Poly3;

TEST(KwCollisionOfPolygon, PolygonPairs)
{
    struct Row {
        const char *name;
        Poly3 a, b;
        // The expected answer counts contact as interference, so a shared edge or a point on the
        // face gives KWTRUE. In "crossing triangles" the edge from (1,1,-1) to (1,1,1) meets z=0
        // at (1,1), inside because 1+1 < 4. In "plane crossed outside" it meets it at (3,3),
        // outside because 3+3 > 4, although the bounding boxes overlap.
        KWBOOL interfere;
    } rows[] = {
        {"crossing triangles", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}, {{1, 1, -1}, {1, 1, 1}, {-3, 1, 0}}, KWTRUE},
        {"parallel planes", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 0.5}, {1, 0, 0.5}, {0, 1, 0.5}}, KWFALSE},
        {"segment through a triangle", {{1, 1, -1}, {1, 1, 1}}, {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}, KWTRUE},
        {"segment beside a triangle", {{5, 5, -1}, {5, 5, 1}}, {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}, KWFALSE},
        {"point on a triangle", {{1, 1, 0}}, {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}, KWTRUE},
        {"coplanar sharing an edge", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 0}, {1, 0, 0}, {0, -1, 0}}, KWTRUE},
        {"boxes apart", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{5, 5, 5}, {6, 5, 5}, {5, 6, 5}}, KWFALSE},
        {"plane crossed outside", {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}, {{3, 3, -1}, {3, 3, 1}, {5, 5, 0}}, KWFALSE},
    };
    for (const Row &r : rows) {
        KwCollisionOfPolygon t;
        t.SetPolygon1((int)r.a.size(), r.a.data());
        t.SetPolygon2((int)r.b.size(), r.b.data());
        aerotest::CaptureStdout quiet;
        EXPECT_EQ(r.interfere, t.TestInterference()) << r.name;
        // Polygon 2 has three corners off one line in each row, so it has a plane to project on.
        // Polygon 1 is a mere point or segment in three rows and could not be projected.
        t.PrecomputeProjectionOfPolygon2();
        EXPECT_EQ(r.interfere, t.TestInterference()) << r.name << " (projected)";
        EXPECT_EQ("", quiet.Take()) << r.name;
    }
}

TEST(KwCollisionOfPolygon, BoxesAndEdges)
{
    // At y=1 this triangle still reaches from x=-4.5 to x=4.5, so it covers the box's whole
    // section at z=0.5 while its corners and edges stay outside. Only the box's edges piercing the
    // triangle reveal the hit.
    Poly3 big = {{-10, -10, 0.5}, {10, -10, 0.5}, {0, 10, 0.5}};
    // The corners satisfy z = x, so the triangle runs through the box centre (0.5, 0.5, 0.5).
    Poly3 slanted = {{-10, -10, -10}, {10, -10, 10}, {0, 10, 0}};  // cuts the unit box, no vertex inside
    Poly3 onFace = {{-1, -1, 1}, {3, -1, 1}, {-1, 3, 1}};          // lies on the box's top face
    Poly3 beside = {{5, 5, 5}, {6, 5, 5}, {5, 6, 5}};
    // Wholly within the box: no edge meets a face, so the hit has to come from a corner lying
    // inside.
    Poly3 small = {{0.2, 0.2, 0.5}, {0.4, 0.2, 0.5}, {0.2, 0.4, 0.5}};
    struct Row {
        const char *name;
        Poly3 poly;
        KWBOOL hit;
    } rows[] = {
        {"large triangle through the box", big, KWTRUE},
        {"slanted triangle through the box", slanted, KWTRUE},
        {"triangle on a face", onFace, KWTRUE},
        {"triangle beside", beside, KWFALSE},
        {"triangle inside", small, KWTRUE},
    };
    for (const Row &r : rows) {
        KwCollisionOfPolygon t;
        t.SetPolygon1(3, r.poly.data());
        // The box corners are given here as maximum then minimum, and below as minimum then
        // maximum. Either order must describe the same box.
        EXPECT_EQ(r.hit, t.TestInterferenceWithBox(KwVec3(1, 1, 1), KwVec3(0, 0, 0))) << r.name;
        ASSERT_EQ(KWOK, t.PrecomputeProjectionOfPolygon1());
        EXPECT_EQ(r.hit, t.TestInterferenceWithBox(KwVec3(0, 0, 0), KwVec3(1, 1, 1))) << r.name;
    }
    KwCollisionOfPolygon t;
    // The third argument is perpendicular to the triangle's plane but has length 7, so the edge
    // tests must not depend on a unit vector.
    t.SetPolygon1(3, big.data(), KwVec3(0, 0, 7));
    EXPECT_EQ(KWTRUE, t.TestInterferenceWithEdge(KwVec3(0, 0, 0), KwVec3(0, 0, 1)));
    // This edge ends at z=0.4, short of the plane at 0.5. The next one crosses the plane, but at
    // x=20, beyond the triangle.
    EXPECT_EQ(KWFALSE, t.TestInterferenceWithEdge(KwVec3(0, 0, 0), KwVec3(0, 0, 0.4)));
    EXPECT_EQ(KWFALSE, t.TestInterferenceWithEdge(KwVec3(20, 0, 0), KwVec3(20, 0, 1)));
}

TEST(KwCollisionOfPolygon, ProjectionFollowsThePolygon)
{
    {
        KwCollisionOfPolygon t;
        aerotest::CaptureStdout capture;
        // Without a polygon there is nothing to project: the call fails and names the call that
        // has to come first.
        EXPECT_EQ(KWERR, t.PrecomputeProjectionOfPolygon1());
        EXPECT_EQ("KwCollisionOfPolygon::PrecomputeProjectionOfPolygon1()\n"
                  "  This function must be called after SetPolygon1()\n",
                  capture.Take());
        // Three corners on one line span no plane, so setting the polygon leaves it without a
        // normal and the projection is refused for both polygons.
        Poly3 line = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
        t.SetPolygon1(3, line.data());
        t.SetPolygon2(3, line.data());
        aerotest::CaptureStdout capture2;
        EXPECT_EQ(KWERR, t.PrecomputeProjectionOfPolygon1());
        EXPECT_EQ(KWERR, t.PrecomputeProjectionOfPolygon2());
        EXPECT_EQ("KwCollisionOfPolygon::PrecomputeProjectionOfPolygon1()\n  Normal of polygon1 is not set.\n"
                  "KwCollisionOfPolygon::PrecomputeProjectionOfPolygon2()\n  Normal of polygon2 is not set.\n",
                  capture2.Take());
    }
    Poly3 first = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    Poly3 second = {{10, 0, 0}, {12, 0, 0}, {12, 2, 0}, {10, 2, 0}};
    for (int model = 0; model <= 1; ++model) {
        geotest::ModelScope scope(model);
        KwCollisionOfPolygon t;
        t.SetPolygon2(4, first.data());
        ASSERT_EQ(KWOK, t.PrecomputeProjectionOfPolygon2());
        EXPECT_EQ(KWSIDE_INSIDE, t.CheckInsidePolygon2(KwVec3(1, 1, 0)));
        EXPECT_EQ(KWSIDE_BOUNDARY, t.CheckInsidePolygon2(KwVec3(2, 1, 0)));
        // The point (1,1,0) is inside the first square and outside the second, so an answer from a
        // stale projection would show at once. The queries that follow run before any new
        // precomputation and must still work.
        t.SetPolygon2(4, second.data());  // drops the old projection
        EXPECT_EQ(KWSIDE_OUTSIDE, t.CheckInsidePolygon2(KwVec3(1, 1, 0)));
        EXPECT_EQ(KWSIDE_INSIDE, t.CheckInsidePolygon2(KwVec3(11, 1, 0)));
        t.PrecomputeProjectionOfPolygon2();
        // A copy taken after precomputing must answer by itself. It shares the vertex pointer with
        // the original, not a copy of the vertices.
        KwCollisionOfPolygon copy(t);
        EXPECT_EQ(KWSIDE_INSIDE, copy.CheckInsidePolygon2(KwVec3(11, 1, 0)));
        EXPECT_EQ(second.data(), copy.Polygon2Vertices());
        EXPECT_EQ(4, copy.Polygon2VertexCount());
        // A count of zero leaves the earlier polygon in place, pointer included.
        t.SetPolygon2(0, first.data());  // ignored
        EXPECT_EQ(second.data(), t.Polygon2Vertices());
    }
}

// Precomputing and testing points against polygons of up to 16 vertices
// takes no heap memory.
TEST(KwCollisionOfPolygon, ProjectionNeedsNoHeapUpToSixteen)
{
    Poly3 circle;
    for (int i = 0; i < 16; ++i) {
        double a = 2 * geotest::kPi * i / 16;
        // The ring lies on the tilted plane y = 1 + z/6, so no coordinate is constant and the
        // projection has real work to do.
        circle.push_back(KwVec3(3 * cos(a), 1 + 0.5 * sin(a), 3 * sin(a)));
    }
    KwCollisionOfPolygon warm;
    warm.SetPolygon1(16, circle.data());
    warm.PrecomputeProjectionOfPolygon1();  // builds the class records once
    // Counting starts after the vector has grown and the warm-up object has done its one-time
    // work, so only the fresh object's own allocations would be seen.
    aerotest::CountAllocations count;
    KwCollisionOfPolygon t;
    t.SetPolygon1(16, circle.data());
    ASSERT_EQ(KWOK, t.PrecomputeProjectionOfPolygon1());
    // At z=0.5 the plane is at y=1.083, so this point is slightly off it. It still counts as
    // inside, because its projection is what gets compared.
    EXPECT_EQ(KWSIDE_INSIDE, t.CheckInsidePolygon1(KwVec3(0.5, 1, 0.5)));
    EXPECT_EQ(KWSIDE_OUTSIDE, t.CheckInsidePolygon1(KwVec3(5, 1, 0)));
    EXPECT_EQ(0, count.Count());
}

TEST(KwCollisionOfPolygon, PlanesAndRelations)
{
    Poly3 tri = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}};
    Poly3 quad = {{1, 1, 0}, {1, 3, 5}, {3, 3, 5}, {3, 1, 0}};  // only its closing edge lies on tri's plane
    Poly3 flat = {{1, 1, 0}, {3, 1, 0}, {1, 3, 0}};
    Poly3 lifted = {{1, 1, 2}, {3, 1, 2}, {1, 3, 2}};
    KwCollisionOfPolygon t;
    t.SetPolygon1(3, tri.data());
    t.SetPolygon2(4, quad.data());
    // The edge in question runs from the last corner (3,1,0) back to the first (1,1,0). A loop
    // that stopped at the last corner would miss it.
    EXPECT_EQ(KWTRUE, t.HasEdgeOnOtherPlane());
    EXPECT_EQ(KWFALSE, t.IsSamePlane());
    EXPECT_EQ(KWPLGREL_TOUCH, t.TestPolygonRelation());
    t.SetPolygon2(3, flat.data());
    EXPECT_EQ(KWTRUE, t.IsSamePlane());
    // The lifted triangle has the same normal direction but lies at z=2, so comparing normals
    // alone would wrongly report one shared plane.
    t.SetPolygon2(3, lifted.data());
    EXPECT_EQ(KWFALSE, t.IsSamePlane());
    EXPECT_EQ(KWFALSE, t.HasEdgeOnOtherPlane());
    EXPECT_EQ(KWPLGREL_APART, t.TestPolygonRelation());

    KwCollisionOfPolygon probe;
    EXPECT_STREQ("KwCollisionOfPolygon", probe.ClassName());
    // Class records are compared by address, so the parent must be the very record that KwWizard
    // hands out.
    EXPECT_EQ(KwWizard::ClassRecord(), probe.ClassInfo()->parent);
}

}  // namespace
