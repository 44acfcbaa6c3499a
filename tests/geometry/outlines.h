#ifndef TESTS_GEOMETRY_OUTLINES_H
#define TESTS_GEOMETRY_OUTLINES_H

// Large non-convex outlines for the slicer's tests and benchmark. Comb:
// teeth of width 1 and gaps of width 1 on a base, four vertices a tooth;
// zigzag: a band of height 1 folded up and down at every vertex, two
// vertices a column.

#include <vector>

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

}  // namespace outlines

#endif
