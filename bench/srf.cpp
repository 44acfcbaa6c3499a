// SRF mesh reading, search-table attachment and adding polygons to a mesh
// with a table attached, on generated meshes of 1k to 1M quadrilaterals (a
// wavy grid with a colour and a normal per polygon). Prints the cost per
// polygon of each and its growth from 10k to 1M polygons beside the target:
// a flat cost per polygon. Built with AERO_BENCH_ASSIMP (scripts/bench.sh), it also imports
// the same mesh written as Wavefront OBJ (positions, normals, faces) with a
// widely used mesh-import library and prints the ratio of the two read
// times (target: at most 1.0).

#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/budget.h"

#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshellsearch.h"

#ifdef AERO_BENCH_ASSIMP
#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#endif

namespace {

struct Grid {
    int columns, rows;
};

// Polygon count to grid shape.
const std::map<int, Grid> grids = {
    {1000, {40, 25}}, {10000, {100, 100}}, {100000, {400, 250}}, {1000000, {1000, 1000}}};

double Height(int x, int z)
{
    return 0.3 * sin(x * 0.21) + 0.2 * cos(z * 0.17);
}

std::string MeshPath(int polygons, const char *extension)
{
    return "bench_srf_" + std::to_string(polygons) + "." + extension;
}

// One file per format with the same vertices and loops.
void WriteMeshes(int polygons, const Grid &g)
{
    FILE *srf = fopen(MeshPath(polygons, "srf").c_str(), "w");
    FILE *obj = fopen(MeshPath(polygons, "obj").c_str(), "w");
    if (srf == nullptr || obj == nullptr) {
        fprintf(stderr, "cannot write the meshes\n");
        return;
    }
    fprintf(srf, "SURF\n");
    for (int z = 0; z <= g.rows; ++z) {
        for (int x = 0; x <= g.columns; ++x) {
            fprintf(srf, "V %lf %lf %lf\n", (double)x, Height(x, z), (double)z);
            fprintf(obj, "v %lf %lf %lf\n", (double)x, Height(x, z), (double)z);
        }
    }
    for (int z = 0; z < g.rows; ++z) {
        for (int x = 0; x < g.columns; ++x) {
            int a = z * (g.columns + 1) + x;
            int loop[4] = {a, a + g.columns + 1, a + g.columns + 2, a + 1};
            KwVec3 n(-(Height(x + 1, z) - Height(x, z)), 1.0, -(Height(x, z + 1) - Height(x, z)));
            n.Normalize();
            fprintf(srf, "F\nV %d %d %d %d\nC %d\nN %lf %lf %lf %lf %lf %lf\nE\n", loop[0], loop[1], loop[2],
                    loop[3], (x * 31 + z) % 32768, x + 0.5, Height(x, z), z + 0.5, n.x(), n.y(), n.z());
            fprintf(obj, "vn %lf %lf %lf\n", n.x(), n.y(), n.z());
            int k = z * g.columns + x + 1;
            fprintf(obj, "f %d//%d %d//%d %d//%d %d//%d\n", loop[0] + 1, k, loop[1] + 1, k, loop[2] + 1, k,
                    loop[3] + 1, k);
        }
    }
    fprintf(srf, "E\n");
    fclose(srf);
    fclose(obj);
}

std::map<int, double> srfSeconds, objSeconds;  // per read, by polygon count

template <class Read>
void Timed(benchmark::State &state, std::map<int, double> &seconds, Read read)
{
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (!read()) {
            state.SkipWithError("the read failed");
            break;
        }
    }
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    seconds[(int)state.range(0)] = elapsed.count() / (double)state.iterations();
}

void BM_ReadSrf(benchmark::State &state)
{
    std::string path = MeshPath((int)state.range(0), "srf");
    Timed(state, srfSeconds, [&] {
        KwShell shell;
        return shell.ReadSrfFile(path.c_str()) == KWOK && shell.CountPolygons() == state.range(0);
    });
}

// The table made with the default hash size of 1024, as the library makes
// it, and with one sized to the mesh (range 1: 1), which keeps every
// bucket and edge list short.
void BM_AttachSearchTable(benchmark::State &state)
{
    KwShell shell;
    shell.ReadSrfFile(MeshPath((int)state.range(0), "srf").c_str());
    int hashSize = state.range(1) == 1 ? (int)state.range(0) : 1024;
    for (auto _ : state) {
        KwShellSearchTable table(hashSize);
        shell.AttachSearchTable(&table);
        benchmark::DoNotOptimize(table.CountEdges(shell));
        shell.DetachSearchTable();
    }
}

// Builds the grid with a default table attached from the start: every
// polygon added is entered in the five tables at once.
void BM_AddPolygonsAttached(benchmark::State &state)
{
    const Grid &g = grids.at((int)state.range(0));
    for (auto _ : state) {
        KwShell shell;
        KwShellSearchTable table;
        shell.AttachSearchTable(&table);
        std::vector<KwShellVtxHandle> v;
        for (int z = 0; z <= g.rows; ++z) {
            for (int x = 0; x <= g.columns; ++x) {
                v.push_back(shell.AddVertex(KwVec3(x, Height(x, z), z)));
            }
        }
        for (int z = 0; z < g.rows; ++z) {
            for (int x = 0; x < g.columns; ++x) {
                int a = z * (g.columns + 1) + x;
                KwShellVtxHandle loop[4] = {v[a], v[a + g.columns + 1], v[a + g.columns + 2], v[a + 1]};
                shell.AddPolygon(4, loop);
            }
        }
        benchmark::DoNotOptimize(table.CountEdges(shell));
        shell.DetachSearchTable();
    }
}

BENCHMARK(BM_ReadSrf)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AttachSearchTable)
    ->ArgsProduct({{1000, 10000, 100000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddPolygonsAttached)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

#ifdef AERO_BENCH_ASSIMP
void BM_ImportObj(benchmark::State &state)
{
    std::string path = MeshPath((int)state.range(0), "obj");
    Timed(state, objSeconds, [&] {
        Assimp::Importer importer;
        const aiScene *scene = importer.ReadFile(path, 0);
        return scene != nullptr && scene->mNumMeshes > 0 && scene->mMeshes[0]->mNumFaces == state.range(0);
    });
}
BENCHMARK(BM_ImportObj)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
#endif

// The polygon count is the first argument in a run's name ("BM_x/10000/0").
int PolygonsOf(const std::string &name)
{
    size_t slash = name.find('/');
    return slash == std::string::npos ? 0 : atoi(name.c_str() + slash + 1);
}

// The run's name without its polygon count: "BM_x/10000/0" to "BM_x/0".
std::string Family(const std::string &name)
{
    size_t first = name.find('/');
    size_t second = name.find('/', first + 1);
    return name.substr(0, first) + (second == std::string::npos ? "" : name.substr(second));
}

// Per run the microseconds per polygon; per benchmark the growth of that
// cost from 10k to 1M polygons.
void PrintCostPerPolygon(const BudgetReporter &reporter)
{
    const double kTargetGrowth = 2.0;
    std::map<std::string, double> at10k;
    for (size_t k = 0; k < reporter.times.size(); ++k) {
        const std::string &name = reporter.names[k];
        int polygons = PolygonsOf(name);
        if (polygons <= 0) {
            continue;
        }
        double us = reporter.times[k] * 1000.0 / polygons;  // times are in milliseconds
        printf("%-45s %8.3f us per polygon\n", name.c_str(), us);
        std::string family = Family(name);
        if (polygons == 10000) {
            at10k[family] = us;
        } else if (polygons == 1000000 && at10k.count(family) > 0 && at10k[family] > 0) {
            printf("%-45s cost per polygon at 1M / at 10k: %.2f (target: at most %.1f)\n", family.c_str(),
                   us / at10k[family], kTargetGrowth);
        }
    }
}

}  // namespace

int main(int argc, char **argv)
{
    for (const auto &g : grids) {
        WriteMeshes(g.first, g.second);
    }
    benchmark::Initialize(&argc, argv);
    BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintCostPerPolygon(reporter);
    for (const auto &g : grids) {
        auto srf = srfSeconds.find(g.first);
        auto obj = objSeconds.find(g.first);
        if (srf != srfSeconds.end() && obj != objSeconds.end() && obj->second > 0) {
            printf("%d polygons: SRF read / OBJ import time: %.2f (target: at most 1.00)\n", g.first,
                   srf->second / obj->second);
        }
    }
    for (const auto &g : grids) {
        remove(MeshPath(g.first, "srf").c_str());
        remove(MeshPath(g.first, "obj").c_str());
    }
    return 0;
}
