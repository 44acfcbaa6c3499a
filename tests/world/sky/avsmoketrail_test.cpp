#include <gtest/gtest.h>

#include <math.h>

#include <vector>

#include "world/sky/avsmoketrail.h"
#include "world/seams/avweapondraw.h"

namespace {

// A straight flight along +z at 100 m/s, a sample every 0.05 s, smoke on
// except where the gap says.
std::vector<AvTrailSample> Flight(int n, int gapFrom = -1, int gapTo = -1)
{
    std::vector<AvTrailSample> s(n);
    for (int i = 0; i < n; i++) {
        s[i].time = i * 0.05;
        s[i].position.Set(0, 1000, i * 5.0);
        s[i].attitude = KwAttitude(0, 0, 0);
        s[i].on = !(i >= gapFrom && i <= gapTo);
    }
    return s;
}

// Options for a trail ending at the newest sample.
AvSmokeOptions Until(const std::vector<AvTrailSample> &s, int type)
{
    AvSmokeOptions o;
    o.now = s.back().time;
    o.type = type;
    return o;
}

TEST(AvSmokeTrail, PuffWidthGrowsWithTheSquareRootOfAge)
{
    EXPECT_DOUBLE_EQ(5.0, AvSmokePuffSize(1.0));
    EXPECT_DOUBLE_EQ(0.5, AvSmokePuffSize(0.01));
    EXPECT_DOUBLE_EQ(0.01, AvSmokePuffSize(0.0));
    EXPECT_DOUBLE_EQ(5.0, AvSmokePuffSize(30.0));
}

// Step 8: every sample down to the 16th multiple of 8, then every eighth.
TEST(AvSmokeTrail, NewestSamplesOneByOneThenEveryStep)
{
    std::vector<AvTrailSample> s = Flight(400);
    AvSmokeOptions o = Until(s, AVSMOKE_SOLID);
    o.length = 100;
    o.step = 8;
    std::vector<int> idx;
    AvSmokeTrailIndices(s.data(), 400, o, idx);
    ASSERT_GT(idx.size(), 130u);
    EXPECT_EQ(399, idx[0]);
    EXPECT_EQ(272, idx[127]);
    EXPECT_EQ(264, idx[128]);
    EXPECT_EQ(0, idx.back());
}

// Steps of 0 or less would never move the index: taken as 1. A length of 0
// leaves a short trail rather than a division by zero.
TEST(AvSmokeTrail, BadStepAndLengthAreBounded)
{
    std::vector<AvTrailSample> s = Flight(40);
    AvSmokeOptions o = Until(s, AVSMOKE_TOWEL);
    o.length = 0;
    o.step = 0;
    o.transparent = 1;
    std::vector<int> idx;
    AvSmokeTrailIndices(s.data(), 40, o, idx);
    EXPECT_EQ(2u, idx.size());
    AvDrawList list;
    AvBuildSmokeTrail(list, s.data(), 40, nullptr, o);
    EXPECT_GT(list.VertexCount(), 0);
}

TEST(AvSmokeTrail, StylesGiveTheirPrimitives)
{
    std::vector<AvTrailSample> s = Flight(20);
    struct Case
    {
        int type, batches, firstType;
    } cases[] = {{AVSMOKE_CIRCLE, 1, AVDRAW_POINTLIST},
                 {AVSMOKE_NOODLE, 1, AVDRAW_LINESTRIP},
                 {AVSMOKE_TOWEL, 2, AVDRAW_TRIANGLESTRIP},
                 {AVSMOKE_SOLID, 8 + 2, AVDRAW_TRIANGLESTRIP},
                 {AVSMOKE_NULL, 0, 0}};
    for (const Case &c : cases) {
        AvSmokeOptions o = Until(s, c.type);
        AvDrawList list;
        AvBuildSmokeTrail(list, s.data(), 20, nullptr, o);
        ASSERT_EQ(c.batches, list.BatchCount()) << c.type;
        if (c.batches > 0) {
            EXPECT_EQ(c.firstType, list.batches[c.type == AVSMOKE_SOLID ? 1 : 0].type) << c.type;
        }
    }
}

// The towel's half width is the puff size at each end's age, across the
// airplane: the newest band (age 0) is 0.01 wide, one 1 s old 5 m.
TEST(AvSmokeTrail, TowelWidensWithAgeAndBreaksWhereTheSmokeWasOff)
{
    std::vector<AvTrailSample> s = Flight(40, 10, 20);
    AvSmokeOptions o = Until(s, AVSMOKE_TOWEL);
    AvDrawList list;
    AvBuildSmokeTrail(list, s.data(), 40, nullptr, o);
    ASSERT_EQ(4, list.BatchCount());  // two pieces, front and back each
    const AvDrawBatch &front = list.batches[0];
    EXPECT_NEAR(0.01, front.vertices[0].x, 1e-9);
    EXPECT_NEAR(-0.01, front.vertices[1].x, 1e-9);
    EXPECT_NEAR(1.0, front.vertices[0].ny, 1e-9);
    EXPECT_NEAR(-1.0, list.batches[1].vertices[0].ny, 1e-9);
    // The first piece ends on sample 20, the last with smoke beside the gap;
    // the second starts on sample 10, old enough for the full width.
    EXPECT_NEAR(5.0 * sqrt(o.now - s[20].time), front.vertices[front.vertices.size() - 2].x, 1e-9);
    EXPECT_NEAR(5.0, list.batches[2].vertices[0].x, 1e-9);
    // Each end's band once: the strip steps back a sample with every pair.
    for (size_t i = 2; i + 1 < front.vertices.size(); i += 2) {
        EXPECT_LT(front.vertices[i].z, front.vertices[i - 2].z) << i;
    }
}

// The live airplane leads the trail; a newer sample beyond now is pulled
// back onto the line between the two samples.
TEST(AvSmokeTrail, LiveAirplaneLeadsAndLateSamplesArePulledBackToNow)
{
    std::vector<AvTrailSample> s = Flight(20);
    AvSmokeOptions o;
    o.now = 0.925;  // between samples 18 and 19
    o.type = AVSMOKE_NOODLE;
    AvDrawList list;
    AvBuildSmokeTrail(list, s.data(), 20, nullptr, o);
    ASSERT_EQ(1, list.BatchCount());
    EXPECT_NEAR(92.5, list.batches[0].vertices[0].z, 1e-9);
    AvTrailSample live;
    live.time = 0.925;
    live.position.Set(7, 1000, 93);
    live.on = 1;
    AvDrawList led;
    AvBuildSmokeTrail(led, s.data(), 20, &live, o);
    EXPECT_DOUBLE_EQ(7.0, led.batches[0].vertices[0].x);
}

TEST(AvSmokeTrail, VapourLinesLeaveBothWingTipsOnlyUnderHighG)
{
    std::vector<AvTrailSample> s = Flight(20, 0, 9);  // high g in the newest half only
    AvDrawList list;
    AvBuildVaporTrail(list, s.data(), 20, nullptr, s.back().time, 0.5, 4, KwVec3(6, 0, -2), 1);
    ASSERT_EQ(1, list.BatchCount());
    const std::vector<AvDrawVertex> &v = list.batches[0].vertices;
    ASSERT_EQ(0u, v.size() % 4);
    EXPECT_DOUBLE_EQ(6.0, v[0].x);
    EXPECT_DOUBLE_EQ(-6.0, v[2].x);
    EXPECT_EQ(255, v[0].color.a);
    EXPECT_LT(v[v.size() - 1].color.a, 255);
    for (const AvDrawVertex &p : v) {
        EXPECT_GE(p.z, 45.0 - 2.0 - 5.0);  // only segments touching samples 10..19
    }
}

}  // namespace

namespace {

// A missile flying +z, 2 m past its newest sample, samples every 10 m back.
std::vector<AvWeaponTrailPoint> MissileTrail(int n)
{
    std::vector<AvWeaponTrailPoint> s(n);
    for (int k = 0; k < n; k++) {
        s[k] = AvWeaponTrailPoint{10.0 - 0.1 * k, KwVec3(0, 100, 98.0 - 10.0 * k), KwAttitude(0, 0, 0)};
    }
    return s;
}

TEST(AvWeaponTrail, PointsFadeFromTheNewestSample)
{
    std::vector<AvWeaponTrailPoint> s = MissileTrail(64);
    AvDrawList list;
    AvBuildWeaponTrail(list, s.data(), 64, KwVec3(0, 100, 100), KwAttitude(0, 0, 0), 10.0, AVSMOKE_CIRCLE, 0);
    ASSERT_EQ(64, list.VertexCount());
    EXPECT_EQ(AVDRAW_POINTLIST, list.batches[0].type);
    EXPECT_EQ(178, list.batches[0].vertices[0].color.a);
    EXPECT_EQ(2, list.batches[0].vertices[63].color.a);
}

// The towel starts 0.2 m wide 1.5 m behind the missile, then is 1, 2 and
// from the third sample on 2.5 m to each side.
TEST(AvWeaponTrail, TowelWidensOneMetreASampleUpToTwoAndAHalf)
{
    std::vector<AvWeaponTrailPoint> s = MissileTrail(5);
    AvDrawList list;
    AvBuildWeaponTrail(list, s.data(), 5, KwVec3(0, 100, 100), KwAttitude(0, 0, 0), 10.0, AVSMOKE_TOWEL, 0);
    ASSERT_EQ(2, list.BatchCount());
    const std::vector<AvDrawVertex> &front = list.batches[0].vertices;
    ASSERT_EQ(12u, front.size());
    const double half[6] = {0.1, 1, 2, 2.5, 2.5, 2.5};
    for (int k = 0; k < 6; k++) {
        EXPECT_NEAR(half[k], front[2 * k].x, 1e-9) << k;
        EXPECT_NEAR(-half[k], front[2 * k + 1].x, 1e-9) << k;
    }
    EXPECT_NEAR(98.5, front[0].z, 1e-9);
    EXPECT_NEAR(1.0, front[0].ny, 1e-9);
    EXPECT_NEAR(-1.0, list.batches[1].vertices[0].ny, 1e-9);
    AvDrawList solid;
    AvBuildWeaponTrail(solid, s.data(), 5, KwVec3(0, 100, 100), KwAttitude(0, 0, 0), 10.0, AVSMOKE_SOLID, 1);
    EXPECT_EQ(8, solid.BatchCount());
    EXPECT_LT(solid.batches[0].vertices.back().color.a, 255);
}

}  // namespace

namespace {

// From a record of 0.05 s samples: the span of a 1 s trail ending at 3 s,
// from the sample before 2 s to the one at 3 s, flags by trail kind.
TEST(AvTrailSamplesOf, TakesTheSpanOfTheTrailFromTheRecord)
{
    AvRecord<AvFlightRecord> record;
    for (int i = 0; i < 100; i++) {
        AvFlightRecord r;
        r.x = (float)i;
        r.heading = 0.5f;
        r.smoke = i % 2;
        r.highG = 1 - i % 2;
        ASSERT_EQ(1, record.AddElement(r, i * 0.05));
    }
    std::vector<AvTrailSample> s;
    AvTrailSamplesOf(record, 3.0, 1.0, 0, s);
    ASSERT_GE(s.size(), 21u);
    EXPECT_LE(s.front().time, 2.0);
    EXPECT_NEAR(3.0, s.back().time, 1e-9);
    EXPECT_DOUBLE_EQ(s.back().position.x(), 60.0);
    EXPECT_NEAR(0.5, s.back().attitude.h(), 1e-6);
    EXPECT_EQ(0, s.back().on);
    AvTrailSamplesOf(record, 3.0, 1.0, 1, s);
    EXPECT_EQ(1, s.back().on);
    AvRecord<AvFlightRecord> empty;
    AvTrailSamplesOf(empty, 3.0, 1.0, 0, s);
    EXPECT_TRUE(s.empty());
}

}  // namespace
