// The work bounds of the field reader and the PNG decoder on the small
// hostile files that used to cost minutes or gigabytes: each read must end
// within its time budget and hold no more than its memory budget. Each row
// prints the time of one read, the megabytes it held when it ended (heap in
// use, measured by the C library), the most it took while it ran (the growth
// of the resident set of a process that reads it alone) and both budgets
// beside them. The scaling rows show that adding a sub-scenery costs the
// same at every size.

#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/kwlog.h"
#include "geometry/image/kwpng.h"
#include "geometry/scenery/kwscenery.h"
#include "bench/hostilebounds.h"
#include "tests/geometry/scenery/hostilefields.h"

namespace {

using namespace hostilefields;
using namespace hostilebounds;

const double kSecondsBudget = 1.0;  // one whole refused read
const double kMegabytesBudget = 64.0;

void Report(benchmark::State &state, double heldMegabytes, int result)
{
    state.counters["MB_held"] = heldMegabytes;
    state.counters["MB_budget"] = kMegabytesBudget;
    state.counters["s_budget"] = kSecondsBudget;
    state.counters["read_ok"] = result;
}

// Reads the field, measuring the heap the scenery holds after the read
// and, in a read of its own, the most the read took on its way.
void ReadField(benchmark::State &state, const std::string &top)
{
    Quiet quiet;
    double held = 0;
    int result = 0;
    state.counters["MB_peak"] = PeakMegabytes([&top] {
        KwScenery s;
        s.ReadFieldFile(top.c_str());
    });
    for (auto _ : state) {
        double before = HeapMegabytes();
        KwScenery *s = new KwScenery;
        result = s->ReadFieldFile(top.c_str());
        held = HeapMegabytes() - before;
        state.PauseTiming();
        delete s;
        KwSceneryReleaseItemPools();
        state.ResumeTiming();
    }
    Report(state, held, result);
}

void BM_FanOutChain(benchmark::State &state)
{
    Folder folder;
    std::string top;
    for (const File &f : FanOutChain()) {
        std::string path = folder.Write(f.name, f.text);
        top = top.empty() ? path : top;
    }
    ReadField(state, top);
}
BENCHMARK(BM_FanOutChain)->Unit(benchmark::kMillisecond);

void BM_NestedPackages(benchmark::State &state)
{
    Folder folder;
    ReadField(state, folder.Write("TOP.FLD", NestedPackages(16)));
}
BENCHMARK(BM_NestedPackages)->Unit(benchmark::kMillisecond);

void BM_PackageLinesAtTheBound(benchmark::State &state)
{
    Folder folder;
    ReadField(state, folder.Write("TOP.FLD", PackageReadNTimes(Repeat("GND 1 2 3\n", 1024), 2100)));
}
BENCHMARK(BM_PackageLinesAtTheBound)->Unit(benchmark::kMillisecond);

void BM_ItemsAtTheBound(benchmark::State &state)
{
    Folder folder;
    ReadField(state, folder.Write("TOP.FLD", PackageReadNTimes(Repeat("RGN\nEND\n", 128), 2100)));
}
BENCHMARK(BM_ItemsAtTheBound)->Unit(benchmark::kMillisecond);

// A terrain package of 80 x 80 cells named by 1,180 terrain blocks, in 63 KB.
void BM_TerrainPackageNamedOften(benchmark::State &state)
{
    Folder folder;
    ReadField(state, folder.Write("TOP.FLD", TerrainPackageNamedNTimes(80, 1180)));
}
BENCHMARK(BM_TerrainPackageNamedOften)->Unit(benchmark::kMillisecond);

// A terrain package of 11 x 11 cells named by 2,300 terrain blocks.
void BM_SmallTerrainPackageNamedOften(benchmark::State &state)
{
    Folder folder;
    ReadField(state, folder.Write("TOP.FLD", TerrainPackageNamedNTimes(11, 2300)));
}
BENCHMARK(BM_SmallTerrainPackageNamedOften)->Unit(benchmark::kMillisecond);

// A terrain file of 80 x 80 cells named by 1,180 terrain blocks.
void BM_TerrainFileNamedOften(benchmark::State &state)
{
    Folder folder;
    folder.Write("T.TER", Terrain(80));
    ReadField(state, folder.Write("TOP.FLD", TerrainBlocks(1180)));
}
BENCHMARK(BM_TerrainFileNamedOften)->Unit(benchmark::kMillisecond);

// 60,000 empty region blocks read in full (the items bound is 65,536).
void BM_EmptyRegionBlocks(benchmark::State &state)
{
    Folder folder;
    ReadField(state, folder.Write("TOP.FLD", Repeat("RGN\nEND\n", 60000)));
}
BENCHMARK(BM_EmptyRegionBlocks)->Unit(benchmark::kMillisecond);

// Empty sub-field blocks read in full, up to the sub-field bound: the time
// per block stays flat.
void BM_EmptySubFieldBlocks(benchmark::State &state)
{
    Folder folder;
    int n = (int)state.range(0);
    ReadField(state, folder.Write("TOP.FLD", Repeat("FLD\nEND\n", n)));
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_EmptySubFieldBlocks)->Arg(1000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

// Sub-sceneries created directly, past any read bound: flat cost per item.
// The first run at a size pays for touching fresh memory, so each size runs
// for a while.
void BM_CreateChildScenery(benchmark::State &state)
{
    int n = (int)state.range(0);
    for (auto _ : state) {
        KwScenery *s = new KwScenery;
        for (int i = 0; i < n; ++i) {
            benchmark::DoNotOptimize(s->CreateChildScenery());
        }
        state.PauseTiming();
        delete s;
        KwSceneryReleaseItemPools();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CreateChildScenery)->Arg(10000)->Arg(100000)->Arg(400000)->MinTime(2.0)->Unit(benchmark::kMillisecond);

// The header of a one-bit 16384 x 16384 picture with 32 KB of image data:
// refused before any picture memory is taken, whatever the data hold.
void BM_GiantOneBitPng(benchmark::State &state)
{
    Folder folder;
    std::string file("\x89PNG\r\n\x1a\n", 8);
    auto chunk = [&file](const char *type, const std::string &data) {
        uint32_t n = (uint32_t)data.size();
        for (int shift = 24; shift >= 0; shift -= 8) {
            file.push_back((char)(n >> shift));
        }
        file += type;
        file += data;
        file += std::string(4, '\0');  // the decoder does not check CRCs
    };
    chunk("IHDR", std::string("\0\0\x40\0\0\0\x40\0\x01\0\0\0\0", 13));
    chunk("IDAT", std::string(33000, '\0'));
    chunk("IEND", "");
    std::string path = folder.Write("GIANT.PNG", file);
    Quiet quiet;
    double held = 0;
    int result = 0;
    for (auto _ : state) {
        double before = HeapMegabytes();
        KwRawPngDecoder decoder;
        result = decoder.Decode(path.c_str());
        held = HeapMegabytes() - before;
    }
    Report(state, held, result);
}
BENCHMARK(BM_GiantOneBitPng)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
