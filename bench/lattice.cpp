// Inside tests on a cloud-sized closed mesh (168 triangles): the mesh's own
// ray-parity test against the shell lattice the clouds use (6 x 6 x 6 cells,
// no polygon-to-cell table) and the octree (depth 5), over one fixed set of
// points in the mesh's box. Prints the speed-ups over the mesh's test.

#include <math.h>
#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/kwconstants.h"
#include "core/kwprintf.h"
#include "geometry/kwoctree.h"
#include "geometry/mesh/kwshell.h"
#include "geometry/mesh/kwshelllattice.h"

namespace {

const double kPi = KW_PI;

// A lumpy ellipsoid of 8 latitude bands and 12 meridians, 2000 m across and
// 600 m high, like a cloud.
void MakeCloud(KwShell &shell)
{
    const int bands = 8, meridians = 12;
    std::vector<KwShellVtxHandle> v;
    auto at = [](double lat, double lon) {
        double r = 1.0 + 0.12 * sin(3 * lon) * cos(2 * lat) + 0.08 * cos(5 * lon + lat);
        return KwVec3(1000 * r * cos(lat) * cos(lon), 300 * r * sin(lat), 1000 * r * cos(lat) * sin(lon));
    };
    KwShellVtxHandle south = shell.AddVertex(at(-kPi / 2, 0));
    KwShellVtxHandle north = shell.AddVertex(at(kPi / 2, 0));
    for (int b = 1; b < bands; ++b) {
        for (int m = 0; m < meridians; ++m) {
            v.push_back(shell.AddVertex(at(-kPi / 2 + kPi * b / bands, 2 * kPi * m / meridians)));
        }
    }
    auto ring = [&](int b, int m) { return v[(b - 1) * meridians + (m % meridians)]; };
    for (int m = 0; m < meridians; ++m) {
        KwShellVtxHandle s[3] = {south, ring(1, m + 1), ring(1, m)};
        shell.AddPolygon(3, s);
        KwShellVtxHandle n[3] = {north, ring(bands - 1, m), ring(bands - 1, m + 1)};
        shell.AddPolygon(3, n);
        for (int b = 1; b < bands - 1; ++b) {
            KwShellVtxHandle t1[3] = {ring(b, m), ring(b, m + 1), ring(b + 1, m + 1)};
            KwShellVtxHandle t2[3] = {ring(b, m), ring(b + 1, m + 1), ring(b + 1, m)};
            shell.AddPolygon(3, t1);
            shell.AddPolygon(3, t2);
        }
    }
}

// The built indexes and the probe points, made once.
struct Fixture {
    KwShell shell;
    KwShellLattice lattice;
    KwShellOctree octree;
    std::vector<KwVec3> points;

    Fixture() : lattice(16)
    {
        MakeCloud(shell);
        KwPrintf silent;  // the builds print their progress
        KwPrintf *saved = KwPrintf::GetCurrent();
        silent.outputEnabled = 0;
        silent.SetCurrent();
        lattice.DisablePolygonToCellTable();
        lattice.SetDomain(shell, 6, 6, 6);
        shell.MakeOctree(octree, 5, 1.1);
        kwCurrentPrintf = saved;
        KwVec3 lo, hi;
        shell.BoundingBox(lo, hi);
        uint32_t state = 12345;
        for (int i = 0; i < 1024; ++i) {
            double f[3];
            for (double &c : f) {
                state = state * 1664525u + 1013904223u;
                c = (state >> 8) / 16777216.0;
            }
            points.push_back(KwVec3(lo.x() + (hi.x() - lo.x()) * f[0], lo.y() + (hi.y() - lo.y()) * f[1],
                                    lo.z() + (hi.z() - lo.z()) * f[2]));
        }
    }
};

Fixture &Cloud()
{
    static Fixture fixture;
    return fixture;
}

// One inside test per iteration, cycling through the probe points.
template <class Test>
void RunProbes(benchmark::State &state, Test test)
{
    Fixture &f = Cloud();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(test(f, f.points[i++ % f.points.size()]));
    }
}

void BM_MeshRayTest(benchmark::State &state)
{
    RunProbes(state, [](Fixture &f, const KwVec3 &p) { return f.shell.IsInsideSolid(p, 0); });
}
BENCHMARK(BM_MeshRayTest);

void BM_LatticeInside(benchmark::State &state)
{
    RunProbes(state, [](Fixture &f, const KwVec3 &p) { return f.lattice.CheckInsideSolid(p); });
}
BENCHMARK(BM_LatticeInside);

void BM_OctreeInside(benchmark::State &state)
{
    RunProbes(state, [](Fixture &f, const KwVec3 &p) { return f.octree.CheckInsideSolid(p); });
}
BENCHMARK(BM_OctreeInside);

// Keeps each benchmark's time per test beside the usual console report.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> cpuTime;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            cpuTime[run.benchmark_name()] = run.GetAdjustedCPUTime();
        }
    }
};

}  // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double mesh = reporter.cpuTime["BM_MeshRayTest"];
    for (const char *name : {"BM_LatticeInside", "BM_OctreeInside"}) {
        if (reporter.cpuTime[name] > 0.0 && mesh > 0.0) {
            printf("%s speed-up over the mesh's ray test: %.1fx\n", name, mesh / reporter.cpuTime[name]);
        }
    }
    return 0;
}
