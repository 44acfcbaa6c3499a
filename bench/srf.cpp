// SRF mesh reading against mesh-import libraries: a wavy grid of 10^4, 10^5
// and 10^6 triangles, each with a colour and a normal, written as SRF and
// the same vertices, normals and faces as Wavefront OBJ. Every reader reads
// its file into its own mesh (this library's KwShell; the peers' own
// structures). Prints the processor time of each read, the cost per triangle
// and its growth from 10^4 to 10^6, and the SRF read's time over each peer's
// beside the goal: at most 0.5 at 10^6 triangles.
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
const double kGoal = 0.5;

double Height(int x, int z)
{
    return 0.3 * sin(x * 0.21) + 0.2 * cos(z * 0.17);
}

std::string MeshPath(int triangles, const char *extension)
{
    return "bench_srf_" + std::to_string(triangles) + "." + extension;
}

KwVec3 Position(int x, int z)
{
    return KwVec3(x, Height(x, z), z);
}

// One triangle in both files: its loop (0-based), colour, centre and normal.
void WriteTriangle(FILE *srf, FILE *obj, const int loop[3], int color, int number, const Grid &g)
{
    KwVec3 p[3];
    for (int k = 0; k < 3; ++k) {
        p[k] = Position(loop[k] % (g.columns + 1), loop[k] / (g.columns + 1));
    }
    KwVec3 n;
    KwCrossProduct(n, p[1] - p[0], p[2] - p[0]);
    n.Normalize();
    KwVec3 c = (p[0] + p[1] + p[2]) / 3.0;
    fprintf(srf, "F\nV %d %d %d\nC %d\nN %lf %lf %lf %lf %lf %lf\nE\n", loop[0], loop[1], loop[2], color, c.x(),
            c.y(), c.z(), n.x(), n.y(), n.z());
    fprintf(obj, "vn %lf %lf %lf\n", n.x(), n.y(), n.z());
    fprintf(obj, "f %d//%d %d//%d %d//%d\n", loop[0] + 1, number, loop[1] + 1, number, loop[2] + 1, number);
}

bool WriteMeshes(int triangles, const Grid &g)
{
    FILE *srf = fopen(MeshPath(triangles, "srf").c_str(), "w");
    FILE *obj = fopen(MeshPath(triangles, "obj").c_str(), "w");
    if (srf == nullptr || obj == nullptr) {
        fprintf(stderr, "cannot write the meshes\n");
        return false;
    }
    fprintf(srf, "SURF\n");
    for (int z = 0; z <= g.rows; ++z) {
        for (int x = 0; x <= g.columns; ++x) {
            fprintf(srf, "V %lf %lf %lf\n", (double)x, Height(x, z), (double)z);
            fprintf(obj, "v %lf %lf %lf\n", (double)x, Height(x, z), (double)z);
        }
    }
    int number = 0;
    for (int z = 0; z < g.rows; ++z) {
        for (int x = 0; x < g.columns; ++x) {
            int a = z * (g.columns + 1) + x;
            int first[3] = {a, a + g.columns + 1, a + 1};
            int second[3] = {a + 1, a + g.columns + 1, a + g.columns + 2};
            WriteTriangle(srf, obj, first, (x * 31 + z) % 32768, ++number, g);
            WriteTriangle(srf, obj, second, (x * 17 + z) % 32768, ++number, g);
        }
    }
    fprintf(srf, "E\n");
    bool ok = ferror(srf) == 0 && ferror(obj) == 0;
    return (fclose(srf) == 0) & (fclose(obj) == 0) & ok;
}

// The readers: each reads the mesh of the given size and tells whether it
// got every triangle.
bool ReadSrf(int triangles)
{
    KwShell shell;
    return shell.ReadSrfFile(MeshPath(triangles, "srf").c_str()) == KWOK && shell.CountPolygons() == triangles;
}

#ifdef AERO_BENCH_TINYOBJ
bool ReadObjTinyobjloader(int triangles)
{
    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
    std::string warn, err;
    bool ok = tinyobj::LoadObj(&attrib, &shapes, &materials, &warn, &err, MeshPath(triangles, "obj").c_str());
    return ok && shapes.size() == 1 && shapes[0].mesh.num_face_vertices.size() == (size_t)triangles;
}
#endif

#ifdef AERO_BENCH_ASSIMP
bool ReadObjAssimp(int triangles)
{
    Assimp::Importer importer;
    const aiScene *scene = importer.ReadFile(MeshPath(triangles, "obj"), 0);
    return scene != nullptr && scene->mNumMeshes == 1 && scene->mMeshes[0]->mNumFaces == (unsigned)triangles;
}
#endif

struct Reader {
    const char *name;     // as the benchmark and the figures name it
    const char *package;  // the peer's package; null for this library
    bool (*read)(int triangles);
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

void BM_Read(benchmark::State &state, const Reader *reader)
{
    int triangles = (int)state.range(0);
    bool ok = reader->read(triangles);  // untimed, see the head of the file
    for (auto _ : state) {
        ok = ok && reader->read(triangles);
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
// triangles, in the order of the readers, before any other read.
std::map<std::string, double> firstReads;

void TimeFirstReads()
{
    for (const Reader &r : readers) {
        double start = ProcessSeconds();
        bool ok = r.read(1000000);
        firstReads[r.name] = ok ? (ProcessSeconds() - start) * 1000.0 : 0.0;
    }
}

// Milliseconds of processor time by reader name and triangle count.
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

void PrintRatio(const char *what, const char *package, double srf, double peer)
{
    if (srf > 0 && peer > 0) {
        printf("%-44s / %-21s %6.2f (goal: at most %.2f)%s\n", what, package, srf / peer, kGoal,
               srf / peer <= kGoal ? "" : " over");
    }
}

void PrintFigures(const BudgetReporter &reporter)
{
    auto table = Table(reporter);
    printf("\nreader               triangles   ms (cpu)   us per triangle\n");
    for (const Reader &r : readers) {
        const auto &runs = table[r.name];
        for (const auto &run : runs) {
            printf("%-18s %11d %10.1f %10.3f\n", r.name, run.first, run.second, run.second * 1000.0 / run.first);
        }
        printf("%-18s %11s %10.1f %10.3f   the first read in the process\n", r.name, "1000000",
               firstReads[r.name], firstReads[r.name] / 1000.0);
        if (runs.count(10000) > 0 && runs.count(1000000) > 0 && runs.at(10000) > 0) {
            printf("%-18s cost per triangle at 10^6 / at 10^4: %.2f\n", r.name, runs.at(1000000) / 100.0 / runs.at(10000));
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
        auto &srf = table["srf"];
        auto &theirs = table[peer->name];
        PrintRatio("SRF read / OBJ import, 10^6 triangles", package, srf[1000000], theirs[1000000]);
        PrintRatio("the same, the first read in the process", package, firstReads["srf"], firstReads[peer->name]);
    }
}

}  // namespace

int main(int argc, char **argv)
{
    for (const auto &g : grids) {
        if (!WriteMeshes(g.first, g.second)) {
            return 1;
        }
    }
    TimeFirstReads();
    // Size by size, the readers one after the other, so that the times
    // compared were taken close together on a busy machine.
    for (const auto &g : grids) {
        for (const Reader &r : readers) {
            benchmark::RegisterBenchmark(r.name, BM_Read, &r)->Arg(g.first)->Unit(benchmark::kMillisecond)->MinTime(2.0);
        }
    }
    BudgetReporter reporter;
    RunReporting(argc, argv, reporter);
    PrintFigures(reporter);
    for (const auto &g : grids) {
        remove(MeshPath(g.first, "srf").c_str());
        remove(MeshPath(g.first, "obj").c_str());
    }
    return 0;
}
