// Loading a shell visual of 100k polygons from an SRF file: the mesh read
// plus the visual's end-of-read work (attributes, normals, orientation, the
// drawing sort, centres), without and with tessellation. The time per
// iteration is the time of one load.
//
// The mesh is a wavy grid of quadrilaterals, some given without a normal,
// some bright, in a few colours, with smooth vertices and a "ZA" line, so
// every step of the end of the read has work to do.

#include <math.h>
#include <stdio.h>
#include <unistd.h>

#include <string>

#include <benchmark/benchmark.h>

#include "core/kwprintf.h"
#include "geometry/models/kwshellvisual.h"
#include "geometry/models/kwshellvisualdraw.h"

namespace {

const int gridSide = 317;  // 316 x 316 quadrilaterals: 99856 polygons

double Height(int i, int j)
{
    return 0.3 * sin(0.1 * i) * cos(0.13 * j);
}

void WriteGrid(FILE *fp)
{
    fprintf(fp, "SURF\n");
    for (int j = 0; j < gridSide; ++j) {
        for (int i = 0; i < gridSide; ++i) {
            fprintf(fp, "V %d %.6f %d%s\n", i, Height(i, j), j, (i + j) % 3 == 0 ? " R" : "");
        }
    }
    for (int j = 0; j + 1 < gridSide; ++j) {
        for (int i = 0; i + 1 < gridSide; ++i) {
            int v = j * gridSide + i;
            fprintf(fp, "F\n%sC %d\nV %d %d %d %d\n", (i % 17 == 0) ? "B\n" : "", (i * 7 + j) % 5 * 3000, v,
                    v + gridSide, v + gridSide + 1, v + 1);
            if ((i + j) % 4 != 0) {
                fprintf(fp, "N %d.5 0 %d.5 0 1 0\n", i, j);
            }
            fprintf(fp, "E\n");
        }
    }
    fprintf(fp, "ZA 0 128 10 64 20 32\n");
}

// The generated file, written once per process.
const std::string &GridFile()
{
    static std::string path;
    if (path.empty()) {
        path = "/tmp/aerodrift-bench-shellvisual-" + std::to_string((long)getpid()) + ".srf";
        FILE *fp = fopen(path.c_str(), "w");
        if (fp != nullptr) {
            WriteGrid(fp);
            fclose(fp);
        }
    }
    return path;
}

// Keeps the library's own prints ("Tessellating...") out of the report.
class Silent : public KwPrintf
{
public:
    Silent()
    {
        outputEnabled = 0;
    }
};

void BM_LoadShellVisual(benchmark::State &state)
{
    const std::string &fn = GridFile();
    int saved = kwShellVisualTessellate;
    kwShellVisualTessellate = (int)state.range(0);
    Silent silent;
    KwPrintf *previous = KwPrintf::GetCurrent();
    silent.SetCurrent();
    int polygons = 0;
    for (auto _ : state) {
        KwShellVisual visual;
        if (visual.ReadSrfFile(fn.c_str()) != KWOK) {
            state.SkipWithError("the generated mesh did not load");
            break;
        }
        polygons = visual.CountPolygons();
    }
    kwCurrentPrintf = previous;
    kwShellVisualTessellate = saved;
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_LoadShellVisual)->Arg(0)->Arg(1)->ArgName("tessellate")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    remove(GridFile().c_str());
    return 0;
}
