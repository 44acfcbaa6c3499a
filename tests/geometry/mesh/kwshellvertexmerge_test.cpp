#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/mesh/kwshell.h"
#include "tests/geometry/geotest.h"
#include "tests/geometry/mesh/shelltest.h"

namespace {

using shelltest::Output;

// The merging operations under test, each with its tolerance fixed.
struct Merger {
    const char *name;
    KWRESULT (*merge)(KwShell &shell, int &nDeleted);
};

KWRESULT ByTree(KwShell &shell, int &nDeleted)
{
    return shell.MergeCoincidentVertices(nDeleted, KwTolerance);
}

KWRESULT ByLattice(KwShell &shell, int &nDeleted)
{
    return shell.MergeCoincidentVerticesByLattice(nDeleted, 8, 8, 8);
}

const Merger kMergers[] = {{"tree", ByTree}, {"lattice", ByLattice}};

TEST(KwShellVertexMerge, TwoTrianglesWithDuplicatedEdge)
{
    for (const Merger &m : kMergers) {
        KwShell shell;
        KwVec3 t1[3] = {KwVec3(0, 0, 0), KwVec3(1, 0, 0), KwVec3(0, 1, 0)};
        KwVec3 t2[3] = {KwVec3(1, 0, 0), KwVec3(1, 1, 0), KwVec3(0, 1, 0)};
        KwShellPlgHandle p1 = shell.AddPolygonVertex(3, t1);
        KwShellPlgHandle p2 = shell.AddPolygonVertex(3, t2);
        KwShellVtxHandle first[3];
        for (int i = 0; i < 3; ++i) {
            first[i] = shell.PolygonVertices(p1)[i];
        }
        int nDeleted = -1;
        Output([&] { EXPECT_EQ(KWOK, m.merge(shell, nDeleted)); });
        EXPECT_EQ(2, nDeleted) << m.name;
        EXPECT_EQ(4, shell.CountVertices()) << m.name;
        // The earlier vertex of each pair survives.
        EXPECT_EQ(first[1], shell.PolygonVertices(p2)[0]) << m.name;
        EXPECT_EQ(first[2], shell.PolygonVertices(p2)[2]) << m.name;
        EXPECT_EQ(first[1], shell.PolygonVertices(p1)[1]) << m.name;
    }
}

// Clusters of vertices far closer than the tolerance, the clusters far
// apart; triangles over random vertices. Every loop must end up on the
// first-made vertex of each of its corners' clusters, found here by
// comparing every pair.
TEST(KwShellVertexMerge, AgreesWithBruteForce)
{
    for (const Merger &m : kMergers) {
        geotest::Random random(42);
        KwShell shell;
        std::vector<KwShellVtxHandle> made;
        for (int c = 0; c < 150; ++c) {
            KwVec3 centre(c % 6, (c / 6) % 5, c / 30);
            centre += random.Vec3(-0.2, 0.2);
            int copies = 1 + (int)(random.Next() % 4);
            for (int k = 0; k < copies; ++k) {
                made.push_back(shell.AddVertex(centre + random.Vec3(-1e-7, 1e-7)));
            }
        }
        std::map<KwShellVtxHandle, KwShellVtxHandle> survivor;
        for (size_t i = 0; i < made.size(); ++i) {
            KwVec3 pi, pj;
            shell.VertexPosition(pi, made[i]);
            size_t j = 0;
            while (shell.VertexPosition(pj, made[j]) == KWOK && (pi - pj).Length() >= KwTolerance) {
                ++j;
            }
            survivor[made[i]] = made[j];
        }
        std::vector<std::vector<KwShellVtxHandle>> expected;
        for (int t = 0; t < 200; ++t) {
            KwShellVtxHandle loop[3];
            for (KwShellVtxHandle &v : loop) {
                v = made[random.Next() % made.size()];
            }
            shell.AddPolygon(3, loop);
            expected.push_back({survivor[loop[0]], survivor[loop[1]], survivor[loop[2]]});
        }
        int nSurvivors = 0;
        for (const auto &s : survivor) {
            nSurvivors += s.first == s.second;
        }

        int nDeleted = -1;
        Output([&] { EXPECT_EQ(KWOK, m.merge(shell, nDeleted)); });
        EXPECT_EQ((int)made.size() - nSurvivors, nDeleted) << m.name;
        EXPECT_EQ(nSurvivors, shell.CountVertices()) << m.name;
        int t = 0;
        for (KwShellPlgHandle p = shell.GetNextPolygon(nullptr); p != nullptr; p = shell.GetNextPolygon(p), ++t) {
            std::vector<KwShellVtxHandle> loop(shell.PolygonVertices(p), shell.PolygonVertices(p) + 3);
            EXPECT_EQ(expected[t], loop) << m.name << " triangle " << t;
        }
    }
}

// Every vertex at one point: the lattice has no extent to divide, and says
// so instead of reporting a merge it did not make.
TEST(KwShellVertexMerge, LatticeNeedsExtent)
{
    KwShell shell;
    KwVec3 p[3] = {KwVec3(1, 2, 3), KwVec3(1, 2, 3), KwVec3(1, 2, 3)};
    shell.AddPolygonVertex(3, p);
    int nDeleted = -1;
    int ok = KWOK;
    Output([&] { ok = shell.MergeCoincidentVerticesByLattice(nDeleted, 4, 4, 4); });
    EXPECT_EQ(KWERR, ok);
    EXPECT_EQ(0, nDeleted);
    EXPECT_EQ(3, shell.CountVertices());
}

}  // namespace
