// The triangles an elevation grid is drawn with, recorded without a device.
#include "geometry/scenery/kwelevationgridbatch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Recorded
{
    KwVec3 pos, normal;
    KwRgbColor color;
};

class GridRecorder final : public KwElevationGridSink
{
public:
    std::vector<Recorded> v;
    void Vertex(const KwVec3 &pos, const KwVec3 &normal, const KwRgbColor &color) override
    {
        v.push_back(Recorded{pos, normal, color});
    }
};

std::vector<Recorded> Walk(const KwElevationGridMesh &g)
{
    GridRecorder r;
    KwWalkElevationGridTriangles(g, r);
    return r.v;
}

KwRgbColor Rgb(int r, int g, int b)
{
    KwRgbColor c;
    c.SetClampedBytes(r, g, b);
    return c;
}

// Two by one cells of 10 m, the middle column raised to 100 m.
class Grid : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(KWOK, g.Create(2, 1, 10.0, 10.0, Rgb(0, 128, 0)));
        g.GetNode(1, 0)->elevation = 100.0;
        g.GetNode(1, 1)->elevation = 100.0;
        g.ComputeNormals();
        g.ComputeBoundingBox();
    }
    KwElevationGridMesh g;
};

TEST_F(Grid, VisibleTrianglesCornersInTheCellOrderWithTheStoredColour)
{
    g.GetNode(1, 0)->visible[1] = 0;
    g.GetNode(1, 0)->diagonal = 1;
    std::vector<Recorded> v = Walk(g);
    ASSERT_EQ(9u, v.size());
    // Cell (0, 0), diagonal "R": triangle 0 = (0,1) (0,0) (1,1).
    EXPECT_DOUBLE_EQ(10.0, v[0].pos.z());
    EXPECT_DOUBLE_EQ(0.0, v[1].pos.x());
    EXPECT_DOUBLE_EQ(100.0, v[2].pos.y());
    // Cell (1, 0), diagonal "L": triangle 0 = (2,1) (1,1) (2,0).
    EXPECT_DOUBLE_EQ(20.0, v[6].pos.x());
    EXPECT_DOUBLE_EQ(10.0, v[6].pos.z());
    EXPECT_DOUBLE_EQ(10.0, v[7].pos.x());
    EXPECT_DOUBLE_EQ(0.0, v[8].pos.z());
    for (const Recorded &r : v) {
        EXPECT_EQ(128, r.color.Green());
    }
}

TEST_F(Grid, ColouringByElevationShadesEachVertexByItsOwnHeight)
{
    ASSERT_EQ(KWOK, g.ReadTerrMeshLine("CBE 0 100 0 0 255 255 255 255"));
    std::vector<Recorded> v = Walk(g);
    ASSERT_EQ(12u, v.size());
    for (const Recorded &r : v) {
        int expected = r.pos.y() > 50.0 ? 255 : 0;
        EXPECT_EQ(expected, r.color.Red()) << r.pos.x() << " " << r.pos.z();
        EXPECT_EQ(255, r.color.Blue());
    }
}

TEST_F(Grid, WallsRunDownToZeroWithOutwardNormalsAndSkipLevelEdges)
{
    for (int c = 0; c <= 2; ++c) {
        for (int r = 0; r <= 1; ++r) {
            g.GetNode(c, r)->visible[0] = g.GetNode(c, r)->visible[1] = 0;
        }
    }
    g.SetSideWall(KWGRIDSIDE_BOTTOM, 1, Rgb(255, 0, 0));
    g.SetSideWall(KWGRIDSIDE_LEFT, 1, Rgb(0, 0, 255));  // its edge lies at 0
    std::vector<Recorded> v = Walk(g);
    // Bottom: segment 0-1 has B raised, segment 1-2 has A raised.
    ASSERT_EQ(6u, v.size());
    for (const Recorded &r : v) {
        EXPECT_DOUBLE_EQ(-1.0, r.normal.z());
        EXPECT_DOUBLE_EQ(0.0, r.pos.z());
        EXPECT_EQ(255, r.color.Red());
    }
    // (B0, B, A) of the first segment, (A0, B0, A) of the second.
    EXPECT_DOUBLE_EQ(100.0, v[1].pos.y());
    EXPECT_DOUBLE_EQ(10.0, v[3].pos.x());
    EXPECT_DOUBLE_EQ(0.0, v[3].pos.y());
    EXPECT_DOUBLE_EQ(100.0, v[5].pos.y());
}

}  // namespace
