// Collision shapes: read once, then moved with their shells' matrices.

#include <gtest/gtest.h>

#include <random>

#include "geometry/kwattitude.h"
#include "geometry/kwmatrix.h"
#include "geometry/mesh/kwcollisionshape.h"
#include "geometry/mesh/kwshell.h"
#include "tests/geometry/mesh/shelltest.h"

namespace {

using shelltest::Cube;
using shelltest::MakeCube;

KwMatrix4x4 Placement(const KwVec3 &at, const KwAttitude &attitude)
{
    KwMatrix4x4 m;
    m.Translate(at);
    m.RotateByAttitude(attitude);
    return m;
}

// Two unit cubes, prepared once; the second moves from placement to
// placement and every answer must follow where it now is, never where the
// shape last placed it.
TEST(KwCollisionShape, FollowsItsShellFromPlacementToPlacement)
{
    KwShell a, b;
    Cube ca, cb;
    MakeCube(a, ca);
    MakeCube(b, cb);
    KwCollisionShape sa, sb;
    ASSERT_EQ(KWOK, sa.Prepare(a));
    ASSERT_EQ(KWOK, sb.Prepare(b));
    a.SetMatrix(Placement(KwVec3(100, 20, -50), KwAttitude(0, 0, 0)));
    const struct {
        const char *what;
        KwVec3 at;
        KwAttitude attitude;
        KWBOOL hit;
    } cases[] = {
        {"overlapping", KwVec3(100.5, 20.5, -49.5), KwAttitude(0, 0, 0), KWTRUE},
        {"far apart", KwVec3(130, 20, -50), KwAttitude(0, 0, 0), KWFALSE},
        {"sharing a face", KwVec3(101, 20, -50), KwAttitude(0, 0, 0), KWTRUE},
        {"turned, a corner in the other", KwVec3(100.9, 20.2, -49.8), KwAttitude(0.7, 0.3, 0.2), KWTRUE},
        {"just apart", KwVec3(101.01, 20, -50), KwAttitude(0.0, 0.0, 0.0), KWFALSE},
        {"the same placement again", KwVec3(101.01, 20, -50), KwAttitude(0.0, 0.0, 0.0), KWFALSE},
        {"back over the other", KwVec3(100, 20, -50), KwAttitude(1.0, 0, 0), KWTRUE},
    };
    for (const auto &c : cases) {
        b.SetMatrix(Placement(c.at, c.attitude));
        EXPECT_EQ(c.hit, KwCheckShapeCollision(sa, sb)) << c.what;
        EXPECT_EQ(c.hit, KwCheckShapeCollision(sb, sa)) << c.what << ", reversed";
        EXPECT_EQ(c.hit, KwCheckShellCollision(a, b)) << c.what << ", the shells themselves";
        EXPECT_EQ(c.hit, KwShapesMeet(sa, sb)) << c.what << ", unmarked";
        EXPECT_EQ(c.hit, KwShapesMeet(sb, sa)) << c.what << ", unmarked, reversed";
    }
}

// The unmarked test leaves every mark as it stands, met or not.
TEST(KwCollisionShape, TheUnmarkedTestLeavesTheMarks)
{
    KwShell a, b;
    Cube ca, cb;
    MakeCube(a, ca);
    MakeCube(b, cb, 1.0, KwVec3(1, 0, 0));
    KwCollisionShape sa, sb;
    ASSERT_EQ(KWOK, sa.Prepare(a));
    ASSERT_EQ(KWOK, sb.Prepare(b));
    for (int k = 0; k < 6; ++k) {
        a.GetPolygon(ca.f[k])->freeAttribute[3] = 5;
        b.GetPolygon(cb.f[k])->freeAttribute[3] = 0;
    }
    EXPECT_EQ(KWTRUE, KwShapesMeet(sa, sb));
    b.SetMatrix(Placement(KwVec3(10, 0, 0), KwAttitude(0, 0, 0)));
    EXPECT_EQ(KWFALSE, KwShapesMeet(sa, sb));
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(5, a.GetPolygon(ca.f[k])->freeAttribute[3]);
        EXPECT_EQ(0, b.GetPolygon(cb.f[k])->freeAttribute[3]);
    }
}

// The marks are the shells' own: set on the faces that meet, cleared on
// every other face (whatever they held), and all cleared when nothing meets
// or a shape is empty.
TEST(KwCollisionShape, MarksTheMeetingFacesOfBothShells)
{
    KwShell a, b;
    Cube ca, cb;
    MakeCube(a, ca);
    MakeCube(b, cb, 1.0, KwVec3(1, 0, 0));
    KwCollisionShape sa, sb, empty;
    ASSERT_EQ(KWOK, sa.Prepare(a));
    ASSERT_EQ(KWOK, sb.Prepare(b));
    a.GetPolygon(ca.f[0])->freeAttribute[3] = 5;  // the face away from b
    EXPECT_EQ(KWTRUE, KwCheckShapeCollision(sa, sb));
    EXPECT_EQ(1, a.GetPolygon(ca.f[1])->freeAttribute[3]);
    EXPECT_EQ(1, b.GetPolygon(cb.f[0])->freeAttribute[3]);
    EXPECT_EQ(0, a.GetPolygon(ca.f[0])->freeAttribute[3]);
    EXPECT_EQ(0, b.GetPolygon(cb.f[1])->freeAttribute[3]);

    b.SetMatrix(Placement(KwVec3(10, 0, 0), KwAttitude(0, 0, 0)));
    EXPECT_EQ(KWFALSE, KwCheckShapeCollision(sa, sb));
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(0, a.GetPolygon(ca.f[k])->freeAttribute[3]);
        EXPECT_EQ(0, b.GetPolygon(cb.f[k])->freeAttribute[3]);
    }
    a.GetPolygon(ca.f[2])->freeAttribute[3] = 1;
    EXPECT_EQ(KWFALSE, KwCheckShapeCollision(sa, empty));
    EXPECT_EQ(0, a.GetPolygon(ca.f[2])->freeAttribute[3]);
    KwVec3 lo, hi;
    double lowest;
    EXPECT_EQ(KWERR, empty.GetBoundingBox(lo, hi));
    EXPECT_EQ(KWERR, empty.GetLowestHeight(lowest));
}

// A small cube inside a unit cube: the shapes' boxes meet, their faces do
// not. A test that found no faces near each other is taken for the same
// two placings either way round, and for no other: the small cube moved
// into a face, a third cube, or a shape prepared again on another shell
// must each be tested afresh.
TEST(KwCollisionShape, FacesFoundApartStayApartOnlyAtTheSamePlacings)
{
    KwShell a, b, c, d;
    Cube ca, cb, cc, cd;
    MakeCube(a, ca);
    MakeCube(b, cb, 0.2, KwVec3(0.4, 0.4, 0.4));  // 0.4 from every face of a
    MakeCube(c, cc, 1.0, KwVec3(0.5, 0.0, 0.0));  // through a's middle and b's
    MakeCube(d, cd, 0.2, KwVec3(0.9, 0.4, 0.4));  // across a's face x = 1
    KwCollisionShape sa, sb, sc;
    ASSERT_EQ(KWOK, sa.Prepare(a));
    ASSERT_EQ(KWOK, sb.Prepare(b));
    ASSERT_EQ(KWOK, sc.Prepare(c));
    const struct {
        const char *what;
        KwVec3 bAt;  // the small cube's shift
        KWBOOL hit;
    } cases[] = {
        {"inside", KwVec3(0, 0, 0), KWFALSE},
        {"moved across the face x = 1", KwVec3(0.5, 0, 0), KWTRUE},
        {"back inside", KwVec3(0, 0, 0), KWFALSE},
        {"inside again, by another matrix", KwVec3(0.1, -0.1, 0.2), KWFALSE},
        {"across the face y = 0", KwVec3(0, -0.5, 0), KWTRUE},
    };
    for (const auto &k : cases) {
        b.SetMatrix(Placement(k.bAt, KwAttitude(0, 0, 0)));
        EXPECT_EQ(k.hit, KwCheckShapeCollision(sb, sa)) << k.what;
        a.GetPolygon(ca.f[3])->freeAttribute[3] = 4;  // cleared by every test, kept or not
        EXPECT_EQ(k.hit, KwCheckShapeCollision(sa, sb)) << k.what << ", reversed";
        EXPECT_EQ(k.hit, KwCheckShapeCollision(sb, sa)) << k.what << ", once more";
        EXPECT_EQ(0, a.GetPolygon(ca.f[3])->freeAttribute[3]) << k.what;
    }
    b.SetMatrix(Placement(KwVec3(0, 0, 0), KwAttitude(0, 0, 0)));
    ASSERT_EQ(KWFALSE, KwCheckShapeCollision(sa, sb));
    EXPECT_EQ(KWTRUE, KwCheckShapeCollision(sc, sa)) << "a third cube";
    EXPECT_EQ(KWTRUE, KwCheckShapeCollision(sb, sc)) << "a third cube through the small one";
    ASSERT_EQ(KWFALSE, KwCheckShapeCollision(sb, sa));
    ASSERT_EQ(KWOK, sb.Prepare(d));
    EXPECT_EQ(KWTRUE, KwCheckShapeCollision(sa, sb)) << "prepared again on another shell";
    EXPECT_EQ(KWTRUE, KwCheckShapeCollision(sb, sa)) << "prepared again, reversed";
}

// A stick 10 long (one quadrilateral from the origin along x, 0.1 wide in
// y) beside a unit cube 0.4 above its far end, each moved by its own
// matrix. Kept apart, the pair must be tested afresh as soon as a turn or a
// shift could have closed the gap: a turn about the stick's end of 0.1
// lifts its far end by about 1 and pushes it into the cube without moving
// the origin, a turn of the cube about the origin brings it down onto the
// stick, and only a shift of both together keeps the gap whatever its size.
TEST(KwCollisionShape, APairKeptApartIsTestedAgainOnceAMoveCouldCloseTheGap)
{
    KwShell stick, cube;
    const KwVec3 corners[4] = {KwVec3(0, 0, 0), KwVec3(10, 0, 0), KwVec3(10, 0.1, 0), KwVec3(0, 0.1, 0)};
    KwShellVtxHandle loop[4];
    for (int i = 0; i < 4; ++i) {
        loop[i] = stick.AddVertex(corners[i]);
    }
    stick.SetPolygonNormal(stick.AddPolygon(4, loop), KwVec3(0, 0, 1));
    Cube c;
    MakeCube(cube, c, 1.0, KwVec3(9.5, 0.5, -0.5));
    KwCollisionShape ss, sc;
    ASSERT_EQ(KWOK, ss.Prepare(stick));
    ASSERT_EQ(KWOK, sc.Prepare(cube));
    const KwVec3 far(5000, -300, 2000);
    const struct {
        const char *what;
        KwVec3 stickAt, cubeAt;
        double stickTurn, cubeTurn;  // about the forward axis z, by the bank
        KWBOOL hit;
    } cases[] = {
        {"beside", KwVec3(0, 0, 0), KwVec3(0, 0, 0), 0.0, 0.0, KWFALSE},
        {"both shifted 5 km together", far, far, 0.0, 0.0, KWFALSE},
        {"the stick turned up into the cube", far, far, 0.1, 0.0, KWTRUE},
        {"back beside", far, far, 0.0, 0.0, KWFALSE},
        {"the cube turned down onto the stick", far, far, 0.0, -0.05, KWTRUE},
        {"beside again", KwVec3(0, 0, 0), KwVec3(0, 0, 0), 0.0, 0.0, KWFALSE},
        {"the stick 0.3 nearer", KwVec3(0, 0.3, 0), KwVec3(0, 0, 0), 0.0, 0.0, KWFALSE},
        {"the stick 0.6 nearer, through the cube", KwVec3(0, 0.6, 0), KwVec3(0, 0, 0), 0.0, 0.0, KWTRUE},
        {"beside once more", KwVec3(0, 0, 0), KwVec3(0, 0, 0), 0.0, 0.0, KWFALSE},
        {"the cube 0.6 nearer, onto the stick", KwVec3(0, 0, 0), KwVec3(0, -0.6, 0), 0.0, 0.0, KWTRUE},
    };
    for (const auto &k : cases) {
        stick.SetMatrix(Placement(k.stickAt, KwAttitude(0, 0, k.stickTurn)));
        cube.SetMatrix(Placement(k.cubeAt, KwAttitude(0, 0, k.cubeTurn)));
        EXPECT_EQ(k.hit, KwCheckShapeCollision(ss, sc)) << k.what;
        EXPECT_EQ(k.hit, KwCheckShapeCollision(sc, ss)) << k.what << ", reversed";
        EXPECT_EQ(k.hit, KwCheckShellCollision(stick, cube)) << k.what << ", the shells themselves";
    }
}

// The bounding box holds every vertex where the shell's own VertexPosition
// puts it, and is not much larger than the tightest box.
TEST(KwCollisionShape, BoundingBoxHoldsEveryPlacedVertex)
{
    KwShell shell;
    Cube cube;
    MakeCube(shell, cube, 3.0, KwVec3(-1, -2, 5));
    shell.AddVertex(KwVec3(40, -7, 2));  // in no polygon, and still held
    KwCollisionShape shape;
    ASSERT_EQ(KWOK, shape.Prepare(shell));
    KwVec3 ownLo, ownHi;  // without a matrix: the stored positions' box itself
    ASSERT_EQ(KWOK, shape.GetBoundingBox(ownLo, ownHi));
    double ownLowest = 0.0;
    ASSERT_EQ(KWOK, shape.GetLowestHeight(ownLowest));
    EXPECT_EQ(-7.0, ownLowest);
    EXPECT_EQ(-1.0, ownLo.x());
    EXPECT_EQ(40.0, ownHi.x());
    EXPECT_EQ(-7.0, ownLo.y());
    EXPECT_EQ(8.0, ownHi.z());
    std::mt19937 random(7);
    std::uniform_real_distribution<double> angle(-3.2, 3.2), shift(-1.0e4, 1.0e4);
    for (int k = 0; k < 200; ++k) {
        shell.SetMatrix(Placement(KwVec3(shift(random), shift(random), shift(random)),
                                  KwAttitude(angle(random), angle(random), angle(random))));
        KwVec3 lo, hi, tightLo, tightHi;
        double lowest = 0.0;
        ASSERT_EQ(KWOK, shape.GetLowestHeight(lowest));
        ASSERT_EQ(KWOK, shape.GetBoundingBox(lo, hi));
        ASSERT_EQ(lo.y(), lowest);
        int first = 1;
        for (KwShellVtxHandle v = shell.GetNextVertex(nullptr); v != nullptr; v = shell.GetNextVertex(v)) {
            KwVec3 p;
            shell.VertexPosition(p, v);
            for (int i = 0; i < 3; ++i) {
                ASSERT_LE(lo[i], p[i]);
                ASSERT_GE(hi[i], p[i]);
                tightLo[i] = first == 1 || p[i] < tightLo[i] ? p[i] : tightLo[i];
                tightHi[i] = first == 1 || p[i] > tightHi[i] ? p[i] : tightHi[i];
            }
            first = 0;
        }
        for (int i = 0; i < 3; ++i) {
            // A turned box's corners need not be vertices: the box may reach
            // past them by the box's size, never by more.
            EXPECT_LT(tightLo[i] - lo[i], 80.0);
            EXPECT_LT(hi[i] - tightHi[i], 80.0);
        }
    }
    // Edited and prepared again, the shell is measured afresh under the
    // matrix it keeps.
    const KwShellVtxHandle far = shell.AddVertex(KwVec3(-900, 600, 300));
    ASSERT_EQ(KWOK, shape.Prepare(shell));
    KwVec3 lo, hi, p;
    ASSERT_EQ(KWOK, shape.GetBoundingBox(lo, hi));
    shell.VertexPosition(p, far);
    for (int i = 0; i < 3; ++i) {
        EXPECT_LE(lo[i], p[i]);
        EXPECT_GE(hi[i], p[i]);
    }
}

}  // namespace
