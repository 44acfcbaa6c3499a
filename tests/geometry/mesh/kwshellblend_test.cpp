#include "geometry/mesh/kwshellblend.h"

#include <string>

#include <gtest/gtest.h>

#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshellslice.h"
#include "tests/geometry/mesh/meshopstest.h"
#include "tests/geometry/mesh/shelltest.h"

namespace {

using shelltest::Output;

void Box(KwShell &s, double x0, double y0, double z0, double x1, double y1, double z1)
{
    meshops::MakeGridBox(s, KwVec3(x0, y0, z0), KwVec3(x1, y1, z1), 1);
}

// The corner x, y, z >= 1, x + y + z <= 5: it pokes out of the box [0, 2]^3
// through three faces; 4/3 of it, 5/6 inside the box.
void CornerTetrahedron(KwShell &s)
{
    KwVec3 p[4] = {KwVec3(1, 1, 1), KwVec3(3, 1, 1), KwVec3(1, 3, 1), KwVec3(1, 1, 3)};
    meshops::MakeTetrahedron(s, p);
}

struct BlendCase {
    const char *name;
    void (*makeA)(KwShell &);
    void (*makeB)(KwShell &);
    int kind;
    double volume;
};

void Cube02(KwShell &s)
{
    Box(s, 0, 0, 0, 2, 2, 2);
}
void Cube13(KwShell &s)
{
    Box(s, 1, 1, 1, 3, 3, 3);
}
void Unit(KwShell &s)
{
    Box(s, 0, 0, 0, 1, 1, 1);
}
void UnitBeside(KwShell &s)
{
    Box(s, 1, 0, 0, 2, 1, 1);
}

const BlendCase kCases[] = {
    {"cubes and", Cube02, Cube13, KWBLEND_AND, 1.0},
    {"cubes or", Cube02, Cube13, KWBLEND_OR, 15.0},
    {"cubes minus", Cube02, Cube13, KWBLEND_MINUS, 7.0},
    {"cubes minus, other way", Cube13, Cube02, KWBLEND_MINUS, 7.0},
    {"cube and tetrahedron", Cube02, CornerTetrahedron, KWBLEND_AND, 5.0 / 6.0},
    {"cube or tetrahedron", Cube02, CornerTetrahedron, KWBLEND_OR, 8.5},
    {"cube minus tetrahedron", Cube02, CornerTetrahedron, KWBLEND_MINUS, 43.0 / 6.0},
    {"tetrahedron minus cube", CornerTetrahedron, Cube02, KWBLEND_MINUS, 0.5},
    {"touching cubes and", Unit, UnitBeside, KWBLEND_AND, 0.0},
    {"touching cubes or", Unit, UnitBeside, KWBLEND_OR, 2.0},
    {"touching cubes minus", Unit, UnitBeside, KWBLEND_MINUS, 1.0},
    {"touching cubes minus, other way", UnitBeside, Unit, KWBLEND_MINUS, 1.0},
    {"same cube and", Unit, Unit, KWBLEND_AND, 1.0},
    {"same cube or", Unit, Unit, KWBLEND_OR, 1.0},
    {"same cube minus", Unit, Unit, KWBLEND_MINUS, 0.0},
};

TEST(KwShellBlend, ResultsAreClosedWithExactVolumes)
{
    for (const BlendCase &c : kCases) {
        KwShell a, b, result;
        c.makeA(a);
        c.makeB(b);
        int ok = KWERR;
        Output([&] { ok = KwBlendShell(result, a, b, c.kind); });
        EXPECT_EQ(KWOK, ok) << c.name;
        meshops::EdgeCheck edges = meshops::CheckEdges(result);
        EXPECT_EQ(0, edges.unmatched) << c.name;
        EXPECT_EQ(0, edges.repeated) << c.name;
        EXPECT_NEAR(c.volume, meshops::Volume(result), 1e-9) << c.name;
    }
}

// After and, the pieces of each source face are merged back: the
// intersection of the cubes is six squares. After or they stay apart.
TEST(KwShellBlend, AndMergesPiecesOrDoesNot)
{
    KwShell a, b, both, either;
    Cube02(a);
    Cube13(b);
    Output([&] { KwBlendShell(both, a, b, KWBLEND_AND); });
    EXPECT_EQ(6, both.CountPolygons());
    for (KwShellPlgHandle p = both.GetNextPolygon(nullptr); p != nullptr; p = both.GetNextPolygon(p)) {
        EXPECT_NEAR(1.0, meshops::LoopNormal(meshops::Positions(both, p)).Length() / 2.0, 1e-12);
    }
    std::string text = Output([&] { KwBlendShell(either, a, b, KWBLEND_OR); });
    EXPECT_NE(std::string::npos,
              text.find("####newShell.OmitPolygonAfterBlend() is temporarily disabled in KwBlendOr()@kwshell\n"));
    EXPECT_GT(either.CountPolygons(), 12);
}

TEST(KwShellBlend, OtherKindGivesTheSlicedPieces)
{
    KwShell a, b, pieces, sliced;
    Cube02(a);
    Cube13(b);
    Output([&] { EXPECT_EQ(KWOK, KwBlendShell(pieces, a, b, 0)); });
    Output([&] { KwSliceShellsAgainstEachOther(sliced, a, b); });
    EXPECT_EQ(sliced.CountPolygons(), pieces.CountPolygons());
    EXPECT_NEAR(16.0, meshops::Volume(pieces), 1e-9) << "both surfaces whole";
}

TEST(KwShellBlend, ResultMayBeASource)
{
    KwShell a, b;
    Cube02(a);
    Cube13(b);
    Output([&] { EXPECT_EQ(KWOK, KwBlendShell(a, a, b, KWBLEND_MINUS)); });
    EXPECT_NEAR(7.0, meshops::Volume(a), 1e-9);
    EXPECT_EQ(0, meshops::CheckEdges(a).unmatched);
}

// The split's slicer gives every piece vertices of its own and puts no
// vertex into uncut neighbours, so the outside part may meet its uncut
// polygons at T-junctions: only its volume is checked.
TEST(KwShellBlend, SlashSplitsIntoOutsideAndInside)
{
    for (void (*makeB)(KwShell &) : {Cube13, CornerTetrahedron}) {
        KwShell a, b, outside, inside;
        Cube02(a);
        makeB(b);
        double inB = makeB == Cube13 ? 1.0 : 5.0 / 6.0;
        int ok = KWERR;
        Output([&] { ok = KwSlashShell(outside, inside, a, b); });
        EXPECT_EQ(KWOK, ok);
        EXPECT_NEAR(8.0 - inB, meshops::Volume(outside), 1e-9);
        EXPECT_NEAR(inB, meshops::Volume(inside), 1e-9);
        EXPECT_EQ(0, meshops::CheckEdges(inside).unmatched);
    }
}

}  // namespace

namespace {

// A turned box in general position against the cube: no exact volume at
// hand, but and + or and and + minus must give the sums of the solids.
TEST(KwShellBlend, TurnedBoxKeepsTheVolumeSums)
{
    KwShell a, b;
    Cube02(a);
    Box(b, -0.7, -0.6, -0.8, 0.7, 0.6, 0.8);
    KwMatrix4x4 m;
    m.Translate(KwVec3(1.8, 1.7, 1.6));
    m.Rotate(0, 0, 1, 0.3);
    m.Rotate(1, 0, 0, 0.2);
    for (KwShellVtxHandle v = b.GetNextVertex(nullptr); v != nullptr; v = b.GetNextVertex(v)) {
        KwVec3 p;
        b.VertexPosition(p, v);
        b.MoveVertex(v, m * p);
    }
    double volumeB = 1.4 * 1.2 * 1.6;
    double volume[4] = {0, 0, 0, 0};
    for (int kind : {KWBLEND_AND, KWBLEND_OR, KWBLEND_MINUS}) {
        KwShell result;
        Output([&] { KwBlendShell(result, a, b, kind); });
        EXPECT_EQ(0, meshops::CheckEdges(result).unmatched) << kind;
        volume[kind] = meshops::Volume(result);
    }
    EXPECT_GT(volume[KWBLEND_AND], 0.1);
    EXPECT_LT(volume[KWBLEND_AND], volumeB - 0.1);
    EXPECT_NEAR(8.0 + volumeB, volume[KWBLEND_AND] + volume[KWBLEND_OR], 1e-9);
    EXPECT_NEAR(8.0, volume[KWBLEND_AND] + volume[KWBLEND_MINUS], 1e-9);
}

}  // namespace
