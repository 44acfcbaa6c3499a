/*
 * Checks the clipping of segments, endless lines and polygons against a unit box, in two and three
 * dimensions for the first two. Tables pair each input with a result code and the expected end
 * points, which are compared only when the code is KWOK. The end points must come in the direction
 * of the input, and the box corners are passed in either order, so the functions have to sort
 * them. The polygon test also covers the room in the output array.
 */
#include "geometry/kwclip.h"

#include <math.h>

#include <vector>

#include <gtest/gtest.h>

#include "tests/geometry/geotest.h"

namespace {

using geotest::Near;

TEST(KwClip, Segment2)
{
    // The last two rows are slanted lines with ends in the same outside regions. On x + y = 0.5
    // the line cuts the box from (0, 0.5) to (0.5, 0); on x + y = 2.5 it passes beyond the corner
    // (1, 1), whose sum is 2, so looking at the ends alone can't decide.
    struct Row {
        KwVec2 a, b;
        KWRESULT result;
        KwVec2 e1, e2;
    } rows[] = {
        {{-1, 0.5}, {2, 0.5}, KWOK, {0, 0.5}, {1, 0.5}},
        {{0, 2}, {1, 3}, KWERR, {}, {}},                 // wholly above
        {{0, 1}, {1, 1}, KWOK, {0, 1}, {1, 1}},          // along the top edge
        {{-1, -1}, {2, 2}, KWOK, {0, 0}, {1, 1}},
        {{0.5, 0.5}, {0.5, 5}, KWOK, {0.5, 0.5}, {0.5, 1}},
        {{0.2, 0.3}, {0.4, 0.6}, KWOK, {0.2, 0.3}, {0.4, 0.6}},
        {{-1, 1.5}, {1.5, -1}, KWOK, {0, 0.5}, {0.5, 0}},
        {{-1, 3.5}, {3.5, -1}, KWERR, {}, {}},           // passes the corner outside
    };
    for (const Row &r : rows) {
        KwVec2 e1, e2;
        EXPECT_EQ(r.result, KwClipLineSegment(e1, e2, r.a, r.b, KwVec2(1, 1), KwVec2(0, 0))) << r.a.x();
        if (r.result == KWOK) {
            EXPECT_TRUE(Near(r.e1, e1, 1e-12));
            EXPECT_TRUE(Near(r.e2, e2, 1e-12));
        }
    }
}

TEST(KwClip, InfiniteLine2)
{
    // o is any point on the line, inside the box or not, and d need not have unit length. From
    // (0.25, 7) along (0, -3) the line meets y = 1 first and y = 0 after, so p1 is the upper
    // point.
    struct Row {
        KwVec2 o, d;
        KWRESULT result;
        KwVec2 p1, p2;
    } rows[] = {
        {{0.5, 0.5}, {1, 0}, KWOK, {0, 0.5}, {1, 0.5}},
        {{0.5, 0.5}, {-1, 0}, KWOK, {1, 0.5}, {0, 0.5}},
        {{5, 5}, {1, 0}, KWERR, {}, {}},
        {{0, 0}, {1, -1}, KWOK, {0, 0}, {0, 0}},  // touches at one corner
        {{-3, -3}, {2, 2}, KWOK, {0, 0}, {1, 1}},
        {{0.25, 7}, {0, -3}, KWOK, {0.25, 1}, {0.25, 0}},
    };
    for (const Row &r : rows) {
        KwVec2 p1, p2;
        EXPECT_EQ(r.result, KwClipInfiniteLine(p1, p2, r.o, r.d, KwVec2(0, 0), KwVec2(1, 1))) << r.o.x();
        if (r.result == KWOK) {
            EXPECT_TRUE(Near(r.p1, p1, 1e-12));
            EXPECT_TRUE(Near(r.p2, p2, 1e-12));
        }
    }
}

TEST(KwClip, Line3AndSegment3)
{
    KwVec3 lo(0, 0, 0), hi(1, 1, 1), p1, p2;
    ASSERT_EQ(KWOK, KwClipInfiniteLine(p1, p2, KwVec3(0.5, 0.5, -5), KwVec3(0, 0, 1), hi, lo));
    EXPECT_TRUE(Near(KwVec3(0.5, 0.5, 0), p1, 1e-15));
    EXPECT_TRUE(Near(KwVec3(0.5, 0.5, 1), p2, 1e-15));
    // The box now lies behind the starting point, but the line runs both ways: it still enters at
    // z = 1 and leaves at z = 0.
    ASSERT_EQ(KWOK, KwClipInfiniteLine(p1, p2, KwVec3(0.5, 0.5, -5), KwVec3(0, 0, -1), lo, hi));
    EXPECT_TRUE(Near(KwVec3(0.5, 0.5, 1), p1, 1e-15));
    EXPECT_EQ(KWERR, KwClipInfiniteLine(p1, p2, KwVec3(2, 0.5, 0), KwVec3(0, 0, 1), lo, hi));

    struct Row {
        KwVec3 a, b;
        KWRESULT result;
        KwVec3 e1, e2;
    } rows[] = {
        {{0.5, 0.5, 0.5}, {0.5, 0.5, 3}, KWOK, {0.5, 0.5, 0.5}, {0.5, 0.5, 1}},
        {{0.5, 0.5, -3}, {0.5, 0.5, 3}, KWOK, {0.5, 0.5, 0}, {0.5, 0.5, 1}},
        {{0.5, 0.5, 3}, {0.5, 0.5, -3}, KWOK, {0.5, 0.5, 1}, {0.5, 0.5, 0}},
        {{0.2, 0.3, 0.4}, {0.6, 0.7, 0.8}, KWOK, {0.2, 0.3, 0.4}, {0.6, 0.7, 0.8}},
        {{0.5, 0.5, 2}, {0.5, 0.5, 3}, KWERR, {}, {}},
        {{-1, 0.5, 2}, {2, 0.5, 2}, KWERR, {}, {}},
        {{-1, 0.5, 0.5}, {0.5, 2, 0.5}, KWERR, {}, {}},  // the line misses the box
        {{-2, 0.5, 2}, {2, 0.5, -2}, KWOK, {0, 0.5, 0}, {0, 0.5, 0}},  // touches an edge
        {{0.5, 0.5, -5e-6}, {0.5, 0.5, 3}, KWOK, {0.5, 0.5, 0}, {0.5, 0.5, 1}},
        // Running just off a face (within tol), the line's box part reaches
        // beyond both ends: the segment is kept whole.
        {{0.2, -5e-6, 0.5}, {0.8, 4e-6, 0.5}, KWOK, {0.2, -5e-6, 0.5}, {0.8, 4e-6, 0.5}},
    };
    for (const Row &r : rows) {
        KwVec3 e1, e2;
        KWRESULT got = KwClipLineSegment(e1, e2, r.a, r.b, lo, hi);
        EXPECT_EQ(r.result, got) << r.a.z() << " " << r.b.z();
        if (r.result == KWOK) {
            EXPECT_TRUE(Near(r.e1, e1, 1e-12)) << r.a.z();
            EXPECT_TRUE(Near(r.e2, e2, 1e-12)) << r.a.z();
        }
    }
}

TEST(KwClip, Polygon)
{
    KwVec3 lo(0, 0, 0), hi(1, 1, 1);
    KwVec3 big[4] = {{-1, -1, 0.5}, {2, -1, 0.5}, {2, 2, 0.5}, {-1, 2, 0.5}};
    KwVec3 out[16];
    int count = -1;
    ASSERT_EQ(KWOK, KwClipPolygon(count, out, 16, 4, big, lo, hi));
    ASSERT_EQ(4, count);
    for (int i = 0; i < count; ++i) {
        EXPECT_NEAR(0.5, out[i].z(), 1e-15);
        EXPECT_TRUE(out[i].x() == 0 || out[i].x() == 1);
        EXPECT_TRUE(out[i].y() == 0 || out[i].y() == 1);
    }
    EXPECT_EQ(KWERR, KwClipPolygon(count, out, 3, 4, big, lo, hi));

    KwVec3 beside[3] = {{2, 0, 0}, {3, 0, 0}, {2, 1, 0}};
    // Preset so that the 0 must come from the call. A polygon wholly outside is a success with no
    // corners, unlike a missed segment, which gives KWERR.
    count = -1;
    EXPECT_EQ(KWOK, KwClipPolygon(count, out, 16, 3, beside, lo, hi));
    EXPECT_EQ(0, count);

    KwVec3 inside[3] = {{0.1, 0.1, 0.1}, {0.9, 0.1, 0.1}, {0.1, 0.9, 0.9}};
    // Room for exactly the three corners is enough; with room for two, the call below must fail.
    EXPECT_EQ(KWOK, KwClipPolygon(count, out, 3, 3, inside, hi, lo));
    EXPECT_EQ(3, count);
    EXPECT_EQ(KWERR, KwClipPolygon(count, out, 2, 3, inside, lo, hi));

    // A triangle with one corner cut off by x <= 1: a quadrilateral.
    KwVec3 corner[3] = {{0.5, 0.2, 0.5}, {1.5, 0.2, 0.5}, {0.5, 0.8, 0.5}};
    ASSERT_EQ(KWOK, KwClipPolygon(count, out, 16, 3, corner, lo, hi));
    ASSERT_EQ(4, count);
    double area2 = 0;  // twice the area in the plane z = 0.5
    for (int i = 0; i < count; ++i) {
        const KwVec3 &p = out[i], &q = out[(i + 1) % count];
        area2 += p.x() * q.y() - q.x() * p.y();
    }
    // The triangle has legs 1 and 0.6, so area 0.3. The part beyond x = 1 is the same shape at
    // half size, a quarter of the area, which leaves 0.225. fabs accepts either winding.
    EXPECT_NEAR(0.3 - 0.3 / 4, fabs(area2) / 2, 1e-12);
}

}  // namespace
