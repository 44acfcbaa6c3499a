/*
 * Feeds small SURF texts to a KwShellVisual and checks what the read leaves behind: attribute
 * bits, normals, loop directions, smooth vertices, cut polygons, drawing order and centers. Where
 * several polygons are read, they are often found again by their red, because the read reorders
 * the list and a position no longer tells which polygon it was in the file. Settings such as the
 * handedness or the tessellation are held by scope objects, which must exist before the read they
 * are to affect. The fixture tests count null log entries to see buffer releases and shadow draws,
 * so the counts depend on what was logged or cleared before.
 */
#include "geometry/models/kwshellvisual.h"

#include <math.h>

#include <algorithm>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/kwpolygon.h"
#include "geometry/models/kwshellvisualview.h"
#include "tests/geometry/geotest.h"
#include "tests/geometry/models/modeltest.h"
#include "tests/geometry/mesh/shelltest.h"
#include "tests/support/testerrorsink.h"
#include "tests/support/testfolder.h"

using modeltest::PolygonAttribute;
using modeltest::ReadVisual;

namespace {

// Five triangles on one set of vertices; polygon k has red 10 k, so it can
// be found after the drawing sort has moved it.
const char *const fiveTriangles =
    "SURF\n"
    "V 0 0 0\nV 1 0 0\nV 0 1 0\n"
    "F\nC 0 0 0\nV 0 1 2\nN 0 0 -1\nE\n"
    "F\nC 10 0 0\nV 0 1 2\nN 0 0 -1\nE\n"
    "F\nC 20 0 0\nV 0 1 2\nN 0 0 -1\nE\n"
    "F\nC 30 0 0\nV 0 1 2\nN 0 0 -1\nE\n"
    "F\nC 40 0 0\nV 0 1 2\nN 0 0 -1\nE\n";

// Searches from the head of the list and returns the first match, so the tests that use it give
// their polygons different reds. Null means that no polygon has the red.
KwShellPlgHandle PolygonByRed(const KwShell &shell, int red)
{
    for (KwShellPlgHandle p = shell.GetNextPolygon(nullptr); p != nullptr; p = shell.GetNextPolygon(p)) {
        KwRgbColor c;
        shell.PolygonColor(c, p);
        if (c.Red() == red) {
            return p;
        }
    }
    return nullptr;
}

// The red has to belong to a polygon of the shell, because the handle found goes straight into
// GetPolygon. The whole attribute word comes back, so comparing it with one flag also checks that
// no other bit is set.
int AttributeByRed(const KwShell &shell, int red)
{
    return shell.GetPolygon(PolygonByRed(shell, red))->freeAttribute[0];
}

// After a read the list stands in drawing order, so this sequence shows the result of the sort.
// Equal reds are kept, one entry for each polygon.
std::vector<int> RedsInListOrder(const KwShell &shell)
{
    std::vector<int> reds;
    for (KwShellPlgHandle p = shell.GetNextPolygon(nullptr); p != nullptr; p = shell.GetNextPolygon(p)) {
        KwRgbColor c;
        shell.PolygonColor(c, p);
        reds.push_back(c.Red());
    }
    return reds;
}

KwVec3 Normal(const KwShell &shell, KwShellPlgHandle p)
{
    KwVec3 n;
    shell.PolygonNormal(n, p);
    return n;
}

}  // namespace

// ---- the visual's extra lines ----------------------------------------------------

TEST(KwShellVisual, TransparencyLinesMarkTheNumberedPolygons)
{
    // Numbers on a "ZA" line are taken in pairs, polygon number and transparency, while each
    // number on a "ZZ" line names a polygon by itself. In the fifth case polygon 1 is set to 10
    // and then to 20, and the later value stays. 0x12 has bits 1 and 4 set: of the numbers 1, 9,
    // -1 and 4 only the two that name a polygon take effect.
    struct Case {
        const char *lines;
        int transparency[5];
        int transparentOnly;  // bit k: polygon k has bit value 8
    } cases[] = {
        {"ZA 0 128 5\n", {128, 0, 0, 0, 0}, 0},  // the odd 5 has no partner
        {"ZA 7 99\n", {0, 0, 0, 0, 0}, 0},       // no polygon 7
        {"ZA -1 5\n", {0, 0, 0, 0, 0}, 0},
        {"ZA 3 300\n", {0, 0, 0, 44, 0}, 0},     // low 8 bits
        {"ZA 1 10\nZA 1 20 4 1\n", {0, 20, 0, 0, 1}, 0},
        {"za 2 7\n", {0, 0, 7, 0, 0}, 0},
        {"ZZ 1 9 -1 4\n", {0, 0, 0, 0, 0}, 0x12},
        {"zz 0\nZA 0 9\n", {9, 0, 0, 0, 0}, 0x1},
    };
    for (const Case &c : cases) {
        KwShellVisual visual;
        ASSERT_EQ(KWOK, ReadVisual(visual, std::string(fiveTriangles) + c.lines)) << c.lines;
        for (int k = 0; k < 5; ++k) {
            int attr = AttributeByRed(visual, 10 * k);
            // Transparency sits in bits 8 to 15 of the attribute. For "ZA 3 300" the byte reads
            // 300 - 256 = 44.
            EXPECT_EQ(c.transparency[k], (attr >> 8) & 0xff) << c.lines << " polygon " << k;
            EXPECT_EQ((c.transparentOnly >> k) & 1, (attr & KWSHELLVISUAL_TRANSPARENT_ONLY) != 0)
                << c.lines << " polygon " << k;
        }
    }
}

TEST(KwShellVisual, UnknownLinesAndBrightMarksLeaveTheReadSuccessful)
{
    // The "Q" line stands between two vertices, so this also checks that a skipped line does not
    // upset the vertex numbers the loops refer to.
    KwShellVisual visual;
    const char *text =
        "SURF\nV 0 0 0\nQ what is this\nV 1 0 0\nV 0 1 0\n"
        "F\nB\nC 0 0 0\nV 0 1 2\nN 0 0 -1\nE\n"
        "F\nC 10 0 0\nV 0 1 2\nN 0 0 -1\nE\n"
        "GX 1 2\nE\n";
    ASSERT_EQ(KWOK, ReadVisual(visual, text));
    EXPECT_EQ(2, visual.CountPolygons());
    // The "B" line sets the bright flag and nothing else, and the zero for the second polygon
    // shows that the mark does not carry over to the next one.
    EXPECT_EQ(KWSHELLVISUAL_BRIGHT, AttributeByRed(visual, 0));
    EXPECT_EQ(0, AttributeByRed(visual, 10));
}

// ---- normals and orientation ---------------------------------------------------------

TEST(KwShellVisual, MissingOrZeroNormalsAreComputedAndMarkedTwoSided)
{
    // The last two cases give normals of length 2 and 3, which must come out with length 1. In the
    // last one six numbers follow "N" and the final three are the direction.
    struct Case {
        const char *normalLine;
        int twoSided;
        KwVec3 normal;  // up to sign for a computed one
    } cases[] = {
        {"", 1, KwVec3(0, 0, 1)},
        {"N 0 0 0\n", 1, KwVec3(0, 0, 1)},
        {"N 0 0 2\n", 0, KwVec3(0, 0, 1)},
        {"N 0.5 0.5 0 0 0 -3\n", 0, KwVec3(0, 0, -1)},
    };
    for (const Case &c : cases) {
        KwShellVisual visual;
        std::string text = std::string("SURF\nV 0 0 0\nV 1 0 0\nV 1 1 0\nV 0 1 0\nF\nV 0 1 2 3\n") +
                           c.normalLine + "E\n";
        ASSERT_EQ(KWOK, ReadVisual(visual, text)) << c.normalLine;
        int attr = PolygonAttribute(visual, 0);
        EXPECT_EQ(c.twoSided, (attr & KWSHELLVISUAL_TWO_SIDED) != 0) << c.normalLine;
        KwVec3 n = Normal(visual, modeltest::Polygon(visual, 0));
        EXPECT_TRUE(n.IsNormalized()) << c.normalLine;
        // The absolute value accepts either side, since the file gives no side for a computed
        // normal. The sign of given normals is checked by the test on reversed loops.
        EXPECT_NEAR(1.0, fabs(KwDot3(n, c.normal)), 1e-9) << c.normalLine;
    }
}

// The rendering layer takes a loop that runs clockwise, seen from the tip of
// its normal, as front-facing in the left-handed model, and the opposite in
// the right-handed one.
TEST(KwShellVisual, LoopsRunningAgainstTheirNormalAreReversed)
{
    // Seen from +z the square 0 1 2 3 runs counterclockwise, seen from -z clockwise. Model 0
    // therefore keeps that loop for the normal 0 0 -1 and turns it to 0 3 2 1 for 0 0 1, and model
    // 1 does the opposite.
    struct Case {
        int model;
        const char *normal;
        std::vector<int> loop;
        double z;  // of the normal, which stays as given
    } cases[] = {
        {0, "N 0 0 1\n", {0, 3, 2, 1}, 1},
        {0, "N 0 0 -1\n", {0, 1, 2, 3}, -1},
        {1, "N 0 0 1\n", {0, 1, 2, 3}, 1},
        {1, "N 0 0 -1\n", {0, 3, 2, 1}, -1},
    };
    for (const Case &c : cases) {
        // Must stand before the read, because the loops are turned while reading, according to the
        // model in force then.
        geotest::ModelScope model(c.model);
        KwShellVisual visual;
        std::string text = std::string("SURF\nV 0 0 0\nV 1 0 0\nV 1 1 0\nV 0 1 0\nF\nV 0 1 2 3\n") + c.normal + "E\n";
        ASSERT_EQ(KWOK, ReadVisual(visual, text));
        KwShellPlgHandle p = modeltest::Polygon(visual, 0);
        EXPECT_EQ(c.loop, shelltest::Rotated(shelltest::LoopIds(visual, p))) << c.model << " " << c.normal;
        EXPECT_TRUE(geotest::Near(KwVec3(0, 0, c.z), Normal(visual, p), 1e-12)) << c.model << " " << c.normal;
    }
}

TEST(KwShellVisual, SmoothVerticesGetTheSumOfTheShadedPolygonNormals)
{
    KwShellVisual visual;
    const char *text =
        "SURF\n"
        "V 0 0 0 R\nV 1 0 0\nV 0 1 0\nV 0 0 1\n"  // 0 is shared by two shaded triangles
        "V 5 0 0 R\nV 6 0 0\nV 5 1 0\n"           // 4 belongs to a triangle without normal
        "V 9 0 0 r\nV 9 1 0\nV 9 0 1\n"           // 7 belongs to a bright triangle
        "F\nV 0 1 2\nN 0 0 -1\nE\n"
        "F\nV 0 2 3\nN -1 0 0\nE\n"
        "F\nV 4 5 6\nE\n"
        "F\nB\nV 7 8 9\nN 1 0 0\nE\n";
    ASSERT_EQ(KWOK, ReadVisual(visual, text));
    visual.CacheItemIds();
    const KwShellVertex *shared = visual.GetVertex(visual.GetVertexHandleFromId(0));
    EXPECT_EQ(KWSHELLVISUAL_SMOOTH_VERTEX, shared->freeAttribute[0]);
    // The normals 0 0 -1 and -1 0 0 add up to -1 0 -1, whose length is sqrt(2), so the unit normal
    // has -sqrt(0.5) in x and z.
    EXPECT_TRUE(geotest::Near(KwVec3(-sqrt(0.5), 0, -sqrt(0.5)), shared->Normal(), 1e-12));
    // Three ways to stay without a smooth normal: 4 is marked "R" but its triangle has no "N"
    // line, 7 is marked but only a bright triangle uses it, and 1 lies on a shaded triangle but
    // has no mark.
    for (int id : {4, 7, 1}) {
        EXPECT_EQ(0, visual.GetVertex(visual.GetVertexHandleFromId(id))->freeAttribute[0]) << id;
    }
}

TEST(KwShellVisual, MarksPolygonsThatAreNotConvex)
{
    // Vertex 3 at (1, 0.5) lies below the diagonal from (0, 0) to (2, 2), so the loop 0 1 2 3
    // bends inward there. The loop 0 1 2 4 is a plain square.
    KwShellVisual visual;
    const char *text =
        "SURF\nV 0 0 0\nV 2 0 0\nV 2 2 0\nV 1 0.5 0\nV 0 2 0\n"
        "F\nC 1 0 0\nV 0 1 2 3\nN 0 0 -1\nE\n"
        "F\nC 2 0 0\nV 0 1 2 4\nN 0 0 -1\nE\n";
    ASSERT_EQ(KWOK, ReadVisual(visual, text));
    EXPECT_EQ(KWSHELLVISUAL_NOT_CONVEX, AttributeByRed(visual, 1));
    EXPECT_EQ(0, AttributeByRed(visual, 2));
}

// ---- tessellation and the drawing order ------------------------------------------------

TEST(KwShellVisual, TessellationSplitsAConvexPolygonIntoAFan)
{
    const char *pentagon =
        "SURF\nV 0 0 0\nV 2 0 0\nV 3 2 0\nV 1 3 0\nV -1 2 0\n"
        "F\nC 10 20 30\nV 0 1 2 3 4\nN 0 0 -1\nE\nZA 0 7\n";
    {
        // With the setting at 0 the pentagon stays one polygon. The inner block ends this scope
        // before the one with 1 begins.
        modeltest::TessellationScope on(0);
        KwShellVisual visual;
        ASSERT_EQ(KWOK, ReadVisual(visual, pentagon));
        EXPECT_EQ(1, visual.CountPolygons());
    }
    modeltest::TessellationScope on(1);
    KwShellVisual visual;
    // A failed ASSERT inside the lambda leaves only the lambda, so the count asserted below is
    // what stops the test if the read has gone wrong.
    std::string printed = shelltest::Output([&] { ASSERT_EQ(KWOK, ReadVisual(visual, pentagon)); });
    EXPECT_EQ("Tessellating...\n", printed);
    ASSERT_EQ(3, visual.CountPolygons());
    std::vector<std::vector<int>> loops;
    KwShellPlgHandle original = nullptr;
    for (KwShellPlgHandle p = visual.GetNextPolygon(nullptr); p != nullptr; p = visual.GetNextPolygon(p)) {
        loops.push_back(shelltest::LoopIds(visual, p));
        // List order does not tell which polygon came first, so the one with the lowest search key
        // is taken as the polygon read from the file. It is expected to have shrunk to the first
        // fan triangle, 0 1 2, with the other two triangles added as further polygons.
        if (original == nullptr || visual.GetPolygonSearchKey(p) < visual.GetPolygonSearchKey(original)) {
            original = p;
        }
        KwRgbColor c;
        visual.PolygonColor(c, p);
        EXPECT_EQ(10, c.Red());
        EXPECT_EQ(20, c.Green());
        EXPECT_EQ(30, c.Blue());
        // "ZA 0 7" names one polygon of the file, yet each of its three pieces must have the
        // transparency, 7 * 256 = 1792.
        EXPECT_EQ(7 << 8, visual.GetPolygon(p)->freeAttribute[0]);
        EXPECT_TRUE(geotest::Near(KwVec3(0, 0, -1), Normal(visual, p), 1e-12));
    }
    EXPECT_EQ((std::vector<int>{0, 1, 2}), shelltest::LoopIds(visual, original));
    // Sorting makes the comparison independent of the order in which the triangles stand in the
    // list.
    std::sort(loops.begin(), loops.end());
    EXPECT_EQ((std::vector<std::vector<int>>{{0, 1, 2}, {0, 2, 3}, {0, 3, 4}}), loops);
}

// An L whose loop starts next to its inner corner: a fan from there would
// reach outside the L, the slicer's triangles cover it exactly.
TEST(KwShellVisual, TessellationSplitsAPolygonThatIsNotConvexAlongItsInside)
{
    modeltest::TessellationScope on(1);
    KwShellVisual visual;
    const char *text =
        "SURF\nV 2 1 0\nV 1 1 0\nV 1 2 0\nV 0 2 0\nV 0 0 0\nV 2 0 0\n"
        "F\nC 5 6 7\nV 0 1 2 3 4 5\nN 0 0 -1\nE\n";
    shelltest::Quiet quiet;
    std::string printed = shelltest::Output([&] { ASSERT_EQ(KWOK, ReadVisual(visual, text)); });
    // A loop of six vertices is cut into 6 - 2 = 4 triangles.
    ASSERT_EQ(4, visual.CountPolygons());
    double area = 0.0;
    for (KwShellPlgHandle p = visual.GetNextPolygon(nullptr); p != nullptr; p = visual.GetNextPolygon(p)) {
        KwArray<KwVec3, 16> pos;
        ASSERT_EQ(KWOK, visual.PolygonVertexPositions(pos, p));
        ASSERT_EQ(3, pos.GetN());
        area += KwGetTriangleArea3(pos[0], pos[1], pos[2]);
        // Checks the direction of each piece against the normal, which the sum of areas cannot
        // show.
        EXPECT_EQ(1, KwCheckFlipDirection3(3, pos.GetArray(), KwVec3(0, 0, -1)));
        // A triangle is convex by nature, but the pieces keep the flag of the polygon they were
        // cut from.
        EXPECT_EQ(KWSHELLVISUAL_NOT_CONVEX, visual.GetPolygon(p)->freeAttribute[0]);
        KwRgbColor c;
        visual.PolygonColor(c, p);
        EXPECT_EQ(6, c.Green());
    }
    // The L is a 2 by 2 square less a 1 by 1 corner, 4 - 1 = 3. A fan from vertex 0 would add up
    // to 0.5 + 0.5 + 2 + 1 = 4 and fail here.
    EXPECT_NEAR(3.0, area, 1e-12);
}

TEST(KwShellVisual, DrawingOrderGroupsByBrightnessAndVertexCountThenSortsByKey)
{
    KwShellVisual visual;
    const char *text =
        "SURF\nV 0 0 0\nV 1 0 0\nV 1 1 0\nV 0 1 0\nV -1 0.5 0\n"
        "F\nB\nC 50 0 0\nV 0 1 2 3\nN 0 0 -1\nE\n"    // bright quadrilateral
        "F\nC 90 0 0\nV 0 1 2 3 4\nN 0 0 -1\nE\n"     // dim pentagon
        "F\nC 30 0 0\nV 0 1 2\nN 0 0 -1\nE\n"         // dim triangle
        "F\nC 10 0 0\nV 0 1 2\nN 0 0 -1\nE\n"         // dim triangle, transparent below
        "F\nC 70 0 0\nV 0 1 2 3\nN 0 0 -1\nE\n"       // dim quadrilateral
        "F\nB\nC 20 0 0\nV 0 1 2\nN 0 0 -1\nE\n"      // bright triangle
        "F\nC 20 0 0\nV 0 1 3\nN 0 0 -1\nE\n"         // dim triangle
        "ZA 3 1\n";
    ASSERT_EQ(KWOK, ReadVisual(visual, text));
    // Dim polygons come before bright ones, and fewer vertices before more within each group. The
    // first 20 is thus the dim triangle and the second the bright one. Red 10 is polygon 3 of the
    // file, made transparent by "ZA 3 1", and stands behind the opaque dim triangles 20 and 30.
    EXPECT_EQ((std::vector<int>{20, 30, 10, 70, 90, 20, 50}), RedsInListOrder(visual));
    ASSERT_EQ(7, visual.CountPolygonCenters());
    // The centers are a separate array that runs parallel to the list, so entry i must belong to
    // the polygon that is at place i after the sort.
    for (int i = 0; i < 7; ++i) {
        KwVec3 c;
        visual.PolygonCenter(c, modeltest::Polygon(visual, i));
        EXPECT_TRUE(geotest::Near(c, visual.GetPolygonCenters()[i], 1e-12)) << i;
    }
}

// ---- files ------------------------------------------------------------------------------

// A ring polygon of 100 vertices on one line and a "ZA" line padded far
// beyond any fixed line buffer, with CR LF line ends.
TEST(KwShellVisual, ReadsFileLinesOfAnyLength)
{
    std::string text = "SURF\r\n";
    std::string loop = "V";
    for (int i = 0; i < 100; ++i) {
        double a = 2.0 * geotest::kPi * i / 100.0;
        text += "V " + std::to_string(cos(a)) + " " + std::to_string(sin(a)) + " 0\r\n";
        loop += " " + std::to_string(99 - i);
    }
    // Guards the test data: 90 numbers of two digits and 10 of one digit, each with a space, and
    // the "V" make 270 + 20 + 1 = 291 characters.
    ASSERT_GT(loop.size(), 256u);
    text += "F\r\nC 1 2 3\r\n" + loop + "\r\nN 0 0 -1\r\nE\r\n";
    text += "ZA" + std::string(1500, ' ') + "0 77\r\n";
    aerotest::ScratchFolder folder("shellvisual");
    folder.Write("RING.SRF", text);
    KwShellVisual visual;
    ASSERT_EQ(KWOK, visual.ReadSrfFile(folder.File("RING.SRF").c_str()));
    ASSERT_EQ(1, visual.CountPolygons());
    EXPECT_EQ(100, visual.PolygonVertexCount(modeltest::Polygon(visual, 0)));
    // The 77 stands behind 1500 spaces and right before the CR, so the whole line must have been
    // read and the CR must not spoil the number. The exact match also means that the ring was not
    // marked as not convex.
    EXPECT_EQ(77 << 8, PolygonAttribute(visual, 0));
}

TEST(KwShellVisual, FailedReadsReportZero)
{
    shelltest::Quiet quiet;
    KwShellVisual visual;
    EXPECT_EQ(KWERR, visual.ReadSrfFile(modeltest::Fixture("NO_SUCH_FILE.SRF").c_str()));
    // No read is open at this point. Ending one is an error, and a line handed in is answered with
    // 1 and adds no vertex.
    EXPECT_EQ(KWERR, visual.EndReadSrf());
    EXPECT_EQ(1, visual.ReadSrfLine("V 1 2 3"));
    EXPECT_EQ(0, visual.CountVertices());
    // A vertex number that names no vertex fails the read; the polygons read
    // are still ready for drawing.
    const char *bad =
        "SURF\nV 0 0 0\nV 1 0 0\nV 0 1 0\n"
        "F\nV 0 1 2\nE\n"
        "F\nV 0 1 9\nE\n";
    aerotest::CaptureErrorPrints errors;
    EXPECT_EQ(KWERR, ReadVisual(visual, bad));
    EXPECT_NE(std::string::npos, errors.Text().find("A vertex number names no vertex.")) << errors.Text();
    // Centers have to match the polygon list even after a failed read, because drawing relies on
    // both.
    EXPECT_EQ(visual.CountPolygons(), visual.CountPolygonCenters());
    KwShellPlgHandle triangle = visual.GetNextPolygon(nullptr);
    // The polygon with the bad number may still be in the list with fewer vertices, so the good
    // one is found by its count of three.
    while (visual.PolygonVertexCount(triangle) != 3) {
        triangle = visual.GetNextPolygon(triangle);
    }
    EXPECT_EQ(KWSHELLVISUAL_TWO_SIDED, visual.GetPolygon(triangle)->freeAttribute[0]);
}

// ---- buffers, emptying and copying ---------------------------------------------------

class KwShellVisualBuffers : public modeltest::NullLogTest
{
};

TEST_F(KwShellVisualBuffers, HandlesAreMadeWithTheVisual)
{
    KwShellVisual visual;
    // All five handles exist from construction on but hold no device and no buffer set yet.
    KwD3dBufferHandle *handles[5] = {visual.d3dSolidLit, visual.d3dSolidUnlit, visual.d3dTrspLit,
                                     visual.d3dTrspUnlit, visual.d3dShadow};
    for (KwD3dBufferHandle *h : handles) {
        ASSERT_NE(nullptr, h);
        EXPECT_EQ(0, h->failed);
        EXPECT_EQ(nullptr, h->device);
        EXPECT_EQ(nullptr, h->set);
    }
    EXPECT_EQ(0, visual.GetDrawingFlags());
}

// Each change of geometry gives the prepared buffers back, so the next draw
// builds them from the new mesh.
TEST_F(KwShellVisualBuffers, EveryGeometryChangeReleasesTheBuffers)
{
    KwShellVisual a, b;
    ASSERT_EQ(KWOK, ReadVisual(a, fiveTriangles));
    EXPECT_EQ(1, AvNullLogCountOf("KwShellVisual::VerifyBufferRelease"));
    // Drops the entry logged by the read of a, so that the next count covers the copy alone.
    AvNullLogClear();
    b.CopyFrom(a);
    ASSERT_EQ(1, AvNullLogCountOf("KwShellVisual::VerifyBufferRelease"));
    EXPECT_STREQ("5", AvNullLogLastOf("KwShellVisual::VerifyBufferRelease")->detail);
    AvNullLogClear();
    b.RemoveAll();
    EXPECT_EQ(1, AvNullLogCountOf("KwShellVisual::VerifyBufferRelease"));
    EXPECT_EQ(0, b.CountPolygons());
    EXPECT_EQ(0, b.CountPolygonCenters());
}

TEST_F(KwShellVisualBuffers, CopyKeepsSmoothNormalsAndCenters)
{
    KwShellVisual a, b;
    const char *text = "SURF\nV 0 0 0 R\nV 1 0 0\nV 0 1 0\nF\nV 0 1 2\nN 0 0 -1\nE\n";
    ASSERT_EQ(KWOK, ReadVisual(a, text));
    ASSERT_EQ(KWOK, b.CopyFrom(a));
    const KwShellVertex *v = b.GetVertex(b.GetNextVertex(nullptr));
    EXPECT_EQ(KWSHELLVISUAL_SMOOTH_VERTEX, v->freeAttribute[0]);
    EXPECT_TRUE(geotest::Near(KwVec3(0, 0, -1), v->Normal(), 1e-12));
    ASSERT_EQ(1, b.CountPolygonCenters());
    // The center is the mean of the corners (0, 0), (1, 0) and (0, 1), which gives 1/3 in x and y.
    EXPECT_TRUE(geotest::Near(KwVec3(1.0 / 3, 1.0 / 3, 0), b.GetPolygonCenters()[0], 1e-12));
    // Copying a visual onto itself must succeed without emptying it first, which would lose the
    // polygon.
    ASSERT_EQ(KWOK, b.CopyFrom(b));
    EXPECT_EQ(1, b.CountPolygons());
}

TEST(KwShellVisual, PrintsTheReadTimeListsOnlyWhileReading)
{
    KwShellVisual visual;
    // With no read begun, all four printed values are zero. BeginReadSrf alone, before any line,
    // already changes them.
    EXPECT_EQ("00000000 00000000 00000000 00000000\n", shelltest::Output([&] { visual.PrintBufferLists(); }));
    visual.BeginReadSrf();
    EXPECT_NE("00000000 00000000 00000000 00000000\n", shelltest::Output([&] { visual.PrintBufferLists(); }));
    visual.EndReadSrf();
}

// ---- view volume and shadow -----------------------------------------------------------

TEST(KwViewVolume, BoxesAreRejectedOnlyBeyondOneLimit)
{
    // A box is rejected only if it lies wholly beyond one and the same limit. In the last case no
    // corner is inside, as four have z = -10 and four z = 200, but no single limit has all eight
    // beyond it, so the box counts as visible.
    struct Case {
        KwVec3 min, max;
        int visible;
    } cases[] = {
        {KwVec3(-1, -1, 5), KwVec3(1, 1, 6), 1},
        {KwVec3(-1, -1, -5), KwVec3(1, 1, 0.5), 0},     // before the near limit
        {KwVec3(-1, -1, 200), KwVec3(1, 1, 300), 0},    // beyond the far limit
        {KwVec3(4, -1, 5), KwVec3(8, 1, 6), 1},         // straddles the right side
        {KwVec3(10, -1, 5), KwVec3(12, 1, 6), 0},       // right of the cone
        {KwVec3(-1, 150, 5), KwVec3(1, 160, 6), 0},     // above the far width
        {KwVec3(-1000, -1000, -10), KwVec3(1000, 1000, 200), 1},  // around the eye
    };
    KwMatrix4x4 identity;
    for (const Case &c : cases) {
        EXPECT_EQ(c.visible, KwIsBoxInViewVolume(c.min, c.max, identity, 1.0, 100.0, 1.0))
            << c.min.x() << " " << c.min.y() << " " << c.min.z();
    }
    KwMatrix4x4 back;
    // The matrix takes the box from z 55..56 to 5..6, within the limits 1 and 100. Moved the other
    // way it would be at 105 and be rejected.
    back.Translate(0, 0, -50);
    EXPECT_EQ(1, KwIsBoxInViewVolume(KwVec3(-1, -1, 55), KwVec3(1, 1, 56), back, 1.0, 100.0, 1.0));
    // An empty set of points counts as not visible, and the null pointer must not be read.
    EXPECT_EQ(0, KwArePointsInViewVolume(0, nullptr, identity, 1.0, 100.0, 1.0));
}

TEST_F(KwShellVisualBuffers, ShadowIsDrawnOnlyWhenItsFlatBoxMayBeSeen)
{
    KwShellVisual visual;
    shelltest::Cube cube;
    shelltest::MakeCube(visual, cube);
    KwMatrix4x4 view;
    visual.DrawShadow(view, KwVec3(0, 5, 10), KwAttitude(0, 0, 0), -1.0, 1.0, 100.0, 1.0);
    ASSERT_EQ(1, AvNullLogCountOf("KwShellVisual::DrawShadowAt"));
    // The logged detail lists the position, the attitude and the ground height.
    EXPECT_STREQ("0 5 10 0 0 0 -1", AvNullLogLastOf("KwShellVisual::DrawShadowAt")->detail);
    // Behind the eye, so this call must add no log entry. The final count of 2 comes from the
    // calls before and after it.
    visual.DrawShadow(view, KwVec3(0, 5, -10), KwAttitude(0, 0, 0), -1.0, 1.0, 100.0, 1.0);
    // Flattened, the cube lies at the ground height whatever its own height.
    visual.DrawShadow(view, KwVec3(0, 500, 10), KwAttitude(0, 0, 0), 0.0, 1.0, 100.0, 1.0);
    EXPECT_EQ(2, AvNullLogCountOf("KwShellVisual::DrawShadowAt"));
}
