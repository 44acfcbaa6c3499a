// The octree build (KwShell::MakeOctree, depth 5, the box grown by 1.1) and
// the shell lattice build (KwShellLattice::SetDomain with a cell for about
// every eight triangles, the polygon-to-cell table and the sides of the
// cells) on a closed lumpy torus of 10^4, 10^5 and 10^6 triangles
// (bench/meshgrid.h), in grid order and shuffled. Prints the processor time
// of one build and the cost per triangle at each size, and its growth from
// 10^4 beside the goal: at most 1.3 at 10^6, in either order, for the
// octree; the lattice's growth is printed beside it.
//
// Each shell is built once, before the runs; each timed build follows an
// untimed one, and the C library keeps freed memory in the process, so that
// every build reuses the memory of the one before. The sizes take turns over
// two rounds and each figure is the least of its rounds.

#include <stdio.h>
#include <stdlib.h>

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/budget.h"
#include "bench/meshgrid.h"
#include "core/kwprintf.h"
#include "geometry/kwoctree.h"
#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshelllattice.h"

namespace {

struct Torus {
    int columns, rows;  // quadrilaterals, two triangles each
};

// Nominal triangle count to shape; the tube keeps its proportions.
const std::map<int, Torus> tori = {{10000, {100, 50}}, {100000, {316, 158}}, {1000000, {1000, 500}}};
const double kGoal = 1.3;
const int kRounds = 2;
const int kOctreeDepth = 5;
const int kTrianglesPerCell = 8;

KwShell &Shell(int triangles, BenchOrder order)
{
    static std::map<std::pair<int, BenchOrder>, KwShell> made;
    auto key = std::make_pair(triangles, order);
    auto it = made.find(key);
    if (it == made.end()) {
        it = made.emplace(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple()).first;
        const Torus &t = tori.at(triangles);
        BenchMesh mesh = MakeBenchTorus(t.columns, t.rows, order);
        std::vector<KwShellVtxHandle> v;
        for (const KwVec3 &p : mesh.vertices) {
            v.push_back(it->second.AddVertex(p));
        }
        for (const BenchFace &f : mesh.faces) {
            KwShellVtxHandle loop[3] = {v[f.vertex[0]], v[f.vertex[1]], v[f.vertex[2]]};
            it->second.AddPolygon(3, loop);
        }
    }
    return it->second;
}

// The builds print their progress; the benchmark keeps them quiet.
template <class Build>
void Quietly(Build build)
{
    KwPrintf silent;
    silent.outputEnabled = 0;
    KwPrintf *saved = KwPrintf::GetCurrent();
    silent.SetCurrent();
    build();
    kwCurrentPrintf = saved;
}

template <class Build>
void Timed(benchmark::State &state, Build build)
{
    Quietly(build);  // untimed, see the head of the file
    for (auto _ : state) {
        Quietly(build);
    }
}

template <BenchOrder order>
void BM_OctreeBuild(benchmark::State &state)
{
    KwShell &shell = Shell((int)state.range(0), order);
    Timed(state, [&] {
        KwShellOctree octree;
        shell.MakeOctree(octree, kOctreeDepth, 1.1);
        benchmark::DoNotOptimize(octree.nInsideTest);
    });
}

template <BenchOrder order>
void BM_LatticeBuild(benchmark::State &state)
{
    KwShell &shell = Shell((int)state.range(0), order);
    Timed(state, [&] {
        KwShellLattice lattice(1024);
        lattice.SetDomain(shell, shell.CountPolygons() / kTrianglesPerCell);
        benchmark::DoNotOptimize(lattice.GetBlock(0, 0, 0));
    });
}

void PrintCostPerTriangle(const BudgetReporter &reporter)
{
    std::map<std::string, std::map<int, double>> usPerTriangle;
    for (size_t k = 0; k < reporter.names.size(); ++k) {
        const std::string &name = reporter.names[k];
        size_t slash = name.find('/');
        int nominal = slash == std::string::npos ? 0 : atoi(name.c_str() + slash + 1);
        if (tori.count(nominal) > 0) {
            int triangles = 2 * tori.at(nominal).columns * tori.at(nominal).rows;
            KeepLeast(usPerTriangle[name.substr(0, slash)], nominal, reporter.times[k] * 1000.0 / triangles);
        }
    }
    printf("\nthe least of %d rounds\n", kRounds);
    printf("%-28s %10s %16s %22s\n", "", "triangles", "us per triangle", "growth from 10^4");
    for (const auto &bench : usPerTriangle) {
        const auto &runs = bench.second;
        bool goal = bench.first.find("Octree") != std::string::npos;
        double base = runs.count(10000) > 0 ? runs.at(10000) : 0.0;
        for (const auto &run : runs) {
            double growth = base > 0 ? run.second / base : 0.0;
            printf("%-28s %10d %16.3f %22.2f", bench.first.c_str(), 2 * tori.at(run.first).columns * tori.at(run.first).rows,
                   run.second, growth);
            if (goal && run.first == 1000000) {
                printf("  (goal: at most %.2f)%s", kGoal, growth <= kGoal ? "" : " over");
            }
            printf("\n");
        }
    }
}

}  // namespace

int main(int argc, char **argv)
{
    KeepFreedMemory();
    RegisterInRounds({{"BM_OctreeBuild-grid", BM_OctreeBuild<BenchOrder::grid>},
                      {"BM_OctreeBuild-shuffled", BM_OctreeBuild<BenchOrder::shuffled>},
                      {"BM_LatticeBuild-grid", BM_LatticeBuild<BenchOrder::grid>},
                      {"BM_LatticeBuild-shuffled", BM_LatticeBuild<BenchOrder::shuffled>}},
                     {10000, 100000, 1000000}, kRounds, benchmark::kMillisecond);
    BudgetReporter reporter;
    RunReporting(argc, argv, reporter);
    PrintCostPerTriangle(reporter);
    return 0;
}
