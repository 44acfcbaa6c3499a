// The mesh search table with its default growth (made with 1024 buckets a
// table, grown by doubling): attaching it to meshes of 10^4, 10^5 and 10^6
// quadrilaterals (wavy grids, bench/meshgrid.h, in grid order and shuffled),
// and building such meshes with the table attached from the start, so that
// every polygon is entered as it comes: the faces handed over as one list
// (KwShell::AddPolygons), and, beside it, one by one. Prints the cost per
// polygon at each size and its growth from 10^4 to each larger size beside
// the goal: at most 1.3 at 10^6, in either order.
//
// What changes is the size of a mesh only: every run handles 10^6 polygons
// (100, 10 or 1 meshes), so that the memory the runs touch, and with it what
// the caches hold, is the same at each size. Each timed run follows an
// untimed one, and the C library is told to keep freed memory in the process,
// so every run reuses the memory of the one before; a page of fresh memory
// costs some 30 us on the machine this was measured on, which is the same
// for each byte at every size. The sizes take turns over three rounds and
// each figure is the least of its rounds, so that a change in the machine's
// load during the run weighs on every size alike. The meshes' vertices and
// faces are made once, before the runs.

#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/budget.h"
#include "bench/meshgrid.h"
#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshellsearch.h"

namespace {

struct Grid {
    int columns, rows;
};

const std::map<int, Grid> grids = {{10000, {100, 100}}, {100000, {400, 250}}, {1000000, {1000, 1000}}};
const double kGoal = 1.3;

// The mesh of a size and order, made on first use.
const BenchMesh &Mesh(int polygons, BenchOrder order)
{
    static std::map<std::pair<int, BenchOrder>, BenchMesh> made;
    auto key = std::make_pair(polygons, order);
    auto it = made.find(key);
    if (it == made.end()) {
        const Grid &g = grids.at(polygons);
        it = made.emplace(key, MakeBenchGrid(g.columns, g.rows, true, order)).first;
    }
    return it->second;
}

std::vector<KwShellVtxHandle> AddVertices(KwShell &shell, const BenchMesh &mesh)
{
    std::vector<KwShellVtxHandle> v;
    for (const KwVec3 &p : mesh.vertices) {
        v.push_back(shell.AddVertex(p));
    }
    return v;
}

// The faces handed to the shell as one list, as a reader of a whole mesh
// does.
void BuildGrid(KwShell &shell, const BenchMesh &mesh)
{
    std::vector<KwShellVtxHandle> v = AddVertices(shell, mesh);
    std::vector<int> count;
    std::vector<KwShellVtxHandle> loops;
    count.reserve(mesh.faces.size());
    loops.reserve(4 * mesh.faces.size());
    for (const BenchFace &f : mesh.faces) {
        count.push_back(f.n);
        for (int k = 0; k < f.n; ++k) {
            loops.push_back(v[f.vertex[k]]);
        }
    }
    shell.AddPolygons(nullptr, (int)count.size(), count.data(), loops.data());
}

// The faces one by one, as a caller that makes each face as it goes does.
void BuildGridOneByOne(KwShell &shell, const BenchMesh &mesh)
{
    std::vector<KwShellVtxHandle> v = AddVertices(shell, mesh);
    for (const BenchFace &f : mesh.faces) {
        KwShellVtxHandle loop[4] = {v[f.vertex[0]], v[f.vertex[1]], v[f.vertex[2]], v[f.vertex[3]]};
        shell.AddPolygon(f.n, loop);
    }
}

const int kPolygons = 1000000;  // in every run

template <class Run>
void Timed(benchmark::State &state, Run run)
{
    run();  // untimed, see the head of the file
    for (auto _ : state) {
        run();
    }
}

// The meshes of one run, each with its own table.
int MeshCount(int polygons)
{
    return kPolygons / polygons;
}

// Fills a table of its own for each shell, then lets the tables go.
template <class Fill>
void WithTables(std::vector<KwShell> &shells, Fill fill)
{
    std::vector<KwShellSearchTable> tables(shells.size());
    for (size_t i = 0; i < shells.size(); ++i) {
        fill(shells[i], tables[i]);
        benchmark::DoNotOptimize(tables[i].CountEdges(shells[i]));
    }
    for (KwShell &shell : shells) {
        shell.DetachSearchTable();
    }
}

template <BenchOrder order>
void BM_AttachSearchTable(benchmark::State &state)
{
    int polygons = (int)state.range(0);
    const BenchMesh &mesh = Mesh(polygons, order);
    std::vector<KwShell> shells(MeshCount(polygons));
    for (KwShell &shell : shells) {
        BuildGrid(shell, mesh);
    }
    Timed(state, [&] {
        WithTables(shells, [](KwShell &shell, KwShellSearchTable &table) { shell.AttachSearchTable(&table); });
    });
}

template <BenchOrder order, void (*build)(KwShell &, const BenchMesh &)>
void BM_BuildWithTableAttached(benchmark::State &state)
{
    int polygons = (int)state.range(0);
    const BenchMesh &mesh = Mesh(polygons, order);
    Timed(state, [&] {
        std::vector<KwShell> shells(MeshCount(polygons));
        WithTables(shells, [&](KwShell &shell, KwShellSearchTable &table) {
            shell.AttachSearchTable(&table);
            build(shell, mesh);
        });
    });
}

// The meshes alone, so that the tables' share of the build shows.
template <BenchOrder order>
void BM_BuildWithoutTable(benchmark::State &state)
{
    int polygons = (int)state.range(0);
    const BenchMesh &mesh = Mesh(polygons, order);
    Timed(state, [&] {
        std::vector<KwShell> shells(MeshCount(polygons));
        for (KwShell &shell : shells) {
            BuildGrid(shell, mesh);
        }
        benchmark::DoNotOptimize(shells.data());
    });
}

const int kRounds = 3;

void PrintCostPerPolygon(const BudgetReporter &reporter)
{
    std::map<std::string, std::map<int, double>> usPerPolygon;
    for (size_t k = 0; k < reporter.names.size(); ++k) {
        const std::string &name = reporter.names[k];
        size_t slash = name.find('/');
        int polygons = slash == std::string::npos ? 0 : atoi(name.c_str() + slash + 1);
        if (polygons > 0) {
            KeepLeast(usPerPolygon[name.substr(0, slash)], polygons, reporter.times[k] * 1000.0 / kPolygons);
        }
    }
    printf("\n%d polygons a run, in meshes of (the least of %d rounds)\n", kPolygons, kRounds);
    printf("%-36s %10s %16s %22s\n", "", "polygons", "us per polygon", "growth from 10^4");
    for (const auto &bench : usPerPolygon) {
        const auto &runs = bench.second;
        double base = runs.count(10000) > 0 ? runs.at(10000) : 0.0;
        for (const auto &run : runs) {
            double growth = base > 0 ? run.second / base : 0.0;
            printf("%-36s %10d %16.3f %22.2f%s\n", bench.first.c_str(), run.first, run.second, growth,
                   run.first == 1000000 ? (growth <= kGoal ? "  (goal: at most 1.30)" : "  (goal: at most 1.30; over)")
                                        : "");
        }
    }
}

}  // namespace

int main(int argc, char **argv)
{
    KeepFreedMemory();
    RegisterInRounds({{"BM_AttachSearchTable-grid", BM_AttachSearchTable<BenchOrder::grid>},
                      {"BM_AttachSearchTable-shuffled", BM_AttachSearchTable<BenchOrder::shuffled>},
                      {"BM_BuildWithTableAttached-grid", BM_BuildWithTableAttached<BenchOrder::grid, BuildGrid>},
                      {"BM_BuildWithTableAttached-shuffled",
                       BM_BuildWithTableAttached<BenchOrder::shuffled, BuildGrid>},
                      {"BM_BuildOneByOneWithTable-grid",
                       BM_BuildWithTableAttached<BenchOrder::grid, BuildGridOneByOne>},
                      {"BM_BuildOneByOneWithTable-shuffled",
                       BM_BuildWithTableAttached<BenchOrder::shuffled, BuildGridOneByOne>},
                      {"BM_BuildWithoutTable-grid", BM_BuildWithoutTable<BenchOrder::grid>},
                      {"BM_BuildWithoutTable-shuffled", BM_BuildWithoutTable<BenchOrder::shuffled>}},
                     {10000, 100000, 1000000}, kRounds, benchmark::kMillisecond);
    BudgetReporter reporter;
    RunReporting(argc, argv, reporter);
    PrintCostPerPolygon(reporter);
    return 0;
}
