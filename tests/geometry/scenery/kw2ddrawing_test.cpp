/*
 * These tests cover reading, writing, owning and splitting the elements of a 2-D drawing. Text
 * goes in from a scratch file, from a package in memory or line by line, and the results are read
 * back by walking the drawing's element list. Printed messages are captured, since their wording
 * and line counts are part of what is checked. With the tessellation switch on, a read also cuts
 * polygons into pieces, which are compared with the source outline by area, corner points and
 * boxes.
 */
#include "geometry/scenery/kw2ddrawing.h"

#include <math.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/kwbox.h"
#include "geometry/kwpolygon.h"
#include "tests/geometry/geotest.h"
#include "tests/geometry/scenery/hostiledrawings.h"
#include "tests/geometry/scenery/scenerytest.h"
#include "tests/support/testfolder.h"
#include "tests/support/testoutput.h"

namespace {

using geotest::Near;

// Walks the list from its first element (asked for with null) until null comes back. Frozen
// elements are not visited, so the result holds just the active ones, in list order.
std::vector<const Kw2DDrawingElement *> Elements(const Kw2DDrawing &d)
{
    std::vector<const Kw2DDrawingElement *> all;
    for (const Kw2DDrawingElement *e = d.FindNextElement(nullptr); e != nullptr; e = d.FindNextElement(e)) {
        all.push_back(e);
    }
    return all;
}

// Lower-case keywords, a point outside any element, an unknown word, and
// an element after "ENDPICT" that a file read never reaches.
const char kMixed[] = "pict2\n"
                      "ver 1 1\n"
                      "plg\n"
                      "dst 250\n"
                      "col 300 -5 128\n"
                      "ver 0 0\n"
                      "ver 10 0\n"
                      "vertex 0 10\n"
                      "frobnicate 1 2\n"
                      "endo\n"
                      "gqs\n"
                      "cl2 1 2 3\n"
                      "ver 0 0\n"
                      "ver 5\n"
                      "endo\n"
                      "endpict\n"
                      "pst\n"
                      "ver 99 99\n"
                      "endo\n";

// Both ways of reading must give this same result. A failed ASSERT leaves only this helper, so the
// calling test still goes on with its next steps.
void CheckMixed(const Kw2DDrawing &d)
{
    std::vector<const Kw2DDrawingElement *> e = Elements(d);
    ASSERT_EQ(2u, e.size());
    EXPECT_EQ(KW2DELEM_PLG, e[0]->kind);
    EXPECT_DOUBLE_EQ(250, e[0]->visibleDistance);
    // The text asks for 300 -5 128; each part is clamped to 0..255, which gives 255, 0 and 128.
    EXPECT_EQ(255, e[0]->color.Red());
    EXPECT_EQ(0, e[0]->color.Green());
    EXPECT_EQ(128, e[0]->color.Blue());
    // Three points: the "ver 1 1" ahead of the element is dropped, "vertex" counts as a point
    // line, and the unknown word is skipped without ending the element.
    ASSERT_EQ(3, e[0]->points.GetN());
    EXPECT_TRUE(Near(KwVec2(0, 10), e[0]->points[2], 0));
    EXPECT_EQ(1, e[0]->convex);
    EXPECT_EQ(KW2DELEM_GQS, e[1]->kind);
    EXPECT_EQ(3, e[1]->color2.Blue());
    ASSERT_EQ(2, e[1]->points.GetN());
    EXPECT_TRUE(Near(KwVec2(5, 0), e[1]->points[1], 0));  // a missing word reads as 0
}

TEST(Pict2Read, FileAndPackageReadAlike)
{
    aerotest::ScratchFolder folder("pict2");
    folder.Write("mixed.pc2", kMixed);
    Kw2DDrawing fromFile;
    ASSERT_EQ(KWOK, fromFile.ReadPict2File(folder.File("mixed.pc2").c_str()));
    CheckMixed(fromFile);

    KwSceneryPackage package;
    scenerytest::FillPackage(package, "MIXED.PC2", kMixed);
    Kw2DDrawing fromPackage;
    ASSERT_EQ(KWOK, fromPackage.ReadPict2Package(package));
    CheckMixed(fromPackage);

    // A file that can't be opened gives an error and leaves the drawing as it was, with the two
    // elements of the earlier read.
    EXPECT_EQ(KWERR, fromFile.ReadPict2File(folder.File("missing.pc2").c_str()));
    EXPECT_EQ(2, fromFile.CountElements());
}

// An element that the text leaves open still gets its convex flag.
TEST(Pict2Read, OpenElementIsFinished)
{
    Kw2DDrawing d;
    // The point (2,2) makes a notch: the edges (-8,2) and (-2,8) have the cross product -64 + 4 =
    // -60, a right turn in an outline that otherwise turns left. So the flag has to be 0.
    for (const char *line : {"PLG", "VER 0 0", "VER 10 0", "VER 2 2", "VER 0 10"}) {
        d.ReadPict2Line(line);
    }
    // There is no ENDO line, so this call has to close the element and work out its flag.
    d.EndReadPict2();
    ASSERT_EQ(1, d.CountElements());
    EXPECT_EQ(0, d.FindNextElement(nullptr)->convex);
}

TEST(Kw2DDrawing, BoxesStartAtTheOriginAndSkipFrozenElements)
{
    Kw2DDrawing d;
    Kw2DDrawingElement *e = d.CreateElement(KW2DELEM_PLL);
    e->points.Append(KwVec2(10, 10));
    e->points.Append(KwVec2(20, 30));
    Kw2DDrawingElement *far = d.CreateElement(KW2DELEM_PST);
    far->points.Append(KwVec2(-50, 100));
    // Were the frozen point (-50,100) counted, the drawing's box would reach from x = -50 up to y
    // = 100.
    ASSERT_EQ(KWOK, d.Freeze(far));
    d.ComputeBoundingBoxes();
    KwVec2 mn, mx;
    d.GetBoundingBox(mn, mx);
    // The drawing's box includes the origin, so its minimum is (0,0) although the lowest point is
    // (10,10). The element's own box has no such start and begins at (10,10).
    EXPECT_TRUE(Near(KwVec2(0, 0), mn, 0));
    EXPECT_TRUE(Near(KwVec2(20, 30), mx, 0));
    EXPECT_TRUE(Near(KwVec2(10, 10), e->boxMin, 0));
    EXPECT_TRUE(Near(KwVec2(20, 30), e->boxMax, 0));
}

TEST(Kw2DDrawing, ElementsBelongToTheirDrawing)
{
    // Fixes the next search key so that the keys below can be predicted. Both drawings draw on one
    // sequence: a1 and a2 take the first two keys and b1 the third.
    scenerytest::SearchKeyScope keys(KWSCENERY_FIRST_SEARCH_KEY);
    Kw2DDrawing a, b;
    Kw2DDrawingElement *a1 = a.CreateElement(KW2DELEM_PLG);
    Kw2DDrawingElement *a2 = a.CreateElement(KW2DELEM_TRI);
    Kw2DDrawingElement *b1 = b.CreateElement(KW2DELEM_PLG);
    EXPECT_EQ(KWSCENERY_FIRST_SEARCH_KEY, a1->GetSearchKey());
    EXPECT_EQ(KWSCENERY_FIRST_SEARCH_KEY + 2, b1->GetSearchKey());

    // An element of another drawing is refused by each of these calls, and the search for its
    // successor gives null.
    EXPECT_EQ(KWERR, a.Freeze(b1));
    EXPECT_EQ(KWERR, a.DeleteElement(b1));
    EXPECT_EQ(nullptr, a.FindNextElement(b1));
    {
        aerotest::CaptureStdout capture;
        EXPECT_EQ(KWFALSE, a.IsFrozen(b1));
        EXPECT_EQ("Kw2DDrawing::IsFrozen()\n  Attempted to access an item that does not belong to this drawing.\n",
                  capture.Take());
    }
    ASSERT_EQ(KWOK, a.Freeze(a1));
    EXPECT_EQ(KWTRUE, a.IsFrozen(a1));
    // Freezing takes a1 out of the active list, so a2 is now first; freezing a1 a second time is
    // an error.
    EXPECT_EQ(a2, a.FindNextElement(nullptr));
    EXPECT_EQ(KWERR, a.Freeze(a1));
    ASSERT_EQ(KWOK, a.Melt(a1));
    EXPECT_EQ(a1, a.FindPrevElement(nullptr));  // melted to the end
    ASSERT_EQ(KWOK, a.Freeze(a2));
    EXPECT_EQ(KWOK, a.DeleteElement(a2));  // frozen elements delete too
    EXPECT_EQ(KWERR, a.DeleteElement(a2));
    EXPECT_EQ(1, a.CountElements());
}

TEST(Pict2Write, CountsLinesAndReadsBack)
{
    Kw2DDrawing d;
    Kw2DDrawingElement *plg = d.CreateElement(KW2DELEM_PLG);
    plg->color.SetClampedBytes(1, 2, 3);
    for (KwVec2 p : {KwVec2(0, 0), KwVec2(1.5, 0), KwVec2(0, 2.25)}) {
        plg->points.Append(p);
    }
    aerotest::ScratchFolder folder("pict2w");
    int lines = 0;
    {
        aerotest::CaptureStdout capture;
        ASSERT_EQ(KWOK, d.SavePict2(lines, folder.File("one.pc2").c_str()));
        // The eight lines are the header, PLG, COL, three VER, ENDO and ENDPICT. No DST line is
        // written for this polygon, whose visible distance was never set.
        EXPECT_EQ("Wrote 8 lines.\n", capture.Take());
    }
    EXPECT_EQ(8, lines);
    EXPECT_EQ("Pict2\nPLG\nCOL 1 2 3\nVER 0.00 0.00\nVER 1.50 0.00\nVER 0.00 2.25\nENDO\nENDPICT\n",
              folder.ReadText("one.pc2"));

    Kw2DDrawingElement *gqs = d.CreateElement(KW2DELEM_GQS);
    gqs->visibleDistance = 120;
    gqs->color2.SetClampedBytes(7, 8, 9);
    gqs->points.Append(KwVec2(4, 4));
    // A kind without a keyword: saving reports it and writes nothing for it, yet still succeeds.
    // The 14 lines are the earlier 8 plus 6 for the GQS element: its keyword, distance, two
    // colours, one point and ENDO.
    d.CreateElement(42);
    {
        aerotest::CaptureStdout capture;
        ASSERT_EQ(KWOK, d.SavePict2(lines, folder.File("two.pc2").c_str()));
        EXPECT_EQ("Unknown type object is included.\nWrote 14 lines.\n", capture.Take());
    }
    Kw2DDrawing back;
    ASSERT_EQ(KWOK, back.ReadPict2File(folder.File("two.pc2").c_str()));
    std::vector<const Kw2DDrawingElement *> e = Elements(back);
    ASSERT_EQ(2u, e.size());
    EXPECT_EQ(KW2DELEM_GQS, e[1]->kind);
    EXPECT_DOUBLE_EQ(120, e[1]->visibleDistance);
    EXPECT_EQ(8, e[1]->color2.Green());
    EXPECT_EQ(2, e[0]->color.Green());
}

// Half the sum of the cross products of neighbouring points, the last paired with the first. The
// result is positive for anticlockwise outlines and negative for clockwise ones, so callers take
// the absolute value. An empty outline gives 0.
double Area(const KwArray<KwVec2, 1> &p)
{
    double a = 0;
    for (int i = 0; i < p.GetN(); ++i) {
        const KwVec2 &u = p[i];
        const KwVec2 &v = p[(i + 1) % p.GetN()];
        a += u.x() * v.y() - v.x() * u.y();
    }
    return a / 2;
}

// With the tessellation switch on, a non-convex polygon is replaced by the
// slicer's pieces, which come first; the split element stays last with its
// own key. Other elements are left as they are.
TEST(Pict2Read, TessellationSplitsPolygons)
{
    scenerytest::TessellationScope on(1);
    // The polygon has one inward corner at (5,3). Its cross products are 0, 100, -20, 50, 20 and
    // 0, which sum to 150 and give an area of 75. The QDR after it must come through uncut.
    const char *text = "PLG\nCOL 10 20 30\nDST 80\n"
                       "VER 0 0\nVER 10 0\nVER 10 10\nVER 5 3\nVER 0 10\nVER -2 5\nENDO\n"
                       "QDR\nVER 0 0\nVER 1 0\nVER 1 1\nVER 0 1\nENDO\n";
    KwSceneryPackage package;
    scenerytest::FillPackage(package, "ARROW.PC2", text);
    Kw2DDrawing d;
    {
        aerotest::CaptureStdout capture;
        ASSERT_EQ(KWOK, d.ReadPict2Package(package));
        EXPECT_EQ("SUBDIVIDED FROM NP=6 TO...\n", capture.Take());
    }
    std::vector<const Kw2DDrawingElement *> e = Elements(d);
    ASSERT_GE(e.size(), 3u);
    // The list holds the new pieces, then the element that was split, then the QDR, so the split
    // one is second from the end.
    const Kw2DDrawingElement *split = e[e.size() - 2];
    EXPECT_EQ(KW2DELEM_QDR, e.back()->kind);
    double area = 0;
    // The bound leaves out the last element, the QDR, which is no piece of the polygon.
    for (size_t i = 0; i + 1 < e.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(KW2DELEM_PLG, e[i]->kind);
        EXPECT_EQ(20, e[i]->color.Green());
        EXPECT_DOUBLE_EQ(80, e[i]->visibleDistance);
        EXPECT_EQ(1, e[i]->convex);
        EXPECT_EQ(KWTRUE, KwCheckConvexByTurn2(e[i]->points.GetN(), e[i]->points.GetArray()));
        // Starting from reversed extremes lets the first point set both corners of the box.
        KwVec2 mn(1e9, 1e9), mx(-1e9, -1e9);
        for (int k = 0; k < e[i]->points.GetN(); ++k) {
            KwBoxExtend(mn, mx, e[i]->points[k]);
        }
        EXPECT_TRUE(Near(mn, e[i]->boxMin, 0));
        EXPECT_TRUE(Near(mx, e[i]->boxMax, 0));
        EXPECT_GT(e[i]->points.GetN(), 2);
        area += fabs(Area(e[i]->points));
        if (e[i] != split) {
            // New pieces are created after the split element and so get higher keys, while that
            // element keeps its own.
            EXPECT_GT(e[i]->GetSearchKey(), split->GetSearchKey());
        }
    }
    // Pieces that overlapped or left a hole would move the sum away from 75.
    EXPECT_NEAR(75.0, area, 1e-9);
}

// The hostile drawings, subdivided as the saver's device has them read:
// every piece is made of the polygon's own points and lies in its boxes; an
// outline that crosses nowhere is cut into triangles that cover it exactly
// (slicer and ear clipping alike), one that crosses itself into what could
// be cut. bench_drawingbounds measures their cost at 64 KB; the test takes
// them at 8 KB.
TEST(Pict2Read, HostileOutlinesAreSubdividedWithinTheirOwnPoints)
{
    scenerytest::TessellationScope on(1);
    std::vector<hostiledrawings::Drawing> drawings = hostiledrawings::SmallDrawings();
    // The same shapes at 8 KB instead of the default 64 KB keep the test short.
    for (const hostiledrawings::Drawing &d : hostiledrawings::LargeDrawings(8192)) {
        drawings.push_back(d);
    }
    for (const hostiledrawings::Drawing &d : drawings) {
        SCOPED_TRACE(d.name);
        KwSceneryPackage package;
        scenerytest::FillPackage(package, "HOSTILE.PC2", hostiledrawings::Text(d));
        Kw2DDrawing drawing;
        {
            // Holds back the message about each subdivided polygon.
            aerotest::CaptureStdout quiet;
            ASSERT_EQ(KWOK, drawing.ReadPict2Package(package));
        }
        // Points are looked up as exact doubles. This works because the shapes use coordinates
        // with so few digits that "%g" writes them in full, and they read back unchanged.
        std::set<std::pair<double, double>> own;
        double area = 0.0;
        int corners = 0;
        for (const std::vector<hostiledrawings::Point> &polygon : d.polygons) {
            KwArray<KwVec2, 1> outline;
            for (const hostiledrawings::Point &q : polygon) {
                own.insert({q.x, q.y});
                outline.Append(KwVec2(q.x, q.y));
            }
            // The absolute value is taken for each polygon, so that outlines running in opposite
            // directions don't cancel out.
            area += fabs(Area(outline));
            corners += (int)polygon.size();
        }
        double pieces = 0.0;
        int count = 0;
        for (const Kw2DDrawingElement *e : Elements(drawing)) {
            ASSERT_EQ(KW2DELEM_PLG, e->kind);
            ASSERT_GE(e->points.GetN(), 3);
            for (int i = 0; i < e->points.GetN(); ++i) {
                // A cut may only join existing corners; a point computed at a crossing of two
                // edges would not be in the set.
                ASSERT_EQ(1u, own.count({e->points[i].x(), e->points[i].y()}));
                ASSERT_EQ(KWTRUE, KwIsInsideBox2(e->points[i], e->boxMin, e->boxMax));
            }
            pieces += fabs(Area(e->points));
            ++count;
        }
        if (d.simple) {
            // Cutting a simple outline of n corners into triangles gives n - 2 of them, so 203
            // points give 201. Over several polygons, two are taken off for each.
            EXPECT_EQ(corners - 2 * (int)d.polygons.size(), count);
            // The tolerance scales with the area, because a point at x = 99999 makes some outlines
            // very large.
            EXPECT_NEAR(area, pieces, 1e-9 * area);
        }
    }
}

}  // namespace
