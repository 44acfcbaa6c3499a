// Splitting one large non-convex polygon: triangulation and convex pieces of
// combs (teeth of width 1 on a base) and zigzag bands (a strip folded at
// every vertex) of 200, 400 and 1000 vertices, as a dynamic model, a mesh or
// a 2-D drawing gives them to the slicer. Prints each time beside its
// budget: a polygon of a thousand vertices must load well within a second.

#include <vector>

#include <benchmark/benchmark.h>

#include "bench/budget.h"
#include "geometry/kwsword.h"
#include "tests/geometry/outlines.h"

namespace {

const double kBudgetMs = 250.0;  // per polygon, at every size: well within a second

// range(0): vertices; range(1): 0 comb, 1 zigzag; range(2): 0 triangles,
// 1 convex pieces.
void BM_SplitPolygon(benchmark::State &state)
{
    int n = (int)state.range(0);
    bool zigzag = state.range(1) == 1;
    bool convex = state.range(2) == 1;
    std::vector<KwVec2> p = zigzag ? outlines::Zigzag(n / 2) : outlines::Comb(n / 4);
    int pieces = 0;
    for (auto _ : state) {
        KwSword sword;
        sword.SetPolygon((int)p.size(), p.data());
        if ((convex ? sword.SplitIntoConvexPieces(0) : sword.SplitAllPieces(0)) != KWOK) {
            state.SkipWithError("the split failed");
            break;
        }
        pieces = sword.CountPolygons();
    }
    state.counters["pieces"] = pieces;
}
BENCHMARK(BM_SplitPolygon)
    ->ArgsProduct({{200, 400, 1000}, {0, 1}, {0, 1}})
    ->ArgNames({"vertices", "zigzag", "convex"})
    ->Unit(benchmark::kMillisecond);


}  // namespace

int main(int argc, char **argv)
{
    return RunWithBudget(argc, argv, kBudgetMs, "ms");
}
