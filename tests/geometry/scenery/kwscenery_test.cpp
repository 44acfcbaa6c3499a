/*
 * Tests the scenery tree in memory: defaults, keys, list walking, bounding boxes, placements,
 * model records and emptying. Items come from the Create calls of a scenery, which becomes their
 * owner, and a point travels from an item to the top by one KwSceneryToOwner per level. Boxes are
 * brought up to date by an explicit ComputeBoundingBox or GrowOwnerBoxes, so these calls stand
 * between placing items and reading a scenery's box. The last test reads the call log of the null
 * rendering layer, which is shared state and is cleared before and after use.
 */
#include "geometry/scenery/kwscenery.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/geometry/geotest.h"
#include "geometry/scenery/kwscenerygndobjmodel.h"
#include "geometry/scenery/kwscenerydraw.h"
#include "platform/null/avnulllog.h"
#include "tests/geometry/scenery/scenerytest.h"
#include "tests/support/testoutput.h"

namespace {

using geotest::kPi;
using geotest::Near;

TEST(KwScenery, NewSceneryDefaults)
{
    KwScenery s;
    EXPECT_EQ(23, s.GetSkyColor().Red());
    EXPECT_EQ(106, s.GetSkyColor().Green());
    EXPECT_EQ(189, s.GetSkyColor().Blue());
    EXPECT_EQ(215, s.GetGroundColor().Blue());
    double f, l, p;
    s.GetDrawingBrightness(f, l, p);
    EXPECT_EQ(1.0, f);
    EXPECT_EQ(1.0, l);
    EXPECT_EQ(1.0, p);
    KwVec3 mn, mx;
    s.GetBoundingBox(mn, mx);
    // With no items the box is the single point at the origin.
    EXPECT_TRUE(Near(KwVecOrigin(), mn, 0));
    EXPECT_TRUE(Near(KwVecOrigin(), mx, 0));
    EXPECT_EQ(KWSCENERYITEM_GENERIC, s.GetKind());
    EXPECT_EQ(nullptr, s.GetOwner());
}

TEST(KwScenery, KindNames)
{
    // The position in this array is the kind's number, so reordering the kinds breaks the test.
    // Numbers 7 and 8 answer UNKNOWN, as do 99 and -1, which lie outside the range.
    const char *const expect[] = {"GENERIC", "SHELL", "ELEVATIONGRID", "MAP", "SIGNBOARD", "RECTREGION",
                                  "SUBSCENARY", "UNKNOWN", "UNKNOWN"};
    for (int k = 0; k < 9; ++k) {
        EXPECT_STREQ(expect[k], KwSceneryItemKindName(k));
    }
    EXPECT_STREQ("UNKNOWN", KwSceneryItemKindName(99));
    EXPECT_STREQ("UNKNOWN", KwSceneryItemKindName(-1));
}

// Scenery items and 2-D drawing elements take their keys from one counter.
TEST(KwScenery, ItemsAndDrawingElementsShareTheKeyCounter)
{
    // The counter outlives a single scenery, so it is set to a known start before exact keys can
    // be expected.
    scenerytest::SearchKeyScope keys(KWSCENERY_FIRST_SEARCH_KEY);
    KwScenery s;
    KwScenery2DDrawing *map = s.CreateMap();
    Kw2DDrawingElement *e = map->GetDrawing().CreateElement(KW2DELEM_PLG);
    KwSceneryRectRegion *r = s.CreateRectRegion();
    // Keys follow the order of creation: map, then the element in its drawing, then region. With a
    // counter for each sort the region would get the first key + 1, not + 2.
    EXPECT_EQ(KWSCENERY_FIRST_SEARCH_KEY, map->GetSearchKey());
    EXPECT_EQ(KWSCENERY_FIRST_SEARCH_KEY + 1, e->GetSearchKey());
    EXPECT_EQ(KWSCENERY_FIRST_SEARCH_KEY + 2, r->GetSearchKey());
    EXPECT_EQ(KWSCENERYITEM_MAP, map->GetKind());
    EXPECT_EQ(&s, r->GetOwner());
}

TEST(KwScenery, IterationStaysInItsList)
{
    KwScenery a, b;
    KwSceneryRectRegion *r1 = a.CreateRectRegion();
    KwSceneryRectRegion *r2 = a.CreateRectRegion();
    KwSceneryRectRegion *foreign = b.CreateRectRegion();
    KwScenery2DDrawing *map = a.CreateMap();
    KwScenery2DDrawing *sign = a.CreateSignBoard();
    // Null asks for an end of the list: FindNext then gives the first item and FindPrev the last.
    // Walking past either end gives null.
    EXPECT_EQ(r1, a.FindNextRectRegion(nullptr));
    EXPECT_EQ(r2, a.FindNextRectRegion(r1));
    EXPECT_EQ(nullptr, a.FindNextRectRegion(r2));
    EXPECT_EQ(r2, a.FindPrevRectRegion(nullptr));
    // An item of another scenery is no valid starting point here and gives null.
    EXPECT_EQ(nullptr, a.FindNextRectRegion(foreign));
    EXPECT_EQ(nullptr, a.FindNextMap(sign));  // the two drawing lists share a pool, not a list
    EXPECT_EQ(map, a.FindNextMap(nullptr));
    EXPECT_EQ(sign, a.FindPrevSignBoard(nullptr));
    // Through a const reference the call must resolve to a const member, so walking a read-only
    // scenery is covered too.
    const KwScenery &ca = a;
    EXPECT_EQ(r1, ca.FindPrevRectRegion(r2));
}

TEST(KwScenery, BoxHoldsTheOriginAndPlacedItems)
{
    KwScenery s;
    KwSceneryShell *shell = s.CreateShell();
    shell->GetShell().AddVertex(KwVec3(10, 0, 10));
    shell->GetShell().AddVertex(KwVec3(20, 5, 20));
    s.ComputeBoundingBox();
    KwVec3 mn, mx;
    s.GetBoundingBox(mn, mx);
    // The vertices alone would start the box at (10, 0, 10). The minimum is 0 because the
    // scenery's own origin is counted in.
    EXPECT_TRUE(Near(KwVec3(0, 0, 0), mn, 0));
    EXPECT_TRUE(Near(KwVec3(20, 5, 20), mx, 0));

    KwScenery t;
    KwSceneryRectRegion *r = t.CreateRectRegion();
    // The rectangle spans x 0 to 10 and z 0 to 2. The quarter turn takes (x, 0, z) to (-z, 0, x),
    // giving x -2 to 0 and z 0 to 10, and the shift by 100 makes x 98 to 100. An item's placed box
    // does not take in the owner's origin, hence the minimum of 98.
    r->SetRectangle(0, 0, 10, 2);
    r->Position().Set(100, 0, 0);
    r->Attitude().Set(kPi / 2, 0, 0);
    r->GetPlacedBoundingBox(mn, mx);
    EXPECT_TRUE(Near(KwVec3(98, 0, 0), mn, 1e-12));
    EXPECT_TRUE(Near(KwVec3(100, 0, 10), mx, 1e-12));
    t.ComputeBoundingBox();
    t.GetBoundingBox(mn, mx);
    EXPECT_TRUE(Near(KwVec3(100, 0, 10), mx, 1e-12));

    // A ground object with no model bound has a box of one point, its origin.
    KwSceneryGndObj *g = t.CreateGndObj();
    g->GetBoundingBox(mn, mx);
    EXPECT_TRUE(Near(KwVecOrigin(), mn, 0));
    EXPECT_TRUE(Near(KwVecOrigin(), mx, 0));
}

TEST(KwScenery, DrawingBoxesLieFlatOrUpright)
{
    KwScenery s;
    for (KwScenery2DDrawing *d : {s.CreateMap(), s.CreateSignBoard()}) {
        Kw2DDrawingElement *e = d->GetDrawing().CreateElement(KW2DELEM_PLL);
        e->points.Append(KwVec2(3, 4));
        // The point was appended straight to the element, so the drawing's boxes are computed
        // before they are read.
        d->ComputeBoundingBoxes();
    }
    KwVec3 mn, mx;
    s.FindNextMap(nullptr)->GetBoundingBox(mn, mx);
    // A map lies on the ground, so the drawing's second coordinate becomes z. On a signboard,
    // checked below, it stays y, the height.
    EXPECT_TRUE(Near(KwVec3(3, 0, 4), mx, 0));
    s.FindNextSignBoard(nullptr)->GetBoundingBox(mn, mx);
    EXPECT_TRUE(Near(KwVec3(3, 4, 0), mx, 0));
}

// A sub-scenery and an item in it turned by heading, pitch and bank: the
// item matrix, the region corners, the region test and the point query all
// place a point the same way.
TEST(KwScenery, EveryOperationUsesThePlacementOrder)
{
    struct Case {
        KwAttitude outer, inner;
    };
    // In the first case outer and inner are both pure headings, turns about one axis that give the
    // same result in either order. The other cases mix in pitch and bank, where a swapped order
    // puts the point elsewhere.
    const Case cases[] = {
        {KwAttitude(0.3, 0.0, 0.0), KwAttitude(-0.7, 0.0, 0.0)},
        {KwAttitude(0.3, 0.4, 0.0), KwAttitude(0.0, 0.0, 0.5)},
        {KwAttitude(0.3, 0.4, 0.5), KwAttitude(-0.2, 0.6, -0.9)},
    };
    for (int model : {0, 1}) {
        geotest::ModelScope scope(model);
        for (const Case &c : cases) {
            KwScenery top;
            top.Position().Set(5, 6, 7);
            top.Attitude() = c.outer;
            KwScenery *sub = top.CreateChildScenery();
            sub->Position().Set(-30, 2, 40);
            sub->Attitude() = c.inner;
            KwSceneryRectRegion *r = sub->CreateRectRegion();
            r->SetRectangle(-10, -20, 30, 40);
            r->Position().Set(3, 0, -4);
            r->Attitude() = KwAttitude(0.25, -0.35, 0.45);
            top.ComputeBoundingBox();

            // The point lies within the rectangle set above (x -10 to 30, z -20 to 40), so after
            // placing it must still be found in the region.
            KwVec3 local(12, 0, 7), placed, inSub, expect;
            KwSceneryToOwner(inSub, local, r->Position(), r->Attitude());
            KwSceneryToOwner(placed, inSub, sub->Position(), sub->Attitude());
            // The top scenery's own placement counts as well: the matrix, the corners and the
            // region queries all work in the coordinates outside top.
            KwSceneryToOwner(expect, placed, top.Position(), top.Attitude());

            KwMatrix4x4 m;
            ASSERT_EQ(KWOK, top.ComputeItemMatrix(m, r));
            EXPECT_TRUE(Near(expect, m * local, 1e-9));
            KwVec3 corner[4];
            top.GetRegionCorners(corner, r);
            KwVec3 first;
            // Corner 0 is the rectangle's first pair, x -10 and z -20.
            KwSceneryToOwner(first, KwVec3(-10, 0, -20), r->Position(), r->Attitude());
            // The same vector is input and output here, so KwSceneryToOwner must cope with both
            // being one object.
            KwSceneryToOwner(first, first, sub->Position(), sub->Attitude());
            KwSceneryToOwner(first, first, top.Position(), top.Attitude());
            EXPECT_TRUE(Near(first, corner[0], 1e-9));
            EXPECT_EQ(KWTRUE, top.IsPointInRegion(expect, r));
            KwSceneryRegionList found;
            EXPECT_EQ(1, top.CollectRegionsAtPoint(found, expect));
        }
    }
}

TEST(KwScenery, OwnerBoxesGrowUpToTheTop)
{
    KwScenery top;
    KwScenery *sub = top.CreateChildScenery();
    sub->Position().Set(100, 0, 0);
    KwSceneryPointSet *path = sub->CreatePointSet();
    // The path has no points yet, so these boxes do not hold it. GrowOwnerBoxes must then extend
    // them without a second full computation.
    top.ComputeBoundingBox();
    const KwVec3 p[2] = {KwVec3(0, 0, 0), KwVec3(5, 50, 5)};
    path->SetPoints(2, p, 0);
    top.GrowOwnerBoxes(path);
    KwVec3 mn, mx;
    sub->GetBoundingBox(mn, mx);
    EXPECT_TRUE(Near(KwVec3(5, 50, 5), mx, 0));
    top.GetBoundingBox(mn, mx);
    // The sub-scenery stands at x 100, so the path's 5 becomes 105 in the top box. Growing only
    // the direct owner would miss this.
    EXPECT_TRUE(Near(KwVec3(105, 50, 5), mx, 0));
}

TEST(KwScenery, GroundObjectsByTagAndBrightnessReachSubSceneries)
{
    KwScenery top;
    KwScenery *a = top.CreateChildScenery();
    KwScenery *b = top.CreateChildScenery();
    KwScenery *deep = a->CreateChildScenery();
    KwSceneryGndObj *inDeep = deep->CreateGndObj();
    inDeep->SetTag("GATE");
    KwSceneryGndObj *inB = b->CreateGndObj();
    inB->SetTag("GATE");
    // The match two levels down in a comes before the one in b, which is nearer to the top, since
    // a is searched to its end first.
    EXPECT_EQ(inDeep, top.FindGndObjByTag("GATE"));  // depth first
    KwSceneryGndObj *own = top.CreateGndObj();
    own->SetTag("GATE");
    // A scenery's own objects come before those of its sub-sceneries, even when created last.
    EXPECT_EQ(own, top.FindGndObjByTag("GATE"));
    // Tags are matched with regard to case.
    EXPECT_EQ(nullptr, top.FindGndObjByTag("gate"));

    top.SetDrawingBrightness(0.5, 0.25, 0.125);
    double f, l, p;
    deep->GetDrawingBrightness(f, l, p);
    EXPECT_EQ(0.125, p);
}

// Placements named like a model record take its model and its box; the
// first record of a name wins, and clearing reaches the sub-sceneries.
TEST(KwScenery, GroundObjectsBindToModelRecords)
{
    KwScenery top;
    KwScenery *sub = top.CreateChildScenery();
    KwSceneryGndObj *truck = top.CreateGndObj();
    truck->SetObjectName("TRUCK");
    truck->Position().Set(100, 0, 0);
    KwSceneryGndObj *tank = sub->CreateGndObj();
    tank->SetObjectName("TANK");
    KwSceneryGndObj *other = top.CreateGndObj();
    other->SetObjectName("OTHER");

    // The objects keep pointers to these records, not copies. The records are destroyed before
    // top, as they are declared after it, and ClearGndObjModels below drops the pointers first.
    KwSceneryGndObjModel truckModel, tankModel, second;
    truckModel.name.Set("TRUCK");
    tankModel.name.Set("TANK");
    second.name.Set("TRUCK");
    {
        aerotest::CaptureStdout quiet;
        std::string hangar = std::string(AERO_SOURCE_DIR) + "/tests/geometry/scenery/data/HANGAR.SRF";
        ASSERT_EQ(KWOK, truckModel.model.ReadDnmFile(hangar.c_str()));
    }
    KwSceneryGndObjModel *const records[] = {&truckModel, &tankModel, &second};
    top.BindGndObjModels(3, records);
    EXPECT_EQ(&truckModel, truck->GetModel());
    EXPECT_EQ(&tankModel, tank->GetModel());
    // A name without a record leaves the object with no model.
    EXPECT_EQ(nullptr, other->GetModel());

    KwVec3 mn, mx;
    truck->GetBoundingBox(mn, mx);
    EXPECT_TRUE(Near(KwVec3(-20, 0, -15), mn, 1e-9));
    top.ComputeBoundingBox();
    top.GetBoundingBox(mn, mx);
    // The truck stands at x 100 and its model reaches 20 further, so the top box ends at 120.
    EXPECT_TRUE(Near(KwVec3(120, 15, 15), mx, 1e-9));

    top.ClearGndObjModels();
    EXPECT_EQ(nullptr, tank->GetModel());
    truckModel.position.Set(1, 2, 3);
    // Reset comes after the objects have let go of the record, and empties the model and the
    // position together.
    truckModel.Reset();
    EXPECT_EQ(0, truckModel.model.CountParts());
    EXPECT_TRUE(Near(KwVecOrigin(), truckModel.position, 0));
}

// Emptying a scenery empties its items at once; the pools then free every
// block, and a new tree takes fresh items.
TEST(KwScenery, EmptiedItemsKeepNothing)
{
    KwScenery top;
    KwScenery *sub = top.CreateChildScenery();
    // A shell, a map and a grid are each given contents, so that emptying has something to remove
    // at every one of them.
    sub->CreateShell()->GetShell().AddVertex(KwVec3(1, 2, 3));
    sub->CreateMap()->GetDrawing().CreateElement(KW2DELEM_PLG)->points.Append(KwVec2(1, 1));
    sub->CreateElevationGrid()->GetMesh().Create(2, 2, 1, 1, KwColorWhite());
    top.CleanUp();
    EXPECT_EQ(nullptr, top.FindNextChildScenery(nullptr));
    // Called once the tree is empty. From CleanUp on, sub and the items made in it must not be
    // used.
    KwSceneryReleaseItemPools();
    KwScenery *again = top.CreateChildScenery();
    EXPECT_EQ(nullptr, again->FindNextShell(nullptr));
    KwSceneryShell *shell = again->CreateShell();
    // A fresh shell must not show the vertex added before the clean-up.
    EXPECT_EQ(0, shell->GetShell().CountVertices());
}

}  // namespace

namespace {

// The null rendering layer records each drawing call with what it was given.
TEST(KwScenery, NullRenderingLayerRecordsDraws)
{
    // Without this, AvNullLogLastOf could find a draw recorded by an earlier test.
    AvNullLogClear();
    KwScenery s;
    s.SetTag("FIELD");
    KwMatrix4x4 view;
    double time = 2.5, nearLimit = 1, farLimit = 5000, slope = 0.7;
    s.DrawMap(view, view, 1, &time, &nearLimit, &farLimit, &slope);
    const AvNullCall *call = AvNullLogLastOf("KwScenery::DrawMap");
    // ASSERT, since the next line reads through the pointer.
    ASSERT_NE(nullptr, call);
    EXPECT_STREQ("tag=FIELD points=1 lightTime=2.5 near=1 far=5000 slope=0.7", call->detail);
    KwScenery2DDrawing *map = s.CreateMap();
    map->GetDrawing().CreateElement(KW2DELEM_TRI);
    double f = 0.5;
    // Only drawPoints is changed. The flat, outlines, fills and frame values expected below are
    // the style's defaults, so changing a default changes this text.
    Kw2DDrawingStyle style;
    style.drawPoints = 0;
    map->GetDrawing().Draw(&f, &f, &f, style, &time, nullptr);
    call = AvNullLogLastOf("Kw2DDrawing::Draw");
    ASSERT_NE(nullptr, call);
    EXPECT_STREQ("elements=1 brightness=0.5,0.5,0.5 points=0 flat=1 outlines=0 fills=1 frame=0 lightTime=2.5 cull=0",
                 call->detail);
    AvNullLogClear();
}

}  // namespace
