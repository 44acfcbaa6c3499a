// Point-in-polygon costs: the plain 3-D test, which turns the polygon into
// its plane on every call, against the collision tester's precomputed
// projection, for polygons of 4 to 64 vertices in a tilted plane.

#include <math.h>

#include <vector>

#include <benchmark/benchmark.h>

#include "core/kwconstants.h"
#include "geometry/kwcollision.h"
#include "geometry/kwinside.h"

namespace {

std::vector<KwVec3> TiltedCircle(int n)
{
    std::vector<KwVec3> v;
    for (int i = 0; i < n; ++i) {
        double a = 2.0 * KW_PI * i / n;
        v.push_back(KwVec3(3 * cos(a), 1 + 2 * sin(a), 3 * sin(a)));
    }
    return v;
}

void BM_CheckInsidePolygon3(benchmark::State &state)
{
    std::vector<KwVec3> v = TiltedCircle((int)state.range(0));
    KwVec3 p(0.5, 1.3333333333333333, 0.5);
    for (auto _ : state) {
        benchmark::DoNotOptimize(KwCheckInsidePolygon3(p, (int)v.size(), v.data()));
    }
}
BENCHMARK(BM_CheckInsidePolygon3)->Arg(4)->Arg(16)->Arg(64);

void BM_PrecomputedProjection(benchmark::State &state)
{
    std::vector<KwVec3> v = TiltedCircle((int)state.range(0));
    KwCollisionOfPolygon tester;
    tester.SetPolygon1((int)v.size(), v.data());
    tester.PrecomputeProjectionOfPolygon1();
    KwVec3 p(0.5, 1.3333333333333333, 0.5);
    for (auto _ : state) {
        benchmark::DoNotOptimize(tester.CheckInsidePolygon1(p));
    }
}
BENCHMARK(BM_PrecomputedProjection)->Arg(4)->Arg(16)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
