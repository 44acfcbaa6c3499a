#ifndef HOSTILEDRAWINGS_H
#define HOSTILEDRAWINGS_H

// Small 2-D drawings (Pict2 text) whose polygons ask the subdivision for far
// more work than their size, shared by the drawing's test and its benchmark
// (bench_drawingbounds): outlines of about 200 points that fold back over
// themselves or reach one point far out, and outlines that fill most of
// 64 KB. Each is a drawing of one polygon but the last, which holds many.

#include <math.h>
#include <stdint.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "core/kwconstants.h"

namespace hostiledrawings {

struct Point {
    double x, y;
};

struct Drawing {
    std::string name;
    std::vector<std::vector<Point>> polygons;
    bool simple;  // the outlines cross nowhere: the subdivision covers them exactly
};

// The drawings' own generator (a 64-bit linear congruence), the same
// sequence everywhere.
class Random
{
public:
    explicit Random(uint64_t seed) : state(seed)
    {
    }
    double Uniform(double lo, double hi)
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return lo + (hi - lo) * (double)(state >> 11) / 9007199254740992.0;
    }

private:
    uint64_t state;
};

inline std::vector<Point> Star(int n, double r1, double r2, double turns)
{
    std::vector<Point> p;
    for (int k = 0; k < n; ++k) {
        const double r = k % 2 == 0 ? r1 : r2, a = 2 * KW_PI * turns * k / n;
        p.push_back({round(r * cos(a) * 100) / 100, round(r * sin(a) * 100) / 100});
    }
    return p;
}

// Teeth of width 1 and gaps of width 1 on a base, four points a tooth.
inline std::vector<Point> Comb(int teeth)
{
    std::vector<Point> p = {{0, 0}, {2.0 * teeth - 1, 0}};
    for (int k = teeth - 1; k >= 0; --k) {
        p.push_back({2.0 * k + 1, 3});
        p.push_back({2.0 * k, 3});
        if (k > 0) {
            p.push_back({2.0 * k, 1});
            p.push_back({2.0 * k - 1, 1});
        }
    }
    return p;
}

// A band folded at every point, there and back half a unit aside, so that
// the way back crosses the way out.
inline std::vector<Point> Fold(int n)
{
    std::vector<Point> p;
    for (int k = 0; k < n / 2; ++k) {
        p.push_back({(double)k, (k % 2) * 3.0});
    }
    for (int k = 0; k < n - n / 2; ++k) {
        p.push_back({n / 2 - 1 - k + 0.5, 1 + (k % 2) * 3.0});
    }
    return p;
}

inline std::vector<Point> Spiral(int n)
{
    std::vector<Point> p;
    for (int k = 0; k < n; ++k) {
        p.push_back({round(k * 1.0 * cos(k * 0.3)) / 100, round(k * 1.0 * sin(k * 0.3)) / 100});
    }
    return p;
}

inline std::vector<Point> Walk(int n, uint64_t seed)
{
    Random r(seed);
    std::vector<Point> p;
    double x = 0, y = 0;
    for (int k = 0; k < n; ++k) {
        x += floor(r.Uniform(-3, 4));
        y += floor(r.Uniform(-3, 4));
        p.push_back({x, y});
    }
    return p;
}

inline std::vector<Point> Scatter(int n, uint64_t seed)
{
    Random r(seed);
    std::vector<Point> p;
    for (int k = 0; k < n; ++k) {
        p.push_back({floor(r.Uniform(0, 100)), floor(r.Uniform(0, 100))});
    }
    return p;
}

// The point far out along x, a little above (or below) the outline.
inline std::vector<Point> WithFarPoint(std::vector<Point> p, size_t at, double y = 5)
{
    p.insert(p.begin() + (long)(at % p.size()), Point{99999, y});
    return p;
}

inline std::string Text(const Drawing &d)
{
    std::string t = "Pict2\n";
    char line[64];
    for (const std::vector<Point> &polygon : d.polygons) {
        t += "PLG\nCOL 120 120 120\n";
        for (const Point &q : polygon) {
            snprintf(line, sizeof line, "VER %g %g\n", q.x, q.y);
            t += line;
        }
        t += "ENDO\n";
    }
    return t + "ENDPICT\n";
}

// The outline made of the most points whose drawing stays under the bytes.
template <class Make>
Drawing Largest(size_t bytes, const std::string &name, bool simple, Make make)
{
    int n = 8192;
    Drawing d{name, {make(n)}, simple};
    n = (int)(n * (double)bytes / (double)Text(d).size());
    d.polygons[0] = make(n);
    while (Text(d).size() >= bytes && n > 64) {
        n -= n / 64 + 1;
        d.polygons[0] = make(n);
    }
    return d;
}

// About 200 points each: the cases of a small drawing.
inline std::vector<Drawing> SmallDrawings()
{
    std::vector<Point> folded = Star(180, 100, 80, 1);
    for (int k = 0; k < 26; ++k) {
        folded.push_back({50.0 - 5 * k, 20.0 + (k % 2) * 7});
    }
    return {
        {"folded star, far point (207)", {WithFarPoint(folded, 1)}, false},
        {"star, far point (203)", {WithFarPoint(Star(202, 100, 80, 1), 1)}, true},
        {"star through itself, far point (207)", {WithFarPoint(Star(206, 100, 80, 3), 103)}, false},
        {"spiral, far point (207)", {WithFarPoint(Spiral(206), 103)}, false},
        {"walk, far point (207)", {WithFarPoint(Walk(206, 5), 100)}, false},
        {"scatter (207)", {Scatter(207, 11)}, false},
    };
}

// Just under the bytes each (the benchmark's 64 KB; fewer for the test).
inline std::vector<Drawing> LargeDrawings(size_t bytes = 65536)
{
    std::vector<Drawing> all = {
        Largest(bytes, "comb", true, [](int n) { return Comb(n / 4); }),
        Largest(bytes, "comb, far point", true, [](int n) { return WithFarPoint(Comb(n / 4), 1, -5); }),
        Largest(bytes, "fold", false, [](int n) { return Fold(n); }),
        Largest(bytes, "spiral", false, [](int n) { return Spiral(n); }),
        Largest(bytes, "spiral, far point", false, [](int n) { return WithFarPoint(Spiral(n), n / 2); }),
        Largest(bytes, "walk", false, [](int n) { return Walk(n, 3); }),
        Largest(bytes, "walk, far point", false, [](int n) { return WithFarPoint(Walk(n, 3), n / 2); }),
        Largest(bytes, "scatter", false, [](int n) { return Scatter(n, 7); }),
    };
    // Polygons at the most points the slicer takes, as many as fit.
    Drawing spirals{"many sliced spirals, far points", {}, false};
    Drawing walks{"many sliced walks, far points", {}, false};
    const size_t full = bytes - bytes / 16;
    for (uint64_t seed = 1; Text(spirals).size() < full || Text(walks).size() < full; ++seed) {
        if (Text(spirals).size() < full) {
            spirals.polygons.push_back(WithFarPoint(Spiral(63), 31));
        }
        if (Text(walks).size() < full) {
            walks.polygons.push_back(WithFarPoint(Walk(63, seed), 31));
        }
    }
    all.push_back(spirals);
    all.push_back(walks);
    return all;
}

}  // namespace hostiledrawings

#endif
