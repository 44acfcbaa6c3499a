#include <math.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/scenery/kwscenery.h"
#include "geometry/scenery/kwsceneryitem.h"
#include "tests/geometry/geotest.h"
#include "tests/support/testoutput.h"

namespace {

using geotest::kPi;
using geotest::Near;

std::string FieldFixture(const char *name)
{
    return std::string(AERO_SOURCE_DIR) + "/tests/geometry/scenery/data/" + name;
}

// The in-house airfield: a runway map and region along +z, a taxiway region
// turned by -90 degrees, a loop path, a pyramid hill of 4 x 4 cells of 50 m
// (peak 20 m) at x 200, a hangar and a turned tower, a truck, and an apron
// sub-field turned by 180 degrees at z 2100 with a level pad (2 m, placed
// 1 m up) and a tanker.
class Airfield : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        field = new KwScenery;
        aerotest::CaptureStdout quiet;
        ASSERT_EQ(KWOK, field->ReadFieldFile(FieldFixture("AIRFIELD.FLD").c_str()));
    }
    static void TearDownTestSuite()
    {
        delete field;
        field = nullptr;
    }
    static KwScenery *field;
};

KwScenery *Airfield::field = nullptr;

TEST_F(Airfield, Tree)
{
    int shells = 0, grids = 0, maps = 0, regions = 0, subs = 0;
    for (const KwSceneryShell *i = field->FindNextShell(nullptr); i != nullptr; i = field->FindNextShell(i)) {
        ++shells;
    }
    for (auto *i = field->FindNextElevationGrid(nullptr); i != nullptr; i = field->FindNextElevationGrid(i)) {
        ++grids;
    }
    for (auto *i = field->FindNextMap(nullptr); i != nullptr; i = field->FindNextMap(i)) {
        ++maps;
    }
    for (auto *i = field->FindNextRectRegion(nullptr); i != nullptr; i = field->FindNextRectRegion(i)) {
        ++regions;
    }
    for (auto *i = field->FindNextChildScenery(nullptr); i != nullptr; i = field->FindNextChildScenery(i)) {
        ++subs;
    }
    EXPECT_EQ(2, shells);
    EXPECT_EQ(1, grids);
    EXPECT_EQ(1, maps);
    EXPECT_EQ(2, regions);
    EXPECT_EQ(1, subs);
    EXPECT_EQ(nullptr, field->FindNextSignBoard(nullptr));
    EXPECT_STREQ("HANGAR.SRF", field->FindNextShell(nullptr)->GetFileName());
    EXPECT_EQ(30, field->GetGroundColor().Red());

    KwVec3 mn, mx;
    field->GetBoundingBox(mn, mx);
    EXPECT_TRUE(Near(KwVec3(-100, 0, -180), mn, 1e-9));  // the approach lights lie before the runway
    EXPECT_TRUE(Near(KwVec3(400, 30, 2100), mx, 1e-9));
    const KwScenery *apron = field->FindNextChildScenery(nullptr);
    apron->GetBoundingBox(mn, mx);
    EXPECT_TRUE(Near(KwVec3(0, 0, 0), mn, 1e-9));
    EXPECT_TRUE(Near(KwVec3(100, 3, 50), mx, 1e-9));
}

TEST_F(Airfield, ElevationAndNormal)
{
    struct Case {
        const char *name;
        double x, z;
        double elevation;
        KwVec3 normal;  // unnormalised, as the query gives it
    };
    const Case cases[] = {
        {"hill top", 300, 100, 20, KwVec3(500, 2500, 0)},
        {"hill slope", 225, 25, 5, KwVec3(0, 2500, -500)},
        {"apron pad, placed 1 m up in a turned sub-field", -50, 2075, 3, KwVec3(0, 5000, 0)},
        {"before the hill (floor, not truncation)", 250, -1, 0, KwVec3(0, 1, 0)},
        {"open ground", 500, 500, 0, KwVec3(0, 1, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        double e = -1;
        KwVec3 n;
        ASSERT_EQ(KWOK, field->GetElevationAndNormal(e, KwVec3(c.x, 50, c.z), n));
        EXPECT_NEAR(c.elevation, e, 1e-9);
        EXPECT_TRUE(Near(c.normal, n, 1e-9));
        EXPECT_NEAR(c.elevation, field->GetElevation(KwVec3(c.x, -50, c.z)), 1e-9);
    }
}

std::vector<std::string> RegionTags(const KwScenery &s, double x, double z)
{
    KwSceneryRegionList found;
    s.CollectRegionsAtPoint(found, KwVec3(x, 123, z));
    std::vector<std::string> tags;
    for (int i = 0; i < found.GetN(); ++i) {
        tags.push_back(found[i]->GetTag());
    }
    return tags;
}

TEST_F(Airfield, RegionsAtPoints)
{
    typedef std::vector<std::string> Tags;
    struct Case {
        double x, z;
        Tags tags;
    };
    const Case cases[] = {
        {0, 1000, {"RWY09"}},
        {20, 900, {"RWY09", "TAXIWAY"}},
        {30, 900, {"TAXIWAY"}},
        {25, 2000, {"RWY09"}},  // on the corner
        {25.001, 500, {}},
        {-50, 2075, {"APRON"}},
        {50, 2075, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
        EXPECT_EQ(c.tags, RegionTags(*field, c.x, c.z));
    }
}

TEST_F(Airfield, NearAMesh)
{
    struct Case {
        const char *name;
        KwVec3 p;
        double margin;
        KWBOOL inside;
    };
    const Case cases[] = {
        {"inside the hangar", KwVec3(80, 5, 500), 0, KWTRUE},
        {"5 m above the hangar, margin 1", KwVec3(80, 20, 500), 1, KWFALSE},
        {"5 m above the hangar, margin 10", KwVec3(80, 20, 500), 10, KWTRUE},
        {"above the field's box", KwVec3(80, 40, 500), 30, KWFALSE},
        {"in the turned tower's corner", KwVec3(-80, 10, 806.5), 0, KWTRUE},
        {"beside the turned tower", KwVec3(-75, 10, 805), 0, KWFALSE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.inside, field->IsInsideShellBox(c.p, c.margin));
    }
}

TEST_F(Airfield, CollectionsAndPlacedPoints)
{
    KwSceneryRegionList regions;
    field->CollectRegionsById(regions, 3);
    ASSERT_EQ(1, regions.GetN());
    KwVec3 corner[4];
    field->GetRegionCorners(corner, regions[0]);
    EXPECT_TRUE(Near(KwVec3(-100, 0, 2050), corner[2], 1e-9));
    field->CollectRegionsByTag(regions, "TAXIWAY");
    ASSERT_EQ(1, regions.GetN());
    EXPECT_EQ(2, regions[0]->GetId());

    KwSceneryGndObjList objects;
    field->CollectGroundObjects(objects);
    ASSERT_EQ(2, objects.GetN());
    EXPECT_STREQ("TRUCK1", objects[0]->GetTag());
    KwVec3 pos;
    field->GetItemPosition(pos, objects[1]);
    EXPECT_TRUE(Near(KwVec3(-20, 0, 2080), pos, 1e-9));

    KwSceneryPointSetList paths;
    field->CollectPointSetsByTag(paths, objects[0]->GetMotionPathName());
    ASSERT_EQ(1, paths.GetN());
    EXPECT_EQ(1, paths[0]->IsLoop());
    KwArray<KwVec3, 1> points;
    field->GetPointSetPoints(points, paths[0]);
    ASSERT_EQ(4, points.GetN());
    EXPECT_TRUE(Near(KwVec3(80, 0, 300), points[2], 1e-9));
    field->CollectPointSetsById(paths, 8);
    EXPECT_EQ(0, paths.GetN());
    KwSceneryMapList maps;
    field->CollectMaps(maps);
    EXPECT_EQ(1, maps.GetN());
}

// A grid built from level rows: elevation of each node from a function.
KwSceneryElevationGrid *AddGrid(KwScenery &s, double e0, double slopeX)
{
    KwSceneryElevationGrid *g = s.CreateElevationGrid();
    KwElevationGridMesh &mesh = g->GetMesh();
    mesh.Create(2, 2, 10, 10, KwColorWhite());
    for (int r = 0; r <= 2; ++r) {
        for (int c = 0; c <= 2; ++c) {
            mesh.GetNode(c, r)->elevation = e0 + slopeX * c * 10;
        }
    }
    mesh.ComputeNormals();
    return g;
}

TEST(SceneryQuery, HighestGridWinsAndNothingIsBelowZero)
{
    KwScenery s;
    AddGrid(s, -5, 0);
    s.ComputeBoundingBox();
    EXPECT_EQ(0.0, s.GetElevation(KwVec3(5, 0, 5)));

    AddGrid(s, 3, 0);
    AddGrid(s, 0, 0.5);  // rises from 0 to 10 along x, crossing the level grid at x 6
    s.ComputeBoundingBox();
    double e;
    KwVec3 n;
    s.GetElevationAndNormal(e, KwVec3(2, 0, 5), n);
    EXPECT_NEAR(3, e, 1e-9);
    EXPECT_TRUE(Near(KwVec3(0, 100, 0), n, 1e-9));
    s.GetElevationAndNormal(e, KwVec3(12, 0, 5), n);
    EXPECT_NEAR(6, e, 1e-9);
    EXPECT_TRUE(Near(KwVec3(-50, 100, 0), n, 1e-9));
}

// A grid of one 10 m cell, every node 7 m high, placed at (100, 0, 50): a
// point near the far corner, 14.1 m across from the grid's origin, lies on
// it whatever the heading (7 m); near the corner along x too, and just
// beyond the far corner it does not (0). Pitched 0.5 rad, the ground point
// the grid takes to its middle is on its surface, 7 cos 0.5 + 5 sin 0.5 =
// 8.540 m up.
TEST(SceneryQuery, AGridTurnedOrPitchedAnswersAcrossItsWholeCell)
{
    const struct Case {
        const char *what;
        double heading, pitch;
        double x, z;       // the point on the grid's cell (10 m square)
        double low, high;  // the answer's range
    } cases[] = {
        {"near the far corner", 0.0, 0.0, 9.99, 9.99, 7.0, 7.0},
        {"turned, near the far corner", 0.5, 0.0, 9.99, 9.99, 7.0, 7.0},
        {"turned, near the corner along x", -2.0, 0.0, 9.99, 0.01, 7.0, 7.0},
        {"turned, beyond the far corner", 0.5, 0.0, 10.2, 10.2, 0.0, 0.0},
        {"pitched, the middle", 0.3, 0.5, 5.0, 5.0, 8.539, 8.541},
    };
    for (const Case &c : cases) {
        KwScenery s;
        KwSceneryElevationGrid *g = s.CreateElevationGrid();
        g->GetMesh().Create(1, 1, 10, 10, KwColorWhite());
        for (int i = 0; i < 4; ++i) {
            g->GetMesh().GetNode(i % 2, i / 2)->elevation = 7.0;
        }
        g->GetMesh().ComputeNormals();
        g->Position().Set(100, 0, 50);
        g->Attitude().Set(c.heading, c.pitch, 0.0);
        s.ComputeBoundingBox();
        // The ground point (y 0) the grid takes to (x, t, z).
        KwVec3 at0, at1;
        KwSceneryToOwner(at0, KwVec3(c.x, 0.0, c.z), g->Position(), g->Attitude());
        KwSceneryToOwner(at1, KwVec3(c.x, 1.0, c.z), g->Position(), g->Attitude());
        const KwVec3 p = at0 + (at1 - at0) * (-at0.y() / (at1.y() - at0.y()));
        const double e = s.GetElevation(KwVec3(p.x(), 0.0, p.z()));
        EXPECT_LE(c.low - 1e-9, e) << c.what;
        EXPECT_GE(c.high + 1e-9, e) << c.what;
    }
}

// A lifted field answers with every placement from itself down to the grid:
// a level grid 1 m up, straight in the field lifted 5 m or in a child
// lifted another 2 m, is found at 6 or 8 m (a placement left out gives 1,
// 3 or 6).
TEST(SceneryQuery, EveryPlacementDownToTheGridLiftsTheAnswer)
{
    struct Case {
        bool inChild;
        double elevation;
    };
    for (const Case &c : {Case{false, 6.0}, Case{true, 8.0}}) {
        KwScenery s;
        s.Position().Set(0, 5, 0);
        KwScenery *owner = &s;
        if (c.inChild) {
            owner = s.CreateChildScenery();
            owner->Position().Set(0, 2, 0);
        }
        AddGrid(*owner, 1, 0);
        s.ComputeBoundingBox();
        double e;
        KwVec3 n;
        s.GetElevationAndNormal(e, KwVec3(5, 0, 5), n);
        EXPECT_NEAR(c.elevation, e, 1e-12) << (c.inChild ? "in a child" : "in the field");
        EXPECT_NEAR(c.elevation, s.GetElevation(KwVec3(5, 0, 5)), 1e-12);
    }
}

// The highest elevation bounds every answer. Cells of 10 m; nodes column
// fastest; the bound is each cell's highest node plus the spread of its
// nodes, placed, and 1 cm, never below 0:
// - level at 0: 0.01; level at -5: 0;
// - level 1 m up in a child lifted 2 m of a field lifted 5 m: 8.01;
// - a pyramid of 2 x 2 cells peaking 12 m at the centre: 12 + 12 = 24.01;
// - one cell, A (0, 0) and D (10, 10) 10 m high, B and C 0: on triangle
//   0's edge from A to B the query takes triangle 1's plane through C, D
//   and A, e = 10 - x + z, 15 m at (0, 5), above every node; the bound
//   10 + 10 = 20.01 holds it.
// - the pyramid pitched, banked and lifted (no hand figure): every answer
//   on a 1 m lattice, edges included, lies under the bound.
TEST(SceneryQuery, TheHighestElevationBoundsEveryAnswer)
{
    const struct Case {
        const char *what;
        int cells;
        std::vector<double> nodes;
        bool inChild, turned;
        double bound;
    } cases[] = {
        {"level at 0", 1, {0, 0, 0, 0}, false, false, 0.01},
        {"level under 0", 1, {-5, -5, -5, -5}, false, false, 0.0},
        {"lifted", 1, {1, 1, 1, 1}, true, false, 8.01},
        {"pyramid", 2, {0, 0, 0, 0, 12, 0, 0, 0, 0}, false, false, 24.01},
        {"edge", 1, {10, 0, 0, 10}, false, false, 20.01},
        {"turned pyramid", 2, {0, 0, 0, 0, 12, 0, 0, 0, 0}, true, true, -1.0},
    };
    for (const Case &c : cases) {
        KwScenery s;
        KwScenery *owner = &s;
        if (c.inChild) {
            s.Position().Set(0, 5, 0);
            owner = s.CreateChildScenery();
            owner->Position().Set(0, 2, 0);
        }
        KwSceneryElevationGrid *g = owner->CreateElevationGrid();
        g->GetMesh().Create(c.cells, c.cells, 10, 10, KwColorWhite());
        for (int i = 0; i < (int)c.nodes.size(); ++i) {
            g->GetMesh().GetNode(i % (c.cells + 1), i / (c.cells + 1))->elevation = c.nodes[i];
        }
        if (c.turned) {
            owner->Attitude().Set(0.3, 0, 0);
            g->Attitude().Set(0, 0.1, 0.05);
        }
        g->GetMesh().ComputeNormals();
        s.ComputeBoundingBox();
        const double bound = s.GetHighestElevation();
        if (c.bound >= 0.0) {
            EXPECT_NEAR(c.bound, bound, 1e-9) << c.what;
        }
        double highest = 0.0;
        for (int i = -5; i <= 10 * c.cells + 5; ++i) {
            for (int j = -5; j <= 10 * c.cells + 5; ++j) {
                highest = fmax(highest, s.GetElevation(KwVec3(i, 0, j)));
            }
        }
        EXPECT_LE(highest, bound) << c.what;
    }
    KwScenery edge;
    KwElevationGridMesh &mesh = edge.CreateElevationGrid()->GetMesh();
    mesh.Create(1, 1, 10, 10, KwColorWhite());
    mesh.GetNode(0, 0)->elevation = mesh.GetNode(1, 1)->elevation = 10.0;
    edge.ComputeBoundingBox();
    EXPECT_NEAR(15.0, edge.GetElevation(KwVec3(0, 0, 5)), 1e-9);
}

// The answer is the surface as drawn: with a pitched, banked and lifted grid
// the normal and the height agree with the placed triangle in either
// coordinate-system model.
TEST(SceneryQuery, AnswersFollowThePlacementInEitherModel)
{
    double reference = 0;
    KwVec3 referenceNormal;
    for (int model : {0, 1}) {
        geotest::ModelScope scope(model);
        KwScenery s;
        KwScenery *sub = s.CreateChildScenery();
        sub->Position().Set(0, 4, 0);
        sub->Attitude().Set(0.3, 0, 0);
        KwSceneryElevationGrid *g = AddGrid(*sub, 1, 0);
        g->Position().Set(-10, 2, -10);
        g->Attitude().Set(0, 0.1, 0.05);
        s.ComputeBoundingBox();
        double e;
        KwVec3 n;
        s.GetElevationAndNormal(e, KwVec3(1, 0, 2), n);
        KwVec3 up;
        KwSceneryRotateToOwner(up, KwVec3(0, 1, 0), g->Attitude());
        KwSceneryRotateToOwner(up, up, sub->Attitude());
        n.Normalize();
        EXPECT_TRUE(Near(up, n, 1e-9));
        EXPECT_GT(e, 6.0);
        if (model == 0) {
            reference = e;
            referenceNormal = n;
        } else {
            EXPECT_DOUBLE_EQ(reference, e);
            EXPECT_TRUE(Near(referenceNormal, n, 1e-12));
        }
    }
}

TEST(SceneryQuery, CollectionsListTheTopSceneryFirst)
{
    KwScenery top;
    KwScenery *a = top.CreateChildScenery();
    KwScenery *b = top.CreateChildScenery();
    for (KwScenery *s : {a, &top, b}) {
        s->CreateRectRegion()->SetId(1);
        s->CreateRectRegion()->SetId(2);
    }
    KwSceneryRegionList found;
    top.CollectRegionsById(found, 1);
    ASSERT_EQ(3, found.GetN());
    EXPECT_EQ(&top, found[0]->GetOwner());
}

TEST(SceneryQuery, VisibilityHonoursTheLevelOfDetail)
{
    KwScenery s;
    KwSceneryRectRegion *r = s.CreateRectRegion();
    r->SetRectangle(-1, -1, 1, 1);
    r->Position().Set(0, 0, 600);
    KwMatrix4x4 view;
    struct Case {
        double lod;
        int visible;
    };
    const Case cases[] = {{0, 1}, {500, 0}, {700, 1}};
    for (const Case &c : cases) {
        r->SetLodDistance(c.lod);
        EXPECT_EQ(c.visible, KwSceneryItemInViewVolume(view, 1, 10000, 1, r)) << c.lod;
    }
    r->Position().Set(0, 0, -600);  // behind the eye
    r->SetLodDistance(0);
    EXPECT_EQ(0, KwSceneryItemInViewVolume(view, 1, 10000, 1, r));
}

}  // namespace
