// SRF mesh reading against mesh-import libraries: a wavy grid of 10^4, 10^5
// and 10^6 triangles, each with a colour and a normal, written as SRF and
// the same vertices, normals and faces as Wavefront OBJ, in grid order and
// shuffled (bench/meshgrid.h). Every reader reads its file into its own mesh
// (this library's KwShell; the peers' own structures). Prints the processor
// time of each read, the cost per triangle and its growth from 10^4 to 10^6
// beside the goal (at most 1.3 in either order), and the SRF read's time over
// each peer's in each order beside the goal: at most 0.4 at 10^6 triangles.
//
// The timed reads follow one untimed read of the same file, as in a program
// that reads meshes over its life: the mesh library keeps the items of a
// freed mesh for the next one, the peers give their memory back to the C
// library. The first read of 10^6 triangles in the process, before any
// other, is timed apart and printed beside the others: on a machine where
// taking fresh memory from the system is slow it is dominated by that.
//
// The peers are the distribution's packages that scripts/bench.sh installs;
// a peer that was not found when the benchmarks were configured is reported
// as missing and the rest still runs.

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/budget.h"
#include "bench/meshgrid.h"
#include "geometry/mesh/kwshell.h"

#ifdef AERO_BENCH_TINYOBJ
#include <tiny_obj_loader.h>
#endif
#ifdef AERO_BENCH_ASSIMP
#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#endif

namespace {

struct Grid {
    int columns, rows;  // quadrilaterals, two triangles each
};

// Triangle count to grid shape.
const std::map<int, Grid> grids = {{10000, {100, 50}}, {100000, {250, 200}}, {1000000, {1000, 500}}};
const BenchOrder orders[] = {BenchOrder::grid, BenchOrder::shuffled};
const double kGoal = 0.4;        // SRF read / peer at 10^6 triangles
const double kGrowthGoal = 1.3;  // cost per triangle at 10^6 / at 10^4

std::string MeshPath(int triangles, BenchOrder order, const char *extension)
{
    return std::string("bench_srf_") + BenchOrderName(order) + "_" + std::to_string(triangles) + "." + extension;
}

// One triangle in both files: its loop (0-based), colour, centre and normal.
void WriteTriangle(FILE *srf, FILE *obj, const BenchMesh &mesh, const BenchFace &f, int number)
{
    const KwVec3 p[3] = {mesh.vertices[f.vertex[0]], mesh.vertices[f.vertex[1]], mesh.vertices[f.vertex[2]]};
    KwVec3 n;
    KwCrossProduct(n, p[1] - p[0], p[2] - p[0]);
    n.Normalize();
    KwVec3 c = (p[0] + p[1] + p[2]) / 3.0;
    fprintf(srf, "F\nV %d %d %d\nC %d\nN %lf %lf %lf %lf %lf %lf\nE\n", f.vertex[0], f.vertex[1], f.vertex[2],
            f.color, c.x(), c.y(), c.z(), n.x(), n.y(), n.z());
    fprintf(obj, "vn %lf %lf %lf\n", n.x(), n.y(), n.z());
    fprintf(obj, "f %d//%d %d//%d %d//%d\n", f.vertex[0] + 1, number, f.vertex[1] + 1, number, f.vertex[2] + 1,
            number);
}

bool WriteMeshes(int triangles, const Grid &g, BenchOrder order)
{
    BenchMesh mesh = MakeBenchGrid(g.columns, g.rows, false, order);
    FILE *srf = fopen(MeshPath(triangles, order, "srf").c_str(), "w");
    FILE *obj = fopen(MeshPath(triangles, order, "obj").c_str(), "w");
    if (srf == nullptr || obj == nullptr) {
        fprintf(stderr, "cannot write the meshes\n");
        return false;
    }
    fprintf(srf, "SURF\n");
    for (const KwVec3 &v : mesh.vertices) {
        fprintf(srf, "V %lf %lf %lf\n", v.x(), v.y(), v.z());
        fprintf(obj, "v %lf %lf %lf\n", v.x(), v.y(), v.z());
    }
    int number = 0;
    for (const BenchFace &f : mesh.faces) {
        WriteTriangle(srf, obj, mesh, f, ++number);
    }
    fprintf(srf, "E\n");
    bool ok = ferror(srf) == 0 && ferror(obj) == 0;
    return (fclose(srf) == 0) & (fclose(obj) == 0) & ok;
}

// The readers: each reads the mesh of the given size and order and tells
// whether it got every triangle.
bool ReadSrf(int triangles, BenchOrder order)
{
    KwShell shell;
    return shell.ReadSrfFile(MeshPath(triangles, order, "srf").c_str()) == KWOK &&
           shell.CountPolygons() == triangles;
}

#ifdef AERO_BENCH_TINYOBJ
bool ReadObjTinyobjloader(int triangles, BenchOrder order)
{
    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
    std::string warn, err;
    bool ok = tinyobj::LoadObj(&attrib, &shapes, &materials, &warn, &err,
                               MeshPath(triangles, order, "obj").c_str());
    return ok && shapes.size() == 1 && shapes[0].mesh.num_face_vertices.size() == (size_t)triangles;
}
#endif

#ifdef AERO_BENCH_ASSIMP
bool ReadObjAssimp(int triangles, BenchOrder order)
{
    Assimp::Importer importer;
    const aiScene *scene = importer.ReadFile(MeshPath(triangles, order, "obj"), 0);
    return scene != nullptr && scene->mNumMeshes == 1 && scene->mMeshes[0]->mNumFaces == (unsigned)triangles;
}
#endif

struct Reader {
    const char *name;     // as the benchmark and the figures name it
    const char *package;  // the peer's package; null for this library
    bool (*read)(int triangles, BenchOrder order);
};

const Reader readers[] = {
    {"srf", nullptr, ReadSrf},
#ifdef AERO_BENCH_TINYOBJ
    {"obj-tinyobjloader", "libtinyobjloader-dev", ReadObjTinyobjloader},
#endif
#ifdef AERO_BENCH_ASSIMP
    {"obj-assimp", "libassimp-dev", ReadObjAssimp},
#endif
};

// A reader on the meshes of one order.
struct Run {
    const Reader *reader;
    BenchOrder order;
};

std::string RunName(const Reader &r, BenchOrder order)
{
    return std::string(r.name) + "-" + BenchOrderName(order);
}

void BM_Read(benchmark::State &state, Run run)
{
    int triangles = (int)state.range(0);
    bool ok = run.reader->read(triangles, run.order);  // untimed, see the head of the file
    for (auto _ : state) {
        ok = ok && run.reader->read(triangles, run.order);
    }
    if (!ok) {
        state.SkipWithError("the read failed");
    }
}

double ProcessSeconds()
{
    return (double)clock() / CLOCKS_PER_SEC;
}

// Milliseconds of processor time of each reader's first read of 10^6
// triangles in each order, by run name, before any other read.
std::map<std::string, double> firstReads;

void TimeFirstReads()
{
    for (BenchOrder order : orders) {
        for (const Reader &r : readers) {
            double start = ProcessSeconds();
            bool ok = r.read(1000000, order);
            firstReads[RunName(r, order)] = ok ? (ProcessSeconds() - start) * 1000.0 : 0.0;
        }
    }
}

// Milliseconds of processor time by run name and triangle count.
std::map<std::string, std::map<int, double>> Table(const BudgetReporter &reporter)
{
    std::map<std::string, std::map<int, double>> table;
    for (size_t k = 0; k < reporter.names.size(); ++k) {
        const std::string &name = reporter.names[k];
        size_t slash = name.find('/');
        if (slash != std::string::npos) {
            table[name.substr(0, slash)][atoi(name.c_str() + slash + 1)] = reporter.times[k];
        }
    }
    return table;
}

void PrintRatio(const char *what, BenchOrder order, const char *package, double srf, double peer, double goal)
{
    if (srf > 0 && peer > 0) {
        printf("%-40s %-8s / %-21s %6.2f", what, BenchOrderName(order), package, srf / peer);
        if (goal > 0) {
            printf(" (goal: at most %.2f)%s", goal, srf / peer <= goal ? "" : " over");
        }
        printf("\n");
    }
}

void PrintReads(const Reader &r, BenchOrder order, const std::map<int, double> &runs)
{
    std::string name = RunName(r, order);
    for (const auto &run : runs) {
        printf("%-18s %-8s %11d %10.1f %10.3f\n", r.name, BenchOrderName(order), run.first, run.second,
               run.second * 1000.0 / run.first);
    }
    printf("%-18s %-8s %11s %10.1f %10.3f   the first read in the process\n", r.name, BenchOrderName(order),
           "1000000", firstReads[name], firstReads[name] / 1000.0);
    if (runs.count(10000) > 0 && runs.count(1000000) > 0 && runs.at(10000) > 0) {
        double growth = runs.at(1000000) / 100.0 / runs.at(10000);
        printf("%-18s %-8s cost per triangle at 10^6 / at 10^4: %.2f", r.name, BenchOrderName(order), growth);
        if (r.package == nullptr) {
            printf(" (goal: at most %.2f)%s", kGrowthGoal, growth <= kGrowthGoal ? "" : " over");
        }
        printf("\n");
    }
}

void PrintFigures(const BudgetReporter &reporter)
{
    auto table = Table(reporter);
    printf("\nreader             order      triangles   ms (cpu)   us per triangle\n");
    for (const Reader &r : readers) {
        for (BenchOrder order : orders) {
            PrintReads(r, order, table[RunName(r, order)]);
        }
    }
    printf("\n");
    for (const char *package : {"libtinyobjloader-dev", "libassimp-dev"}) {
        const Reader *peer = nullptr;
        for (const Reader &r : readers) {
            peer = r.package != nullptr && strcmp(r.package, package) == 0 ? &r : peer;
        }
        if (peer == nullptr) {
            printf("peer %s: not built (not installed when configured; scripts/bench.sh installs it)\n", package);
            continue;
        }
        for (BenchOrder order : orders) {
            std::string ours = RunName(readers[0], order), theirs = RunName(*peer, order);
            PrintRatio("SRF read / OBJ import, 10^6 triangles", order, package, table[ours][1000000],
                       table[theirs][1000000], kGoal);
            PrintRatio("the same, the first read in the process", order, package, firstReads[ours],
                       firstReads[theirs], 0.0);
        }
    }
}

}  // namespace

int main(int argc, char **argv)
{
    for (const auto &g : grids) {
        for (BenchOrder order : orders) {
            if (!WriteMeshes(g.first, g.second, order)) {
                return 1;
            }
        }
    }
    TimeFirstReads();
    // Size by size and order by order, the readers one after the other, so
    // that the times compared were taken close together on a busy machine.
    for (const auto &g : grids) {
        for (BenchOrder order : orders) {
            for (const Reader &r : readers) {
                benchmark::RegisterBenchmark(RunName(r, order).c_str(), BM_Read, Run{&r, order})
                    ->Arg(g.first)
                    ->Unit(benchmark::kMillisecond)
                    ->MinTime(2.0);
            }
        }
    }
    BudgetReporter reporter;
    RunReporting(argc, argv, reporter);
    PrintFigures(reporter);
    for (const auto &g : grids) {
        for (BenchOrder order : orders) {
            remove(MeshPath(g.first, order, "srf").c_str());
            remove(MeshPath(g.first, order, "obj").c_str());
        }
    }
    return 0;
}
