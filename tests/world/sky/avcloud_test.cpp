/*
 * Checks flat clouds, solid clouds and the dome mesh for repeatable generation, sound geometry and
 * a text form that reads back. The usual path is to seed the generator, make a set, save it to a
 * scratch folder, load it into a second set and compare the two. Damaged sections are written by
 * hand instead, and a captured log shows which error was reported and at which line. The fixture
 * keeps the shared generator state around each test, and its loader skips the header line, because
 * the sections themselves are read from just after it. Mesh results are checked by independent
 * means, such as pairing edges and counting ray crossings.
 */
#include "world/sky/avcloud.h"

#include <math.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/avrandom.h"
#include "geometry/mesh/kwshell.h"
#include "tests/support/testfolder.h"
#include "tests/support/testlogsink.h"
#include "world/sky/avclouddome.h"
#include "world/sky/avsolidcloud.h"

namespace {

// Seeds the engine generator and puts its state back afterwards.
class CloudTest : public testing::Test
{
protected:
    CloudTest() : saved(AvRandState()), folder("clouds")
    {
    }
    ~CloudTest() override
    {
        AvSrand(saved);
    }
    // The caller owns the returned file and closes it. A failed open is recorded as a test failure
    // but still returns null, so callers that go on must check for it.
    FILE *Open(const char *name, const char *mode)
    {
        FILE *fp = fopen(folder.File(name).c_str(), mode);
        EXPECT_NE(nullptr, fp);
        return fp;
    }
    // Reads the file from just after its first line.
    template <class Set>
    int LoadAfterFirstLine(Set &set, const char *name)
    {
        FILE *fp = Open(name, "r");
        // The header must fit in 63 characters with its newline, or the rest of it would be read
        // as part of the section.
        char head[64];
        if (fp == nullptr || fgets(head, sizeof head, fp) == nullptr) {
            return -1;
        }
        int line = 1;
        int r = set.LoadSection(fp, name, line);
        fclose(fp);
        return r;
    }
    unsigned saved;
    aerotest::ScratchFolder folder;
};

TEST_F(CloudTest, WalkClosesTheRing)
{
    // A walk ending at -37 closes to -37 - (-37 * 15) / 16 = -3.
    for (unsigned seed = 0; seed < 2000; ++seed) {
        AvSrand(seed);
        int w[16];
        AvCloudWalk(16, w);
        // Seeding again replays the same draws, so the sum of the 16 steps, each from -10 to 9,
        // can be formed here without the closing correction. This holds only while the walk draws
        // one number a step and no others.
        AvSrand(seed);
        int s = 0;
        for (int j = 0; j < 16; ++j) {
            s += AvRand() % 20 - 10;
        }
        // The division cuts toward zero: -37 * 15 = -555, and -555 / 16 gives -34, so the walk
        // ends at -37 + 34 = -3. Rounding down would give -35 and end at -2.
        EXPECT_EQ(s - (s * 15) / 16, w[15]);
        if (s == -37) {
            EXPECT_EQ(-3, w[15]);
        }
    }
}

TEST_F(CloudTest, FlatCloudsAreTheSameUnderOneSeedAndWithinTheirBounds)
{
    AvClouds a, b;
    AvSrand(77);
    ASSERT_EQ(1, a.Make(16, KwVec3(1000, 0, -500), 20000, 1000, 4000));
    AvSrand(77);
    ASSERT_EQ(1, b.Make(16, KwVec3(1000, 0, -500), 20000, 1000, 4000));
    EXPECT_EQ(1, a.IsReady());
    for (int i = 0; i < 16; ++i) {
        const AvCloud &c = a.GetCloud(i);
        ASSERT_EQ(16, c.outline.GetN());
        // The height comes from the last argument of Make, not from the y of the given centre,
        // which is 0.
        EXPECT_EQ(4000.0, c.centre.y());
        EXPECT_GE(c.centre.x(), 1000 - 20000.0);
        // The upper bound is a little inside the range: 1000 + 19600 = 20600, while the lower one
        // reaches the full -19000.
        EXPECT_LE(c.centre.x(), 1000 + 0.98 * 20000.0);
        for (int k = 0; k < 16; ++k) {
            // Equality is exact, because the same seed and arguments must lead through the same
            // arithmetic. An extra or reordered draw in Make would still pass here but change the
            // clouds that a given seed produces.
            EXPECT_EQ(c.outline[k], b.GetCloud(i).outline[k]);
            double r = (c.outline[k] - c.centre).Length();
            EXPECT_LE(r, 1.59 * 1000 * 2.0);
        }
    }
}

TEST_F(CloudTest, CloudConfigSectionReadsBackEqual)
{
    AvClouds a;
    AvSrand(5);
    a.Make(3, KwVec3(0, 0, 0), 5000, 800, 3000);
    FILE *fp = Open("c.txt", "w");
    ASSERT_EQ(1, a.SaveSection(fp));
    fclose(fp);
    AvClouds b;
    ASSERT_EQ(1, LoadAfterFirstLine(b, "c.txt"));
    EXPECT_EQ(1, b.IsReady());
    ASSERT_EQ(3, b.GetCount());
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(16, b.GetCloud(i).outline.GetN());
        for (int k = 0; k < 16; ++k) {
            // The coordinates pass through text, so the points may differ by the rounding of the
            // printed digits.
            EXPECT_NEAR(0.0, (a.GetCloud(i).outline[k] - b.GetCloud(i).outline[k]).Length(), 2e-6);
        }
        int r, g, bl;
        b.GetCloud(i).color.GetBytes(r, g, bl);
        EXPECT_EQ(199, r);
        // The section holds no centre, only colours and outlines, so this checks the one the
        // loader works out itself.
        EXPECT_NEAR(3000.0, b.GetCloud(i).centre.y(), 1e-6);
    }
}

// A colour word is its leading digits held to a byte: a malformed word keeps
// its digits, one that is no number or not finite gives its digits or 0.
TEST_F(CloudTest, CloudColourWordsAreWholeNumbersHeldToAByte)
{
    // In the second row 1e999 gives 1, because reading stops at the letter, and nan has no digits
    // and gives 0. The last row has words too large for an int, which must still end at the nearer
    // limit, 255 or 0, and not wrap.
    const struct
    {
        const char *colour;
        int r, g, b;
    } rows[] = {
        {"10 20 30", 10, 20, 30},
        {"200x 1e999 nan", 200, 1, 0},
        {"300 -5 abc", 255, 0, 0},
        {"99999999999 7 -99999999999", 255, 7, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.colour);
        folder.Write("s.txt", std::string("CLOUDCFG\n1\n3\n") + row.colour + "\n0 0 0\n1000 0 0\n0 0 1000\n");
        AvClouds set;
        aerotest::CaptureLog log;
        ASSERT_EQ(1, LoadAfterFirstLine(set, "s.txt")) << log.AllText();
        ASSERT_EQ(1, set.GetCount());
        int r, g, b;
        set.GetCloud(0).color.GetBytes(r, g, b);
        EXPECT_EQ(row.r, r);
        EXPECT_EQ(row.g, g);
        EXPECT_EQ(row.b, b);
    }
}

// Whatever a section read keeps, its writer writes so that it reads back:
// a point that is no finite number, or one too large for the fixed form the
// writer prints, is refused where it stands.
TEST_F(CloudTest, CloudConfigSectionsThatAreShortEmptyOrOutOfBounds)
{
    // The line is the last one read: with no count at all it stays at 1, the header. A failure
    // inside a cloud leaves the set not ready but with that cloud counted, hence a count of 1 with
    // a result of 0. Points are held to a stricter rule than colours: 3x is refused, and 1e300
    // too, while 1e9 passes.
    const struct {
        const char *text;
        int result, ready, count;
        const char *message;  // the error's start; null: none
        int line;
    } cases[] = {
        {"CLOUDCFG\n0\n", 1, 1, 0, nullptr, 0},
        {"CLOUDCFG\n", 0, 0, 0, "Bad number of clouds", 1},
        {"CLOUDCFG\n1\n2\n199 199 199\n1 2 3\n", 0, 0, 1, "The file ends inside a cloud", 5},
        {"CLOUDCFG\n1\n2\n199 199\n", 0, 0, 1, "Bad cloud colour", 4},
        {"CLOUDCFG\n1\n0\n300 -5 7\n", 1, 1, 0, nullptr, 0},  // read, and dropped: no area
        {"CLOUDCFG\n99999999\n", 0, 0, 0, "Bad number of clouds", 2},
        {"CLOUDCFG\n99999999999\n", 0, 0, 0, "Bad number of clouds", 2},
        {"CLOUDCFG\n1e999\n", 0, 0, 0, "Bad number of clouds", 2},
        {"CLOUDCFG\n1\nnan\n", 0, 0, 0, "Bad number of cloud points", 3},
        {"CLOUDCFG\n1\n3\n199 199 199\n1 2 3\n1e300 2 3\n4 5 6\n", 0, 0, 1, "Bad cloud point", 6},
        {"CLOUDCFG\n1\n3\n199 199 199\n1 2 3\n1 nan 3\n4 5 6\n", 0, 0, 1, "Bad cloud point", 6},
        {"CLOUDCFG\n1\n3\n199 199 199\n1 2 3\n1 2 -inf\n4 5 6\n", 0, 0, 1, "Bad cloud point", 6},
        {"CLOUDCFG\n1\n3\n199 199 199\n1 2 3\n1 2 3x\n4 5 6\n", 0, 0, 1, "Bad cloud point", 6},
        {"CLOUDCFG\n1\n3\n199 199 199\n1 2 3\n-1e9 1e9 0\n4 5 6\n", 1, 1, 1, nullptr, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        folder.Write("s.txt", c.text);
        AvClouds set;
        aerotest::CaptureLog log;
        EXPECT_EQ(c.result, LoadAfterFirstLine(set, "s.txt"));
        EXPECT_EQ(c.ready, set.IsReady());
        if (c.message == nullptr) {
            EXPECT_EQ(0, log.Errors()) << log.AllText();
            // A section that was accepted is written and read again, so a value that loads but
            // cannot be saved in a readable form fails here.
            if (c.count > 0) {
                FILE *fp = Open("back.txt", "w");
                ASSERT_EQ(1, set.SaveSection(fp));
                fclose(fp);
                AvClouds back;
                EXPECT_EQ(1, LoadAfterFirstLine(back, "back.txt")) << log.AllText();
                EXPECT_EQ(set.GetCount(), back.GetCount());
            }
            continue;
        }
        ASSERT_EQ(1, log.Errors()) << log.AllText();
        const aerotest::CaptureLog::Entry &e = log.Entries().back();
        // Finding the message at position 0 means the logged text starts with it; what follows is
        // left open.
        EXPECT_EQ(0u, e.text.find(c.message)) << e.text;
        EXPECT_EQ("s.txt", e.source);
        EXPECT_EQ(c.line, e.line);
    }
}

TEST(CloudDomeTest, ClosedAndFacingOutward)
{
    KwShell shell;
    ASSERT_EQ(1, AvAddCloudDome(shell));
    EXPECT_EQ(AVCLOUDDOME_VERTICES, shell.CountVertices());
    EXPECT_EQ(AVCLOUDDOME_TRIANGLES, shell.CountPolygons());
    KwVec3 lo, hi;
    shell.BoundingBox(lo, hi);
    EXPECT_NEAR(-2.78, lo.y(), 1e-9);
    EXPECT_NEAR(4.95, hi.y(), 1e-9);
    // Each edge is used once in each direction, so the mesh is closed and
    // consistently oriented; every normal points away from the inside.
    std::vector<std::pair<int, int>> edges;
    int bottom = 0;
    shell.CacheItemIds();
    for (KwShellPlgHandle p = shell.GetNextPolygon(nullptr); p != nullptr; p = shell.GetNextPolygon(p)) {
        const KwShellVtxHandle *v = shell.PolygonVertices(p);
        KwVec3 n, c(0, 0, 0);
        shell.PolygonNormal(n, p);
        for (int k = 0; k < 3; ++k) {
            // Edges are stored with their direction, from each corner to the next, wrapping from
            // the third back to the first.
            edges.emplace_back(shell.GetVertexId(v[k]), shell.GetVertexId(v[(k + 1) % 3]));
            KwVec3 at;
            shell.VertexPosition(at, v[k]);
            c += at / 3.0;
        }
        // The point (0, 0.5, 0) lies inside the dome. A normal with a positive product with the
        // way from there to the triangle's middle points outward.
        EXPECT_GT(KwDot3(n, c - KwVec3(0, 0.5, 0)), 0.0);
        // The comparison is exact, so only faces that are perfectly level and look down count as
        // the bottom.
        bottom += n == KwVec3(0, -1, 0) ? 1 : 0;
    }
    EXPECT_EQ(16, bottom);
    // The inner loop also meets the edge itself, so one match is the right count. A triangle
    // turned the wrong way would give 2 in the same direction, and a hole would leave an edge with
    // no reverse.
    for (const auto &e : edges) {
        int same = 0, reverse = 0;
        for (const auto &f : edges) {
            same += f == e ? 1 : 0;
            reverse += (f.first == e.second && f.second == e.first) ? 1 : 0;
        }
        EXPECT_EQ(1, same);
        EXPECT_EQ(1, reverse);
    }
}

// The inside test of a cloud against a brute-force count of crossings of
// the cloud's triangles by a ray straight up.
int BruteInside(const KwShell &s, const KwVec3 &p)
{
    int crossings = 0;
    for (KwShellPlgHandle h = s.GetNextPolygon(nullptr); h != nullptr; h = s.GetNextPolygon(h)) {
        const KwShellVtxHandle *v = s.PolygonVertices(h);
        KwVec3 a, b, c;
        s.VertexPosition(a, v[0]);
        s.VertexPosition(b, v[1]);
        s.VertexPosition(c, v[2]);
        // Barycentric test in the xz plane, then the height of the plane there.
        double d = (b.z() - c.z()) * (a.x() - c.x()) + (c.x() - b.x()) * (a.z() - c.z());
        // The divisor is twice the triangle's signed area seen from above. It vanishes for an
        // upright triangle, which a vertical ray cannot cross at a single point, so that triangle
        // is passed over before the division.
        if (fabs(d) < 1e-12) {
            continue;
        }
        double l1 = ((b.z() - c.z()) * (p.x() - c.x()) + (c.x() - b.x()) * (p.z() - c.z())) / d;
        double l2 = ((c.z() - a.z()) * (p.x() - c.x()) + (a.x() - c.x()) * (p.z() - c.z())) / d;
        double l3 = 1.0 - l1 - l2;
        // A negative weight means that the ray passes outside the triangle; the three weights sum
        // to 1.
        if (l1 < 0 || l2 < 0 || l3 < 0) {
            continue;
        }
        double y = l1 * a.y() + l2 * b.y() + l3 * c.y();
        crossings += y > p.y() ? 1 : 0;
    }
    // An odd number of surfaces above means inside. A point below a simple closed cloud meets its
    // underside and its top, 2 crossings, and is outside.
    return crossings % 2;
}

TEST_F(CloudTest, SolidCloudsAreTheSameUnderOneSeedAndAnswerInsideLikeBruteForce)
{
    AvSolidClouds a, b;
    AvSrand(3);
    ASSERT_EQ(1, a.Make(3, KwVec3(0, 0, 0), 30000, 6000, 3600, 4400));
    AvSrand(3);
    ASSERT_EQ(1, b.Make(3, KwVec3(0, 0, 0), 30000, 6000, 3600, 4400));
    ASSERT_EQ(3, a.GetCount());
    uint32_t s = 99;
    int inside = 0;
    for (int i = 0; i < 3; ++i) {
        AvSolidCloud &c = a.GetCloud(i);
        EXPECT_EQ(c.boxMin, b.GetCloud(i).boxMin);
        EXPECT_NEAR(3600.0, c.boxMin.y(), 1e-6);
        EXPECT_NEAR(4400.0, c.boxMax.y(), 1e-6);
        // The width must lie between 3000 and 4440 for a size of 6000.
        double across = c.boxMax.x() - c.boxMin.x();
        EXPECT_GE(across, 0.5 * 6000 - 1e-6);
        EXPECT_LE(across, 0.74 * 6000 + 1e-6);
        for (int k = 0; k < 300; ++k) {
            double f[3];
            for (double &v : f) {
                // The test has its own generator, so the sample points do not depend on the
                // engine's. Unsigned overflow wraps by definition, and the upper 24 bits divided
                // by 2^24 give a value from 0 up to but not including 1.
                s = s * 1664525u + 1013904223u;
                v = (s >> 8) / 16777216.0;
            }
            // The height is shifted by 0.013 so that a sample with f[1] = 0 lies just above the
            // base instead of on it, where inside and outside are a matter of rounding.
            KwVec3 p(c.boxMin.x() + f[0] * (c.boxMax.x() - c.boxMin.x()),
                     c.boxMin.y() + 0.013 + f[1] * (c.boxMax.y() - c.boxMin.y()),
                     c.boxMin.z() + f[2] * (c.boxMax.z() - c.boxMin.z()));
            int brute = BruteInside(c, p);
            EXPECT_EQ(brute, c.IsInside(p)) << i << " " << p.x() << " " << p.y() << " " << p.z();
            inside += brute;
        }
    }
    // Of the 900 samples more than 100 must be inside; otherwise two tests that both answer 0
    // everywhere would agree and prove nothing.
    EXPECT_GT(inside, 100);
    // Height 5000 is above the clouds' top of 4400.
    EXPECT_EQ(0, a.IsInside(KwVec3(0, 5000, 0)));
}

TEST_F(CloudTest, SolidCloudSectionReadsBackEqual)
{
    AvSolidClouds a;
    AvSrand(11);
    a.Make(2, KwVec3(0, 0, 0), 10000, 6000, 3600, 4400);
    FILE *fp = Open("s.txt", "w");
    ASSERT_EQ(1, a.SaveSection(fp));
    fclose(fp);
    AvSolidClouds b;
    ASSERT_EQ(1, LoadAfterFirstLine(b, "s.txt"));
    ASSERT_EQ(2, b.GetCount());
    for (int i = 0; i < 2; ++i) {
        AvSolidCloud &x = a.GetCloud(i), &y = b.GetCloud(i);
        ASSERT_EQ(x.CountVertices(), y.CountVertices());
        ASSERT_EQ(x.CountPolygons(), y.CountPolygons());
        KwShellVtxHandle u = x.GetNextVertex(nullptr), v = y.GetNextVertex(nullptr);
        // Both meshes are walked in step, so loading must keep the order of the vertices. The
        // equal counts asserted above keep the second handle from running out first.
        for (; u != nullptr; u = x.GetNextVertex(u), v = y.GetNextVertex(v)) {
            KwVec3 pu, pv;
            x.VertexPosition(pu, u);
            y.VertexPosition(pv, v);
            EXPECT_NEAR(pu.x(), pv.x(), 0.005);
            EXPECT_NEAR(pu.y(), pv.y(), 0.005);
        }
        KwShellPlgHandle p = x.GetNextPolygon(nullptr), q = y.GetNextPolygon(nullptr);
        for (; p != nullptr; p = x.GetNextPolygon(p), q = y.GetNextPolygon(q)) {
            KwVec3 np, nq;
            x.PolygonNormal(np, p);
            y.PolygonNormal(nq, q);
            EXPECT_NEAR(0.0, (np - nq).Length(), 1e-5);
            // Comparing the id of the third corner also catches a polygon whose corners were read
            // in another order but give the same normal.
            EXPECT_EQ(x.GetVertexId(x.PolygonVertices(p)[2]), y.GetVertexId(y.PolygonVertices(q)[2]));
        }
    }
}

TEST_F(CloudTest, SolidCloudSectionsThatAreShortOfAnotherFormatOrOutOfBounds)
{
    // Three corners, then one face from F to E that names them by index from 0. The closing E of
    // the surface is added by the cases that need it.
    const char *triangle = "V 0 0 0\nV 1 0 0\nV 0 1 0\nF\nV 0 1 2\nE\n";
    const struct {
        std::string text;
        int result, count;
        const char *message;  // the error's start; null: none
        int line;
    } cases[] = {
        {"SLDCLOUD\n1 5\n", 1, 1, nullptr, 0},
        {"SLDCLOUD\n0\n", 0, 1, "Bad number of solid clouds", 2},
        {"SLDCLOUD\n0 0\n", 1, 0, nullptr, 0},
        {"SLDCLOUD\n0 2000\n", 0, 1, "Bad number of solid clouds", 2},
        {"SLDCLOUD\n0 1\nSurf\nV 0 0 0\n", 0, 1, "The file ends inside a solid cloud", 4},
        {std::string("SLDCLOUD\n0 1\nSurf\n") + triangle + "E\n", 1, 1, nullptr, 0},
        {std::string("SLDCLOUD\n0 1\nSurf\nV 1e300 0 0\n") + (triangle + 8) + "E\n", 0, 1, "Bad solid cloud", 10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        folder.Write("s.txt", c.text);
        AvSolidClouds set;
        AvSrand(1);
        set.Make(1, KwVec3(0, 0, 0), 1000, 1000, 0, 100);
        aerotest::CaptureLog log;
        EXPECT_EQ(c.result, LoadAfterFirstLine(set, "s.txt"));
        // The count is reduced to empty or not.
        EXPECT_EQ(c.count, set.GetCount() > 0 ? 1 : 0);
        if (c.message == nullptr) {
            EXPECT_EQ(0, log.Errors()) << log.AllText();
            continue;
        }
        ASSERT_EQ(1, log.Errors()) << log.AllText();
        EXPECT_EQ(0u, log.Entries().back().text.find(c.message)) << log.Entries().back().text;
        EXPECT_EQ(c.line, log.Entries().back().line);
    }
}

}  // namespace
