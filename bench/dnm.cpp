// Building the part tree of a dynamic model of 4,000 parts: every part
// names its three children (a tree of eight levels), and the model is read
// line by line from memory, so the figure is the read and the tree, without
// the disk; and a hostile model whose parts all name one another. Prints
// each time beside the budget.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/budget.h"
#include "core/kwlog.h"
#include "core/kwprintf.h"
#include "geometry/models/kwdnm.h"

namespace {

const double kBudgetMs = 50.0;

class DropLog : public KwLogSink
{
public:
    void Write(const KwLogMessage &) override
    {
    }
};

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

void ReadModel(KwDynamicModel &model, const std::vector<std::string> &lines)
{
    model.BeginRead("MEMORY.DNM");
    for (const std::string &line : lines) {
        model.ReadDnmLine(line.c_str());
    }
    model.EndRead();
}

void BM_DnmPartTree(benchmark::State &state)
{
    std::vector<std::string> lines = ModelLines((int)state.range(0));
    for (auto _ : state) {
        KwDynamicModel model;
        ReadModel(model, lines);
        if (model.CountRoots() != 1) {
            state.SkipWithError("the tree has more than one root");
            break;
        }
    }
}
BENCHMARK(BM_DnmPartTree)->Arg(4000)->Unit(benchmark::kMillisecond);

// Parts that all have one name and each name it as a child: every part
// names every part, 4,000,000 links for 2,000 parts. The read is refused.
void BM_DnmPartsOfOneName(benchmark::State &state)
{
    std::vector<std::string> lines = {"DYNAMODEL", "DNMVER 1"};
    for (int i = 0; i < (int)state.range(0); ++i) {
        lines.insert(lines.end(), {"SRF A", "CLD A", "END"});
    }
    lines.push_back("END");
    KwPrintf silent;
    silent.outputEnabled = 0;
    KwPrintf *saved = KwPrintf::GetCurrent();
    silent.SetCurrent();
    DropLog drop;
    KwLogSink *savedLog = KwSetLogSink(&drop);
    for (auto _ : state) {
        KwDynamicModel model;
        ReadModel(model, lines);
    }
    kwCurrentPrintf = saved;
    KwSetLogSink(savedLog);
}
BENCHMARK(BM_DnmPartsOfOneName)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return RunWithBudget(argc, argv, kBudgetMs, "ms");
}
