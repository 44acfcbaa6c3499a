#include <gtest/gtest.h>

#include <math.h>

#include "core/kwconstants.h"
#include "world/cockpit/avhudscene.h"

namespace {

// Level flight: rungs -30 .. 20 (six), 0 and above solid (two segments a
// side), below dashed (six a side), then the two crosses.
TEST(AvHudScene, LadderHasRungsWithinThirtyDegreesOfThePitch)
{
    AvDrawList list;
    std::vector<AvLadderLabel> labels;
    AvBuildPitchLadder(list, labels, KwAttitude(0, 0, 0), KwVec3(0, 0, 0), KwAttitude(0, 0, 0), AvRgba());
    ASSERT_EQ(6u, labels.size());
    EXPECT_EQ(-30, labels.front().degrees);
    EXPECT_EQ(20, labels.back().degrees);
    EXPECT_EQ(2 * (3 * 2 * 6 + 3 * 2 * 2) + 8, list.VertexCount());
    const AvDrawVertex &v = list.batches[0].vertices[3 * 2 * 6 * 2];  // the 0 rung's first point
    EXPECT_NEAR(20.0, v.x, 1e-9);
    EXPECT_NEAR(0.0, v.y, 1e-9);
    EXPECT_NEAR(100.0, v.z, 1e-9);
}

// With the eye turned with the airplane, the rung at the airplane's pitch
// lies straight ahead 100 m away whatever the heading and bank: the rungs
// follow the horizon, not the airplane.
TEST(AvHudScene, RungAtThePitchLiesAheadOfTheEye)
{
    KwAttitude a(0.7, 20 * KW_PI / 180, 0.3);
    KwVec3 eye(500, 1000, -200);
    AvDrawList list;
    std::vector<AvLadderLabel> labels;
    AvBuildPitchLadder(list, labels, a, eye, a, AvRgba());
    const AvLadderLabel *rung = nullptr;
    for (const AvLadderLabel &l : labels) {
        rung = l.degrees == 20 ? &l : rung;
    }
    ASSERT_NE(nullptr, rung);
    KwVec3 local;
    a.WorldToLocal(local, rung->at - eye);
    EXPECT_NEAR(100.0, local.z(), 1e-6);
    EXPECT_NEAR(32.0, hypot(local.x(), local.y()), 1e-6);
    EXPECT_NEAR(-32.0 * cos(0.3), local.x(), 1e-6);
}

TEST(AvHudScene, FlightPathMarkerSitsFiveMetresAheadAlongTheVelocity)
{
    AvDrawList list;
    ASSERT_EQ(1, AvBuildFlightPathMarker(list, KwVec3(0, 10, 0), KwAttitude(0, 0, 0), KwVec3(20, 0, 100), AvRgba()));
    ASSERT_EQ(2, list.BatchCount());
    ASSERT_EQ(13u, list.batches[0].vertices.size());
    double cx = 0, cy = 0, cz = 0;
    for (int k = 0; k < 12; k++) {
        cx += list.batches[0].vertices[k].x / 12;
        cy += list.batches[0].vertices[k].y / 12;
        cz += list.batches[0].vertices[k].z / 12;
    }
    EXPECT_NEAR(1.0, cx, 1e-9);
    EXPECT_NEAR(10.0, cy, 1e-9);
    EXPECT_NEAR(5.0, cz, 1e-9);
    AvDrawList none;
    EXPECT_EQ(0, AvBuildFlightPathMarker(none, KwVec3(), KwAttitude(0, 0, 0), KwVec3(0, 0, -50), AvRgba()));
    EXPECT_EQ(0, none.BatchCount());
}

}  // namespace

namespace {

// Circle radii are the view distance over 18, at most 5000 / 18; a target
// behind the eye gets nothing.
TEST(AvHudScene, TargetCircleFacesTheEyeAndStopsGrowingAt5000Metres)
{
    struct Case
    {
        double z;
        int drawn;
        double radius;
    } cases[] = {{900, 1, 50}, {8000, 1, 5000.0 / 18}, {-100, 0, 0}};
    for (const Case &c : cases) {
        AvDrawList list;
        KwVec3 label;
        int drawn = AvBuildTargetCircle(list, label, KwVec3(0, 0, 0), KwAttitude(0, 0, 0), KwVec3(0, 0, c.z),
                                        KwVec3(0, 0, 0), AvRgba(), 0, 0, 30);
        EXPECT_EQ(c.drawn, drawn) << c.z;
        if (!drawn) {
            EXPECT_EQ(0, list.BatchCount());
            continue;
        }
        const std::vector<AvDrawVertex> &ring = list.batches[0].vertices;
        ASSERT_EQ(13u, ring.size());
        EXPECT_NEAR(c.radius, ring[0].x, 1e-6) << c.z;
        EXPECT_NEAR(ring[0].z, ring[3].z, 1e-6);
        EXPECT_NEAR(c.radius, label.x(), 1e-6);
        EXPECT_NEAR(-c.radius, label.y(), 1e-6);
        EXPECT_EQ(2, list.BatchCount());  // and the line to the own position
    }
}

}  // namespace
