// Building the part tree of a dynamic model of 4,000 parts: every part
// names its three children (a tree of eight levels), and the model is read
// line by line from memory, so the figure is the read and the tree, without
// the disk. Prints the time beside its budget.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/budget.h"
#include "geometry/models/kwdnm.h"

namespace {

const double kBudgetMs = 50.0;

std::vector<std::string> ModelLines(int parts)
{
    std::vector<std::string> lines = {"DYNAMODEL", "DNMVER 1"};
    for (int i = 0; i < parts; ++i) {
        lines.push_back("SRF PART" + std::to_string(i));
        for (int c = 3 * i + 1; c <= 3 * i + 3 && c < parts; ++c) {
            lines.push_back("CLD PART" + std::to_string(c));
        }
        lines.push_back("END");
    }
    lines.push_back("END");
    return lines;
}

void BM_DnmPartTree(benchmark::State &state)
{
    std::vector<std::string> lines = ModelLines((int)state.range(0));
    for (auto _ : state) {
        KwDynamicModel model;
        model.BeginRead("MEMORY.DNM");
        for (const std::string &line : lines) {
            model.ReadDnmLine(line.c_str());
        }
        model.EndRead();
        if (model.CountRoots() != 1) {
            state.SkipWithError("the tree has more than one root");
            break;
        }
    }
}
BENCHMARK(BM_DnmPartTree)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return RunWithBudget(argc, argv, kBudgetMs, "ms");
}
