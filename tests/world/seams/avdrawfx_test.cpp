// The vertices of the effects: black-out veil, arresting wire, clouds,
// background, weapons and explosions, checked against numbers worked out
// by hand from their descriptions.
#include <gtest/gtest.h>

#include <math.h>
#include <stdio.h>

#include "core/avrandom.h"
#include "core/kwconstants.h"
#include "world/ground/avaircraftcarrier.h"
#include "world/ground/avarrestingwire.h"
#include "world/cockpit/avblackout.h"
#include "world/sky/avcloud.h"
#include "world/sky/avclouddraw.h"
#include "world/sky/avsky.h"
#include "world/objects/avvisual.h"
#include "world/seams/avweapondraw.h"
#include "world/weapons/avweapontype.h"

namespace {

// Fills a state whose flags all allow the veil, so that a test can change one flag and know it as
// the cause. playingBack stays as the type sets it up; the replay case below sets it to 1.
AvBlackOutState Pilot(double g)
{
    AvBlackOutState s;
    s.optionOn = s.cockpitView = s.hasPlayer = s.alive = 1;
    s.g = g;
    return s;
}

// Rings k = 0..4: the inner points of ring k carry alpha (1 + k/5)^2 w 255.
TEST(AvBlackOut, RingAlphasFollowTheLoadFactor)
{
    // At 9.5 g the centre alpha 21 is 255 / 12 = 21.25 with its fraction cut, so w is 1/12. Ring 2
    // then starts at 1.96 * 21.25 = 41.65, giving 41, and the outermost points, at k = 5, get 4 *
    // 21.25 = 85. At -8 g w is 0.5: 127.5 gives 127, 249.9 gives 249, and 510 is held to 255.
    // Positive load draws black, negative red.
    struct Case
    {
        double g;
        int red, centre, ring2Inner, outermost;
    } cases[] = {{9.5, 0, 21, 41, 85}, {15.0, 0, 255, 255, 255}, {-8.0, 255, 127, 249, 255}};
    for (const Case &c : cases) {
        AvDrawList list;
        AvBuildBlackOut(list, Pilot(c.g), 0, 0, 300, 400);
        ASSERT_EQ(5, list.BatchCount()) << c.g;
        const AvDrawBatch &first = list.batches[0], &third = list.batches[2], &last = list.batches[4];
        // The strip alternates inner and outer points, which is why the centre is read from
        // vertices[0] of the first ring and the outer edge from vertices[1] of the last.
        ASSERT_EQ(18u, first.vertices.size());
        EXPECT_EQ(AVDRAW_TRIANGLESTRIP, first.type);
        EXPECT_EQ(c.red, first.vertices[0].color.r) << c.g;
        EXPECT_EQ(c.centre, first.vertices[0].color.a) << c.g;
        EXPECT_EQ(c.ring2Inner, third.vertices[0].color.a) << c.g;
        EXPECT_EQ(c.outermost, last.vertices[1].color.a) << c.g;
        // Centre (150, 200), diagonal 500: ring 4 reaches 500 to the right.
        EXPECT_DOUBLE_EQ(150.0, first.vertices[0].x);
        EXPECT_DOUBLE_EQ(650.0, last.vertices[1].x);
    }
}

// The four flag cases use 12 g, which draws a veil when the flags are as Pilot leaves them, so an
// empty list comes from the changed flag. The limits themselves, 9 and -5 g, still count as clear;
// the veil starts beyond them.
TEST(AvBlackOut, NothingOutsideTheCockpitInPlaybackOrBetweenTheLimits)
{
    AvBlackOutState off = Pilot(12), outside = Pilot(12), replay = Pilot(12), dead = Pilot(12);
    off.optionOn = 0;
    outside.cockpitView = 0;
    replay.playingBack = 1;
    dead.alive = 0;
    for (const AvBlackOutState &s : {off, outside, replay, dead, Pilot(9.0), Pilot(-5.0), Pilot(1.0)}) {
        AvDrawList list;
        AvBuildBlackOut(list, s, 0, 0, 640, 480);
        EXPECT_EQ(0, list.BatchCount()) << s.g;
    }
}

class ArrestingWire : public ::testing::Test
{
protected:
    // Places the wire in the carrier's own axes: 20 m across, 18 m up and 60 m along negative z.
    // Googletest builds a new fixture for each test, so a test may change the carrier without
    // affecting the next.
    ArrestingWire()
    {
        carrier.hasArrestingWire = 1;
        carrier.wireEnd[0].Set(-10, 18, -60);
        carrier.wireEnd[1].Set(10, 18, -60);
    }
    // The carrier at (1000, 0, 0) turned a quarter: its -60 m lies at
    // world x 1000 + 60, its x axis along world z.
    int Points(const AvWireCatcher *c, int n, KwVec3 out[3])
    {
        return AvArrestingWirePoints(carrier, KwVec3(1000, 0, 0), KwAttitude(KW_PI / 2, 0, 0), c, n, out);
    }
    // The hook is given in world coordinates, unlike the wire ends, so hookX is to be compared
    // with the wire's world x of 1060 for the ship as Points places it.
    static AvWireCatcher Plane(int alive, int caught, double hookX)
    {
        AvWireCatcher c;
        c.alive = alive;
        c.caught = caught;
        c.hook.Set(hookX, 18, 0);
        c.forward.Set(1, 0, 0);  // landing toward +x
        return c;
    }
    AvAircraftCarrierProperty carrier;
};

TEST_F(ArrestingWire, EndsAreCarriedIntoTheWorldWithTheShip)
{
    KwVec3 p[3];
    ASSERT_EQ(2, Points(nullptr, 0, p));
    EXPECT_NEAR(1060.0, p[0].x(), 1e-9);
    EXPECT_NEAR(18.0, p[0].y(), 1e-9);
    // The quarter turn lays the wire along world z, so its 20 m length appears as the z distance.
    // The absolute value leaves open which end comes first.
    EXPECT_NEAR(20.0, fabs(p[0].z() - p[1].z()), 1e-9);
}

// With forward along +x, a hook at 1070 is 10 m past the wire at 1060 and pulls out a third point;
// at 1050 it has yet to reach the wire. The last two cases are past it too, but one catcher is
// dead and the other has not caught.
TEST_F(ArrestingWire, OnlyALivingCatcherPastTheMiddleBendsTheWire)
{
    struct Case
    {
        AvWireCatcher c;
        int points;
    } cases[] = {{Plane(1, 1, 1070), 3}, {Plane(1, 1, 1050), 2}, {Plane(0, 1, 1070), 2}, {Plane(1, 0, 1070), 2}};
    for (const Case &c : cases) {
        KwVec3 p[3];
        EXPECT_EQ(c.points, Points(&c.c, 1, p)) << c.c.alive << c.c.caught << c.c.hook.x();
        // The hook goes between the two ends, at index 1; with two points that slot holds an end
        // instead.
        if (c.points == 3) {
            EXPECT_NEAR(1070.0, p[1].x(), 1e-9);
        }
    }
    carrier.hasArrestingWire = 0;
    AvDrawList list;
    AvWireCatcher past = Plane(1, 1, 1070);
    AvBuildArrestingWire(list, carrier, KwVec3(), KwAttitude(0, 0, 0), &past, 1);
    EXPECT_EQ(0, list.BatchCount());
}

// Sixteen clouds of 16 points: 16 x 14 triangles; a two-point cloud read
// from a file is dropped, and one made in memory draws nothing.
TEST(AvCloudDraw, FlatCloudsFanFromTheirFirstPointAndSkipCloudsWithoutArea)
{
    // The generator state is shared, so it is kept here and put back once the clouds are made; the
    // fixed seed makes their shapes repeatable.
    unsigned saved = AvRandState();
    AvSrand(7);
    AvClouds clouds;
    ASSERT_EQ(1, clouds.Make(16, KwVec3(0, 0, 0), 10000, 2000, 3000));
    AvSrand(saved);
    EXPECT_EQ(672, AvFlatCloudVertexCount(clouds));
    AvDrawList list;
    AvBuildFlatClouds(list, clouds);
    ASSERT_EQ(1, list.BatchCount());
    EXPECT_EQ(672u, list.batches[0].vertices.size());
    EXPECT_EQ(255, list.batches[0].vertices[0].color.g);
    const KwVec3 &p0 = clouds.GetCloud(1).outline[0];
    // Each cloud takes 14 * 3 = 42 vertices, so index 42 opens the second cloud's fan and must be
    // its outline point 0.
    EXPECT_DOUBLE_EQ(p0.x(), list.batches[0].vertices[42].x);

    // The text has no header line because LoadSection starts at the cloud count. Each cloud is a
    // point count, a colour and its points. The rewind is needed between writing and reading the
    // same stream.
    FILE *fp = tmpfile();
    ASSERT_NE(nullptr, fp);
    fputs("2\n2\n199 199 199\n0 3000 0\n10 3000 0\n3\n199 199 199\n0 3000 0\n10 3000 0\n0 3000 10\n", fp);
    rewind(fp);
    int lineNo = 0;
    // The set still holds the 16 made clouds; a count of 1 afterwards shows that loading replaces
    // them.
    ASSERT_EQ(1, clouds.LoadSection(fp, "clouds", lineNo));
    fclose(fp);
    ASSERT_EQ(1, clouds.GetCount());  // the two-point cloud is dropped
    EXPECT_EQ(3, clouds.GetCloud(0).outline.GetN());
    EXPECT_EQ(3, AvFlatCloudVertexCount(clouds));
    AvDrawList small;
    AvBuildFlatClouds(small, clouds);
    EXPECT_EQ(3, small.VertexCount());
    AvBuildFlatCloudUnbuffered(small, clouds.GetCloud(0));
    EXPECT_EQ(2, small.BatchCount());
    // Two points enclose no area. The batch count staying at 2 shows that not even an empty batch
    // is added.
    AvCloud line;
    line.outline.Resize(2);
    AvBuildFlatCloudUnbuffered(small, line);
    EXPECT_EQ(2, small.BatchCount());
}

TEST(AvCloudDraw, NoCloudsNoBatch)
{
    AvClouds none;
    AvDrawList list;
    AvBuildFlatClouds(list, none);
    EXPECT_EQ(0, list.BatchCount());
}

KwRgbColor Bytes(int r, int g, int b)
{
    KwRgbColor c;
    c.SetClampedBytes(r, g, b);
    return c;
}

// The strip's pairs: 3 of ground, n + 1 ahead from the horizon colour up to
// the sky colour, n + 1 behind back down.
TEST(AvSkyDraw, GradationFadesFromTheHorizonToTheSkyOverItsAngle)
{
    AvSky sky;
    AvDrawList list;
    // Here n is 8, giving 3 + 9 + 9 = 21 pairs, or 42 vertices. Pair p starts at index 2p: 2 is
    // straight below, 6 is i = 0, 14 is i = 4 and 22 is i = 8. Half way, red is 200 / 2 = 100 and
    // the angle 30 / 2 = 15 degrees.
    sky.BuildGradation(list, Bytes(0, 100, 0), Bytes(0, 0, 200), Bytes(200, 200, 200));
    ASSERT_EQ(1, list.BatchCount());
    const std::vector<AvDrawVertex> &v = list.batches[0].vertices;
    ASSERT_EQ(4u * 8 + 10, v.size());
    EXPECT_EQ(100, v[2].color.g);
    EXPECT_DOUBLE_EQ(-5000.0, v[2].y);
    EXPECT_EQ(200, v[6].color.r);   // the horizon ahead
    EXPECT_DOUBLE_EQ(0.0, v[6].y);
    EXPECT_EQ(100, v[14].color.r);  // half way: i = 4
    EXPECT_NEAR(5000 * sin(15 * KW_PI / 180), v[14].y, 1e-6);
    EXPECT_EQ(0, v[22].color.r);    // the sky at 30 degrees
    EXPECT_NEAR(-5000.0, v.back().z, 1e-6);
}

TEST(AvSkyDraw, PlainBackgroundIsAnOctahedronOfGroundBelowAndSkyAbove)
{
    AvDrawList list;
    AvBuildPlainBackground(list, Bytes(10, 20, 30), Bytes(40, 50, 60));
    ASSERT_EQ(24, list.VertexCount());
    for (const AvDrawVertex &v : list.batches[0].vertices) {
        // Vertices at height 0 are shared by both halves, so they are compared with themselves and
        // pass with either colour.
        EXPECT_EQ(v.y < 0 ? 10 : (v.y > 0 ? 40 : v.color.r), v.color.r);
    }
}

TEST(AvSkyDraw, TileSizeGrowsWithHeight)
{
    // The rows fit the smallest 50 * 3^k that is at least half the height: 100 keeps 50, 101 needs
    // 150, 1000 needs 1350 because 450 is less than 500, and 2701 just exceeds 2 * 1350.
    const double table[][2] = {{50, 50}, {100, 50}, {101, 150}, {1000, 1350}, {2701, 4050}};
    for (const double *row : table) {
        EXPECT_EQ(row[1], AvGroundTileSize(row[0])) << row[0];
    }
}

// The tile colours stay with the ground: a vertex 32 m further has the
// same colour, the border has the ground's, and black ground stays black.
TEST(AvSkyDraw, GroundTilePatternIsFixedToTheGround)
{
    AvDrawList list;
    AvBuildGroundTiles(list, KwVec3(3.7, 50, -9.2), Bytes(100, 150, 50), 16.0);
    ASSERT_EQ(12, list.BatchCount());
    ASSERT_EQ(26u, list.batches[0].vertices.size());
    const AvDrawVertex &border = list.batches[0].vertices[0];
    EXPECT_EQ(100, border.color.r);
    EXPECT_DOUBLE_EQ(-96.0, border.x);  // 16 trunc(3 / 16) - 96
    // Strips 3 and 5 are two 16 m tiles apart, and vertex 5 lies inside the border; the same index
    // in both strips gives the same x.
    const AvDrawVertex &a = list.batches[3].vertices[5], &b = list.batches[5].vertices[5];
    EXPECT_DOUBLE_EQ(a.z + 32.0, b.z);
    EXPECT_EQ(a.color.g, b.color.g);
    EXPECT_EQ(a.color.b, b.color.b);
    AvDrawList dark;
    AvBuildGroundTiles(dark, KwVec3(), Bytes(0, 0, 0), 50.0);
    for (const AvDrawBatch &batch : dark.batches) {
        for (const AvDrawVertex &v : batch.vertices) {
            EXPECT_EQ(0, v.color.r + v.color.g + v.color.b);
        }
    }
}

// At 90 degrees the tangent of the pitch has no useful value, so a height taken from it would be
// meaningless; the band must come out at 0 in both directions.
TEST(AvSkyDraw, FogBandLiesAtHeightZeroLookingStraightUpOrDown)
{
    AvSky sky;
    for (double pitch : {KW_PI / 2, -KW_PI / 2}) {
        AvDrawList list;
        sky.BuildFogBand(list, Bytes(0, 90, 0), pitch, 500.0, 10000.0);
        ASSERT_EQ(30, list.VertexCount());
        for (const AvDrawVertex &v : list.batches[0].vertices) {
            EXPECT_NEAR(0.0, v.y, 1e-9);
        }
    }
    // In level flight the band does reach below the horizon, so the zeros above belong to the
    // vertical views and not to a band that is flat at every pitch.
    AvDrawList level;
    sky.BuildFogBand(level, Bytes(0, 90, 0), 0.0, 500.0, 10000.0);
    EXPECT_LT(level.batches[0].vertices[2].y, 0.0);
}

TEST(AvWeaponDraw, ExplosionGrowsFromAFlashToAGreyBall)
{
    AvExplosionLook e;
    e.startSize = 2;
    e.finalSize = 20;
    e.remaining = 1;
    e.flash = 1;
    AvExplosionPaint p;
    ASSERT_EQ(1, AvExplosionPaintOf(e, 0, p));
    EXPECT_EQ(1, p.flash);
    EXPECT_DOUBLE_EQ(10.0, p.radius);
    // At 0.3 s the flash is over and the radius is half way from the start size to the final one:
    // 2 + 18 / 2 = 11.
    e.elapsed = 0.3;
    ASSERT_EQ(1, AvExplosionPaintOf(e, 0, p));
    EXPECT_EQ(0, p.flash);
    EXPECT_DOUBLE_EQ(11.0, p.radius);
    e.elapsed = 0.6;
    AvExplosionPaintOf(e, 1, p);
    EXPECT_EQ(56, p.color.r);
    EXPECT_EQ(56, p.color.g);
    // The 1.6 is the elapsed plus the remaining time: 0.4 + 0.375 = 0.775, and 0.775 * 255 = 197.6
    // is cut to 197.
    EXPECT_EQ((int)((0.4 + 0.6 / 1.6) * 255), p.color.a);
    e.remaining = 0;
    EXPECT_EQ(0, AvExplosionPaintOf(e, 0, p));
}

// Final size 20 m at height 5 m reaches below the ground: a dome of the 32
// triangles standing on height 0; high up, a ball of the same 32.
TEST(AvWeaponDraw, LowExplosionIsADomeOnTheGround)
{
    AvExplosionLook e;
    e.finalSize = 20;
    e.elapsed = 1;
    e.remaining = 1;
    e.centre.Set(0, 5, 0);
    AvDrawList low, high;
    AvBuildExplosion(low, e, 0);
    ASSERT_EQ(96, low.VertexCount());
    int onGround = 0;
    for (const AvDrawVertex &v : low.batches[0].vertices) {
        EXPECT_GE(v.y, 0.0);
        // The comparison is exact, so the base points must be placed on height 0 and not merely
        // near it.
        onGround += v.y == 0.0;
    }
    EXPECT_GT(onGround, 0);
    e.centre.Set(0, 500, 0);
    AvBuildExplosion(high, e, 0);
    ASSERT_EQ(96, high.VertexCount());
    for (const AvDrawVertex &v : high.batches[0].vertices) {
        EXPECT_NEAR(20.0, sqrt(v.x * v.x + (v.y - 500) * (v.y - 500) + v.z * v.z), 1e-9);
    }
}

TEST(AvWeaponDraw, GunRoundsAreTracersMissilesBodiesAndFlaresNothing)
{
    AvWeaponLook w;
    w.position.Set(100, 200, 300);
    w.velocity.Set(0, 0, 900);
    w.kind = AVWEAPON_GUN;
    AvDrawList tracer;
    AvBuildWeapon(tracer, w);
    ASSERT_EQ(2, tracer.VertexCount());
    EXPECT_DOUBLE_EQ(310.0, tracer.batches[0].vertices[1].z);
    EXPECT_EQ(0, tracer.batches[0].vertices[0].color.b);
    w.kind = AVWEAPON_FLARE;
    AvDrawList flare;
    AvBuildWeapon(flare, w);
    EXPECT_EQ(0, flare.VertexCount());
    w.kind = AVWEAPON_AIM9;
    // The radius acts as the body's half length: along z it stays within 298.5 to 301.5.
    w.radius = 1.5;
    AvDrawList missile;
    AvBuildWeapon(missile, w);
    ASSERT_GT(missile.VertexCount(), 0);
    EXPECT_EQ(1, missile.batches[0].lit);
    for (const AvDrawVertex &v : missile.batches[0].vertices) {
        EXPECT_LE(fabs(v.z - 300), 1.5 + 1e-9);
        EXPECT_LE(fabs(v.x - 100), 0.5);
    }
}

// A weapon whose shape is loaded is drawn through it, once, where it is;
// it then gets no built-in body.
TEST(AvWeaponDraw, LoadedShapesAreDrawnInsteadOfTheBody)
{
    // Counts the draws and keeps the last position, which tells the test which weapon was drawn.
    // The weapons hold plain pointers to it, so it must outlive their use.
    struct Shape : AvVisual
    {
        int GetType() const override
        {
            return 0;
        }
        int Load(const char *) override
        {
            return 1;
        }
        void Draw(const KwMatrix4x4 &, double, double, double, const KwVec3 &pos, const KwAttitude &, int) override
        {
            drawn++;
            at = pos;
        }
        int drawn = 0;
        KwVec3 at;
    } shape;
    AvWeaponLook w[2];
    w[0].kind = AVWEAPON_AGM65;
    w[0].position.Set(1, 2, 3);
    w[0].shape = &shape;
    // The flare carries the shape too, yet the count must stay at 1 with the first weapon's
    // position: a flare is not drawn through a shape.
    w[1].kind = AVWEAPON_FLARE;
    w[1].shape = &shape;
    AvDrawWeaponShapes(w, 2, KwMatrix4x4(), 1, 1000, 1, 0);
    EXPECT_EQ(1, shape.drawn);
    EXPECT_DOUBLE_EQ(3.0, shape.at.z());
    AvDrawList list;
    AvBuildWeapon(list, w[0]);
    EXPECT_EQ(0, list.VertexCount());
}

}  // namespace
