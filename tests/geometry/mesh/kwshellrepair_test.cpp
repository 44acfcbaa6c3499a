/*
 * Checks the two repairs that make a shell's polygon loops face one way, one led by the stored
 * normals and one that assumes a closed shell. Most tests start from a box with randomly reversed
 * loops that remembers which ones it turned. They run a repair, then compare the polygons it lists
 * with that record and check edges, normals or volume of the result. The polygons' marks are read
 * before and after, since a repair must leave them as they were. A search table has to be attached
 * before either repair is called.
 */
#include <math.h>

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshellsearch.h"
#include "tests/geometry/geotest.h"
#include "tests/geometry/mesh/meshopstest.h"
#include "tests/geometry/mesh/shelltest.h"

namespace {

using shelltest::Output;

// A subdivided box around the origin with some loops reversed; the stored
// normals stay outward unless zeroed.
struct Scrambled {
    KwShell shell;
    KwShellSearchTable table;
    // The polygons whose loops were turned, and so the exact list that a repair should report.
    std::set<KwShellPlgHandle> reversed;

    // The random numbers are drawn in the same order whatever keepNormals is, so for the same mesh
    // a seed turns the same polygons with and without normals.
    Scrambled(uint64_t seed, bool keepNormals, bool dented = false)
    {
        meshops::MakeGridBox(shell, KwVec3(-1, -1, -1), KwVec3(1, 1, 1), 3, dented);
        if (dented) {
            Dent();
        }
        geotest::Random random(seed);
        for (KwShellPlgHandle p = shell.GetNextPolygon(nullptr); p != nullptr; p = shell.GetNextPolygon(p)) {
            KwVec3 nom;
            // Read before the loop may be turned and stored again afterwards, so the stored normal
            // does not follow the inversion.
            shell.PolygonNormal(nom, p);
            // Turns about one polygon in three, which leaves both kinds mixed across the mesh.
            if (random.Next() % 3 == 0) {
                shell.InvertPolygon(p);
                reversed.insert(p);
            }
            shell.SetPolygonNormal(p, keepNormals ? nom : KwVecOrigin());
            // A mark from 0 to 999 in an attribute slot, so that a repair which overwrites the
            // slot without restoring it is noticed.
            shell.GetPolygon(p)->freeAttribute[4] = (int)(random.Next() % 1000);
        }
        shell.AttachSearchTable(&table);
    }
    // Pushes the vertices inside each face halfway to the centre: a closed
    // mesh that is not convex.
    void Dent()
    {
        for (KwShellVtxHandle v = shell.GetNextVertex(nullptr); v != nullptr; v = shell.GetNextVertex(v)) {
            KwVec3 p;
            shell.VertexPosition(p, v);
            int onFace = 0;
            for (int i = 0; i < 3; ++i) {
                // Counts the coordinates at -1 or 1: one inside a face, two on an edge of the box,
                // three at a corner. A vertex at (1, 0.3, -0.3) counts one and moves to (0.5,
                // 0.15, -0.15); one at (1, 1, 0.3) counts two and stays, so the box keeps its
                // frame.
                onFace += fabs(fabs(p[i]) - 1.0) < 1e-9;
            }
            if (onFace == 1) {
                shell.MoveVertex(v, p * 0.5);
            }
        }
    }
    // The marks come in the shell's polygon order, so equal vectors before and after a repair also
    // need that order unchanged.
    std::vector<int> Marks() const
    {
        std::vector<int> marks;
        for (KwShellPlgHandle p = shell.GetNextPolygon(nullptr); p != nullptr; p = shell.GetNextPolygon(p)) {
            marks.push_back(shell.GetPolygon(p)->freeAttribute[4]);
        }
        return marks;
    }
};

// Every loop consistent with its neighbours, its stored normal and the
// outward side of a convex solid around the origin.
void ExpectOutward(const KwShell &shell)
{
    // Finds neighbours that disagree, but would accept a mesh turned inward as a whole; the test
    // against the centre below rules that out.
    meshops::EdgeCheck edges = meshops::CheckEdges(shell);
    EXPECT_EQ(0, edges.unmatched);
    for (KwShellPlgHandle p = shell.GetNextPolygon(nullptr); p != nullptr; p = shell.GetNextPolygon(p)) {
        std::vector<KwVec3> pos = meshops::Positions(shell, p);
        KwVec3 loop = meshops::LoopNormal(pos);
        KwVec3 centre(0, 0, 0), stored;
        for (const KwVec3 &q : pos) {
            // Averages the corners. With the origin inside a convex solid, this vector points out
            // through the face, so a positive product with the loop's normal means that the loop
            // faces outward.
            centre += q / (double)pos.size();
        }
        shell.PolygonNormal(stored, p);
        EXPECT_GT(KwDot3(loop, centre), 0.0) << "loop faces inward";
        EXPECT_GT(KwDot3(stored, loop), 0.0) << "stored normal disagrees with the loop";
    }
}

TEST(KwShellRepair, StoredNormalsDecideScrambledLoops)
{
    for (uint64_t seed : {1u, 2u, 3u}) {
        Scrambled box(seed, true);
        std::vector<int> marks = box.Marks();
        KwArray<KwShellPlgHandle> flipped;
        int ok = KWERR;
        Output([&] { ok = box.shell.RepairPolygonOrientationBasedOnNormal(flipped); });
        EXPECT_EQ(KWOK, ok);
        ExpectOutward(box.shell);
        std::set<KwShellPlgHandle> listed(flipped.GetArray(), flipped.GetArray() + flipped.GetN());
        // The set drops repeats, so equal sizes mean that no polygon was listed twice.
        EXPECT_EQ((size_t)flipped.GetN(), listed.size()) << "a polygon listed twice";
        // Equality in both directions: every turned loop was put back, and no correct one was
        // touched.
        EXPECT_EQ(box.reversed, listed);
        EXPECT_EQ(marks, box.Marks());
    }
}

// Without stored normals the first polygon's loop decides: the result is
// consistent, all outward or all inward.
TEST(KwShellRepair, WithoutNormalsTheLoopsAgreeWithEachOther)
{
    Scrambled box(7, false);
    KwArray<KwShellPlgHandle> flipped;
    int ok = KWERR;
    Output([&] { ok = box.shell.RepairPolygonOrientationBasedOnNormal(flipped); });
    EXPECT_EQ(KWOK, ok);
    EXPECT_EQ(0, meshops::CheckEdges(box.shell).unmatched);
    KwShellPlgHandle first = box.shell.GetNextPolygon(nullptr);
    // If the first polygon was itself turned, the others have followed it and the whole mesh faces
    // inward. Turning every loop brings that case to the outward one, so a single check serves
    // both.
    if (box.reversed.count(first) != 0) {
        for (KwShellPlgHandle p = first; p != nullptr; p = box.shell.GetNextPolygon(p)) {
            box.shell.InvertPolygon(p);
        }
    }
    ExpectOutward(box.shell);
}

TEST(KwShellRepair, AgreeingNormalsReverseNothingAndSpreadRecomputes)
{
    KwShell shell;
    shelltest::Cube cube;
    shelltest::MakeCube(shell, cube, 2.0, KwVec3(-1, -1, -1));
    for (KwShellPlgHandle p : cube.f) {
        KwVec3 nom;
        shell.PolygonNormal(nom, p);
        // The direction stays right and only the length changes, so there is nothing to reverse,
        // while a length of 1 afterwards shows that the normal was computed anew.
        shell.SetPolygonNormal(p, nom * 3.0);  // not unit: tells recomputed normals apart
    }
    KwShellSearchTable table;
    shell.AttachSearchTable(&table);
    KwArray<KwShellPlgHandle> flipped;
    Output([&] { EXPECT_EQ(KWOK, shell.RepairPolygonOrientationBasedOnNormal(flipped)); });
    EXPECT_EQ(0, flipped.GetN());
    ExpectOutward(shell);
    // The first face is the seed; the spreading returns to it too.
    for (int k = 0; k < 6; ++k) {
        KwVec3 nom;
        shell.PolygonNormal(nom, cube.f[k]);
        EXPECT_NEAR(1.0, nom.Length(), 1e-12) << "face " << k;
    }
}

TEST(KwShellRepair, NeedsSearchTable)
{
    const struct {
        // This pointer type takes no arguments, which selects the overloads without a list of
        // flipped polygons.
        KWRESULT (KwShell::*repair)();
        const char *heading;
    } cases[] = {
        {&KwShell::RepairPolygonOrientationBasedOnNormal, "KwShell::RepairPolygonOrientationBasedOnNormal()\n"},
        {&KwShell::RepairFlipDirectionAssumingClosedShell,
         "KwShell::RepairPolygonOrientationAssumingClosedShell()\n"},
    };
    for (const auto &c : cases) {
        KwShell shell;
        shelltest::Cube cube;
        shelltest::MakeCube(shell, cube);
        // Starts as success, so the error expected below can come only from the call.
        int ok = KWOK;
        std::string text = Output([&] { ok = (shell.*c.repair)(); });
        EXPECT_EQ(KWERR, ok);
        EXPECT_EQ(std::string(c.heading) +
                      "  Search Table is required for this operation.\n"
                      "  Use AttachSearchTable(KwShellSearchTable *search);\n"
                      "  to attach a search table.\n",
                  text);
    }
}

// Rays decide: scrambled loops and wrong or missing normals come back
// outward, also on a mesh that is not convex; exactly the reversed loops
// are listed.
TEST(KwShellRepair, ClosedShellComesBackOutward)
{
    for (bool dented : {false, true}) {
        for (uint64_t seed : {11u, 12u}) {
            // The normals are zeroed here, so they give the repair no hint of the outward side.
            Scrambled box(seed, false, dented);
            std::vector<int> marks = box.Marks();
            KwArray<KwShellPlgHandle> flipped;
            int ok = KWERR;
            Output([&] { ok = box.shell.RepairFlipDirectionAssumingClosedShell(flipped); });
            EXPECT_EQ(KWOK, ok) << "dented " << dented << " seed " << seed;
            EXPECT_EQ(0, meshops::CheckEdges(box.shell).unmatched);
            // A consistent mesh facing inward would pass the edge check with a negative volume.
            // ExpectOutward cannot be used here, since it holds only for convex solids.
            EXPECT_GT(meshops::Volume(box.shell), 0.0);
            std::set<KwShellPlgHandle> listed(flipped.GetArray(), flipped.GetArray() + flipped.GetN());
            EXPECT_EQ((size_t)flipped.GetN(), listed.size()) << "a polygon listed twice";
            EXPECT_EQ(box.reversed, listed);
            EXPECT_EQ(marks, box.Marks());
            for (KwShellPlgHandle p = box.shell.GetNextPolygon(nullptr); p != nullptr;
                 p = box.shell.GetNextPolygon(p)) {
                KwVec3 stored;
                box.shell.PolygonNormal(stored, p);
                EXPECT_GT(KwDot3(stored, meshops::LoopNormal(meshops::Positions(box.shell, p))), 0.0);
            }
        }
    }
}

TEST(KwShellRepair, CubeWithOneFaceReversed)
{
    // Each face takes its turn as the reversed one, so the result cannot hang on which polygon the
    // repair starts from.
    for (int reversed = 0; reversed < 6; ++reversed) {
        KwShell shell;
        shelltest::Cube cube;
        shelltest::MakeCube(shell, cube);
        shell.InvertPolygon(cube.f[reversed]);
        KwShellSearchTable table;
        shell.AttachSearchTable(&table);
        KwArray<KwShellPlgHandle> flipped;
        Output([&] { EXPECT_EQ(KWOK, shell.RepairFlipDirectionAssumingClosedShell(flipped)); });
        // Has to stop the test on failure, because the next line reads the first element.
        ASSERT_EQ(1, flipped.GetN()) << "face " << reversed;
        EXPECT_EQ(cube.f[reversed], flipped[0]);
        EXPECT_EQ(0, meshops::CheckEdges(shell).unmatched);
        // The sign matters as well as the size: turning the five good faces to match the bad one
        // would also leave the edges consistent, but give -1.
        EXPECT_NEAR(1.0, meshops::Volume(shell), 1e-12);
    }
}

TEST(KwShellRepair, OverlappingFacesAreLeftOut)
{
    KwShell shell;
    shelltest::Cube cube;
    shelltest::MakeCube(shell, cube);
    // Runs 2, 0, 4, 6, the same cycle as face 0's 0, 4, 6, 2 from another start. Each edge of that
    // face now belongs to three polygons: the face, its twin and a neighbour.
    KwShellVtxHandle twin[4] = {cube.v[2], cube.v[0], cube.v[4], cube.v[6]};  // face 0 rotated
    KwShellPlgHandle dup = shell.AddPolygon(4, twin);
    // Gives the twin a normal that is not zero, so the zero found later must come from the repair.
    shell.SetPolygonNormal(dup, KwVec3(-1, 0, 0));
    KwShellSearchTable table;
    shell.AttachSearchTable(&table);
    KwArray<KwShellPlgHandle> flipped;
    Output([&] { EXPECT_EQ(KWOK, shell.RepairFlipDirectionAssumingClosedShell(flipped)); });
    EXPECT_EQ(0, flipped.GetN());
    for (KwShellPlgHandle p : {cube.f[0], dup}) {
        KwVec3 nom;
        shell.PolygonNormal(nom, p);
        // A zero normal is how the repair leaves both overlapping polygons, with neither preferred
        // to the other.
        EXPECT_EQ(KwVecOrigin(), nom);
    }
    // Both loops keep their direction and even their starting vertex.
    EXPECT_EQ(std::vector<int>({0, 4, 6, 2}), shelltest::LoopIds(shell, cube.f[0]));
    EXPECT_EQ(std::vector<int>({2, 0, 4, 6}), shelltest::LoopIds(shell, dup));
}

// A polygon that is neither a seed (no normal: its corners are collinear)
// nor reached over a shared edge stays uncovered.
TEST(KwShellRepair, UncoveredPolygonIsReported)
{
    Scrambled box(5, false);
    KwVec3 line[3] = {KwVec3(5, 0, 0), KwVec3(6, 0, 0), KwVec3(7, 0, 0)};
    box.shell.AddPolygonVertex(3, line);
    // The new polygon is the last by number; it gets a known mark, so the comparison below covers
    // the uncovered polygon too.
    box.shell.GetPolygon(box.shell.GetPolygonById(box.shell.CountPolygons() - 1))->freeAttribute[4] = 9;
    std::vector<int> marks = box.Marks();
    int ok = KWOK;
    std::string text = Output([&] { ok = box.shell.RepairFlipDirectionAssumingClosedShell(); });
    EXPECT_EQ(KWERR, ok);
    EXPECT_NE(std::string::npos, text.find("KwShell::RepairFlipDirectionAssumingClosedShell()\n"
                                           "  One or more polygon could not be covered.\n"
                                           "  Maybe because:\n"
                                           "    (1)Shell is not closed.\n"
                                           "    (2)Distorted polygon(s) exist\n"));
    // The marks must be put back on the failing path as well.
    EXPECT_EQ(marks, box.Marks());
    // The stray triangle shares no edge, so its three sides stay unmatched. Taking them off must
    // leave zero, which shows that the box was made consistent although the call reports an error.
    EXPECT_EQ(0, meshops::CheckEdges(box.shell).unmatched - 3) << "only the stray triangle's edges";
}

}  // namespace
