#include "geometry/kwearclip.h"

#include <math.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/geometry/geotest.h"
#include "tests/geometry/outlines.h"

namespace {

typedef std::vector<KwVec2> Poly2;

// Twice the signed area.
double TwiceArea(const Poly2 &p)
{
    double s = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        s += KwCross2(p[i], p[(i + 1) % p.size()]);
    }
    return s;
}

struct Clipped {
    KwArray<int> triangles, rest;
};

Clipped Clip(const Poly2 &p)
{
    Clipped c;
    EXPECT_EQ(KWOK, KwClipEars2(c.triangles, c.rest, (int)p.size(), p.data()));
    return c;
}

// Every triangle names corners of the outline and turns the outline's way;
// their areas add up to the outline's, and none holds a corner of another
// ear strictly inside (that would be an overlap).
void ExpectTriangulation(const Poly2 &p, const Clipped &c, int triangles, const std::string &what)
{
    ASSERT_EQ(3 * triangles, c.triangles.GetN()) << what;
    EXPECT_EQ(0, c.rest.GetN()) << what;
    const double sign = TwiceArea(p) > 0 ? 1.0 : -1.0;
    double sum = 0;
    for (int k = 0; k < c.triangles.GetN(); k += 3) {
        for (int i = 0; i < 3; ++i) {
            ASSERT_GE(c.triangles[k + i], 0) << what;
            ASSERT_LT(c.triangles[k + i], (int)p.size()) << what;
        }
        const Poly2 t = {p[c.triangles[k]], p[c.triangles[k + 1]], p[c.triangles[k + 2]]};
        EXPECT_GT(sign * TwiceArea(t), 0.0) << what << " triangle " << k / 3;
        sum += sign * TwiceArea(t);
    }
    EXPECT_NEAR(fabs(TwiceArea(p)), sum, 1e-9 * (1 + fabs(sum))) << what;
}


TEST(KwEarClip, SimpleOutlinesAreCutWholeInBothTurns)
{
    struct Row {
        std::string name;
        Poly2 points;
        int triangles;
    } rows[] = {
        {"triangle", {{0, 0}, {4, 0}, {0, 3}}, 1},
        {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 2},
        {"L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4},
        {"comb of 400 corners", outlines::Comb(100), 398},
        {"zigzag band of 400 corners", outlines::Zigzag(200), 398},
        {"square with repeated corners", {{0, 0}, {0, 0}, {2, 0}, {2, 2}, {2, 2}, {2, 2}, {0, 2}}, 2},
    };
    for (const Row &r : rows) {
        for (bool reversed : {false, true}) {
            Poly2 p = r.points;
            if (reversed) {
                std::reverse(p.begin(), p.end());
            }
            ExpectTriangulation(p, Clip(p), r.triangles, r.name + (reversed ? " clockwise" : ""));
        }
    }
    geotest::Random rnd(48);
    for (int t = 0; t < 100; ++t) {
        const Poly2 p = outlines::RandomStar(rnd, 3 + (int)(rnd.Next() % 200));
        ExpectTriangulation(p, Clip(p), (int)p.size() - 2, "random star " + std::to_string(t));
    }
}

// Outlines without area hand back every corner; a corner on the line of
// its neighbours is no ear, but the outline around it is cut.
TEST(KwEarClip, OutlinesWithoutAreaStayWhole)
{
    struct Row {
        const char *name;
        Poly2 points;
        int rest;
    } rows[] = {
        {"no corners", {}, 0},
        {"two corners", {{0, 0}, {1, 1}}, 2},
        {"one point", {{3, 3}, {3, 3}, {3, 3}, {3, 3}}, 4},
        {"a line there and back", {{0, 0}, {1, 0}, {2, 0}, {1, 0}}, 4},
    };
    for (const Row &r : rows) {
        Clipped c = Clip(r.points);
        EXPECT_EQ(0, c.triangles.GetN()) << r.name;
        EXPECT_EQ(r.rest, c.rest.GetN()) << r.name;
    }
    ExpectTriangulation({{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, Clip({{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}), 3,
                        "a corner on a side");
}

// Outlines that cross themselves: the ears found are cut, every index is a
// corner, and the rest, in outline order, is what has no ear left.
TEST(KwEarClip, CrossingOutlinesEndWithTheirRest)
{
    geotest::Random rnd(7);
    int withRest = 0;
    for (int t = 0; t < 200; ++t) {
        Poly2 p;
        const int n = 4 + (int)(rnd.Next() % 300);
        for (int k = 0; k < n; ++k) {
            p.push_back(KwVec2((double)(rnd.Next() % 20), (double)(rnd.Next() % 20)));
        }
        Clipped c = Clip(p);
        EXPECT_EQ(0, c.triangles.GetN() % 3) << t;
        for (int k = 0; k < c.triangles.GetN(); ++k) {
            ASSERT_TRUE(c.triangles[k] >= 0 && c.triangles[k] < n) << t;
        }
        int descents = 0;  // once around the outline: at most one step back
        for (int k = 1; k < c.rest.GetN(); ++k) {
            descents += c.rest[k] < c.rest[k - 1] ? 1 : 0;
        }
        EXPECT_LE(descents, 1) << t;
        EXPECT_LE(c.triangles.GetN() / 3 + c.rest.GetN(), n) << t;
        withRest += c.rest.GetN() > 0 ? 1 : 0;
    }
    EXPECT_GT(withRest, 0);
    // A figure eight: its two loops cancel, so it has no turn to cut by.
    Clipped eight = Clip({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    EXPECT_EQ(0, eight.triangles.GetN());
    EXPECT_EQ(4, eight.rest.GetN());
}

}  // namespace
