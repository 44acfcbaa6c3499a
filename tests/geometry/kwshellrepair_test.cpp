/*
 * Reverses some loops of a closed shell at random and checks that
 * RepairPolygonOrientationBasedOnNormal makes them agree again, guided by the stored normals or,
 * where those are zero, by the first polygon's loop. Scrambled builds such a shell and remembers
 * which handles it reversed, which is the list the repair should report. ExpectOutward judges the
 * result by geometry measured from the origin, so a shell passed to it must be convex and contain
 * the origin. A search table has to be attached before the repair runs.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/kwshell.h"
#include "geometry/kwshellsearch.h"
#include "tests/geometry/geotest.h"
#include "tests/geometry/meshopstest.h"
#include "tests/geometry/shelltest.h"

namespace {

using shelltest::Output;

// A subdivided box around the origin with some loops reversed; the stored
// normals stay outward unless zeroed.
struct Scrambled {
    KwShell shell;
    KwShellSearchTable table;
    std::set<KwShellPlgHandle> reversed;

    Scrambled(uint64_t seed, bool keepNormals)
    {
        meshops::MakeGridBox(shell, KwVec3(-1, -1, -1), KwVec3(1, 1, 1), 3);
        geotest::Random random(seed);
        for (KwShellPlgHandle p = shell.GetNextPolygon(nullptr); p != nullptr; p = shell.GetNextPolygon(p)) {
            // The normal is read before the loop may be inverted and written back afterwards, so
            // the stored normal points outward even for a reversed loop. That disagreement is what
            // the repair has to detect.
            KwVec3 nom;
            shell.PolygonNormal(nom, p);
            if (random.Next() % 3 == 0) {
                shell.InvertPolygon(p);
                reversed.insert(p);
            }
            shell.SetPolygonNormal(p, keepNormals ? nom : KwVecOrigin());
            // An arbitrary mark from 0 to 999, compared before and after the repair to show that
            // reversing a loop leaves the polygon's attributes alone.
            shell.GetPolygon(p)->freeAttribute[4] = (int)(random.Next() % 1000);
        }
        shell.AttachSearchTable(&table);
    }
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
    meshops::EdgeCheck edges = meshops::CheckEdges(shell);
    EXPECT_EQ(0, edges.unmatched);
    for (KwShellPlgHandle p = shell.GetNextPolygon(nullptr); p != nullptr; p = shell.GetNextPolygon(p)) {
        std::vector<KwVec3> pos = meshops::Positions(shell, p);
        KwVec3 loop = meshops::LoopNormal(pos);
        // The mean of the corners serves as the outward direction. For the face at x = 1 it has a
        // positive x, so a loop normal of +x gives a positive dot product and a reversed loop a
        // negative one.
        KwVec3 centre(0, 0, 0), stored;
        for (const KwVec3 &q : pos) {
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
        // The set drops duplicates, so a handle reported twice makes it smaller than the array.
        std::set<KwShellPlgHandle> listed(flipped.GetArray(), flipped.GetArray() + flipped.GetN());
        EXPECT_EQ((size_t)flipped.GetN(), listed.size()) << "a polygon listed twice";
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
    // The first polygon keeps its loop, so if the constructor had reversed it, the whole shell now
    // faces inward. Inverting all polygons brings it outward for ExpectOutward, which also
    // requires that the repair has replaced the zeroed normals.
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
        // A face the repair passed over would still have its normal of length 3.
        KwVec3 nom;
        shell.PolygonNormal(nom, cube.f[k]);
        EXPECT_NEAR(1.0, nom.Length(), 1e-12) << "face " << k;
    }
}

TEST(KwShellRepair, NeedsSearchTable)
{
    KwShell shell;
    shelltest::Cube cube;
    shelltest::MakeCube(shell, cube);
    // Starts as the opposite of the expected result, so the check cannot pass without the
    // assignment inside the lambda.
    int ok = KWOK;
    std::string text = Output([&] { ok = shell.RepairPolygonOrientationBasedOnNormal(); });
    EXPECT_EQ(KWERR, ok);
    EXPECT_EQ(
        "KwShell::RepairPolygonOrientationBasedOnNormal()\n"
        "  Search Table is required for this operation.\n"
        "  Use AttachSearchTable(KwShellSearchTable *search);\n"
        "  to attach a search table.\n",
        text);
}

}  // namespace
