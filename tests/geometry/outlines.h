#ifndef TESTS_GEOMETRY_OUTLINES_H
#define TESTS_GEOMETRY_OUTLINES_H

// Large non-convex outlines for the slicer's tests and benchmark. Comb:
// teeth of width 1 and gaps of width 1 on a base, four vertices a tooth;
// zigzag: a band of height 1 folded up and down at every vertex, two
// vertices a column. And random simple outlines, star-shaped around the
// origin, from a test's own generator.

#include <math.h>

#include <algorithm>
#include <vector>

#include "core/kwconstants.h"
#include "geometry/kwvec.h"

namespace outlines {

inline std::vector<KwVec2> Comb(int teeth)
{
    std::vector<KwVec2> p = {{0, 0}, {2.0 * teeth - 1, 0}};
    for (int k = teeth - 1; k >= 0; --k) {
        p.push_back(KwVec2(2.0 * k + 1, 3));
        p.push_back(KwVec2(2.0 * k, 3));
        if (k > 0) {
            p.push_back(KwVec2(2.0 * k, 1));
            p.push_back(KwVec2(2.0 * k - 1, 1));
        }
    }
    return p;
}

inline std::vector<KwVec2> Zigzag(int columns)
{
    std::vector<KwVec2> p;
    for (int k = 0; k < columns; ++k) {
        p.push_back(KwVec2(k, (k % 2) * 2.0));
    }
    for (int k = columns - 1; k >= 0; --k) {
        p.push_back(KwVec2(k, (k % 2) * 2.0 + 1));
    }
    return p;
}

// n points at random angles and radii 1 to 10, in angle order.
template <class Random>
std::vector<KwVec2> RandomStar(Random &rnd, int n)
{
    std::vector<double> angles;
    for (int i = 0; i < n; ++i) {
        angles.push_back(rnd.Uniform(0, 2 * KW_PI));
    }
    std::sort(angles.begin(), angles.end());
    std::vector<KwVec2> p;
    for (double a : angles) {
        const double r = rnd.Uniform(1, 10);
        p.push_back(KwVec2(r * cos(a), r * sin(a)));
    }
    return p;
}

}  // namespace outlines

#endif
