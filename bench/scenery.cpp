// The per-frame scenery queries on a generated airfield of a few hundred
// items: terrain elevation (with and without the normal), the regions at a
// point, and whether a point is near a mesh box. One query per iteration,
// cycling over fixed points spread across the field, so the times printed
// are per query.

#include <stdint.h>

#include <vector>

#include <benchmark/benchmark.h>

#include "geometry/scenery/kwscenery.h"

namespace {

// A fixed linear congruential sequence: the same field on every machine.
class Sequence
{
public:
    double Uniform(double lo, double hi)
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return lo + (hi - lo) * (double)(state >> 11) * (1.0 / 9007199254740992.0);
    }

private:
    uint64_t state = 12345;
};

void AddBox(KwScenery &s, Sequence &seq, double spread)
{
    KwSceneryShell *shell = s.CreateShell();
    double w = seq.Uniform(5, 30), h = seq.Uniform(3, 20), d = seq.Uniform(5, 30);
    for (int i = 0; i < 8; ++i) {
        shell->GetShell().AddVertex(KwVec3((i & 1) ? w : -w, (i & 2) ? h : 0, (i & 4) ? d : -d));
    }
    shell->Position().Set(seq.Uniform(-spread, spread), 0, seq.Uniform(0, 4 * spread));
    shell->Attitude().Set(seq.Uniform(-3, 3), 0, 0);
}

void AddRegion(KwScenery &s, Sequence &seq, double spread, int id)
{
    KwSceneryRectRegion *r = s.CreateRectRegion();
    r->SetRectangle(-seq.Uniform(5, 30), 0, seq.Uniform(5, 30), seq.Uniform(50, 400));
    r->Position().Set(seq.Uniform(-spread, spread), 0, seq.Uniform(0, 4 * spread));
    r->Attitude().Set(seq.Uniform(-3, 3), 0, 0);
    r->SetId(id);
}

void AddGrid(KwScenery &s, Sequence &seq, double x, double z)
{
    KwSceneryElevationGrid *g = s.CreateElevationGrid();
    KwElevationGridMesh &mesh = g->GetMesh();
    mesh.Create(16, 16, 100, 100, KwColorGreen());
    for (int r = 0; r <= 16; ++r) {
        for (int c = 0; c <= 16; ++c) {
            mesh.GetNode(c, r)->elevation = seq.Uniform(-20, 60);
        }
    }
    mesh.ComputeNormals();
    g->Position().Set(x, 0, z);
}

void Fill(KwScenery &s, Sequence &seq, int boxes, int regions, double spread)
{
    for (int i = 0; i < boxes; ++i) {
        AddBox(s, seq, spread);
    }
    for (int i = 0; i < regions; ++i) {
        AddRegion(s, seq, spread, i % 4);
    }
    for (int i = 0; i < regions / 3; ++i) {
        KwSceneryGndObj *g = s.CreateGndObj();
        g->Position().Set(seq.Uniform(-spread, spread), 0, seq.Uniform(0, 4 * spread));
        KwScenery2DDrawing *map = s.CreateMap();
        map->GetDrawing().CreateElement(KW2DELEM_PLG)->points.Append(KwVec2(seq.Uniform(0, 50), 0));
    }
}

// About 400 items: a top field with four terrain grids, 100 boxes, 120
// regions, maps and ground objects, and four turned sub-fields with their
// own grid, boxes and regions.
KwScenery *MakeAirfield()
{
    Sequence seq;
    KwScenery *field = new KwScenery;
    Fill(*field, seq, 100, 120, 800);
    for (int i = 0; i < 4; ++i) {
        AddGrid(*field, seq, -1600 + 1600 * (i % 2), 1600 * (i / 2));
        KwScenery *sub = field->CreateChildScenery();
        Fill(*sub, seq, 20, 10, 200);
        AddGrid(*sub, seq, -800, 0);
        sub->Position().Set(seq.Uniform(-1000, 1000), 0, seq.Uniform(0, 3000));
        sub->Attitude().Set(seq.Uniform(-3, 3), 0, 0);
    }
    field->ComputeBoundingBox();
    return field;
}

const KwScenery &Airfield()
{
    static KwScenery *field = MakeAirfield();
    return *field;
}

const std::vector<KwVec3> &Points()
{
    static std::vector<KwVec3> points = [] {
        Sequence seq;
        std::vector<KwVec3> p;
        for (int i = 0; i < 256; ++i) {
            p.push_back(KwVec3(seq.Uniform(-1800, 1800), seq.Uniform(0, 40), seq.Uniform(-100, 3300)));
        }
        return p;
    }();
    return points;
}

void BM_Elevation(benchmark::State &state)
{
    const KwScenery &field = Airfield();
    const std::vector<KwVec3> &p = Points();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(field.GetElevation(p[i++ % p.size()]));
    }
}
BENCHMARK(BM_Elevation);

void BM_ElevationAndNormal(benchmark::State &state)
{
    const KwScenery &field = Airfield();
    const std::vector<KwVec3> &p = Points();
    size_t i = 0;
    double e;
    KwVec3 n;
    for (auto _ : state) {
        field.GetElevationAndNormal(e, p[i++ % p.size()], n);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_ElevationAndNormal);

void BM_RegionsAtPoint(benchmark::State &state)
{
    const KwScenery &field = Airfield();
    const std::vector<KwVec3> &p = Points();
    size_t i = 0;
    KwSceneryRegionList regions;
    for (auto _ : state) {
        benchmark::DoNotOptimize(field.CollectRegionsAtPoint(regions, p[i++ % p.size()]));
    }
}
BENCHMARK(BM_RegionsAtPoint);

void BM_NearMeshBox(benchmark::State &state)
{
    const KwScenery &field = Airfield();
    const std::vector<KwVec3> &p = Points();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(field.IsInsideShellBox(p[i++ % p.size()], 1.0));
    }
}
BENCHMARK(BM_NearMeshBox);

}  // namespace

BENCHMARK_MAIN();
