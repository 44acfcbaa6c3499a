// The cost of reading the hostile 2-D drawings (tests/geometry/scenery/
// hostiledrawings.h) with the polygon subdivision on, as the saver reads a
// field's drawings once its Direct3D device has started: each row prints the
// time of one read beside its budget, 0.1 s for the drawings of about 200
// points, 1 s for the ones that fill most of 64 KB.

#include <stdio.h>

#include <map>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/budget.h"
#include "bench/hostilebounds.h"
#include "geometry/models/kwshellvisualdraw.h"
#include "geometry/scenery/kw2ddrawing.h"
#include "tests/geometry/scenery/hostiledrawings.h"

namespace {

std::map<std::string, double> budgetMs;

void ReadDrawing(benchmark::State &state, const std::string &path)
{
    hostilebounds::Quiet quiet;
    const int saved = kwShellVisualTessellate;
    kwShellVisualTessellate = 1;
    int elements = 0;
    for (auto _ : state) {
        Kw2DDrawing d;
        d.ReadPict2File(path.c_str());
        state.PauseTiming();
        elements = 0;
        for (const Kw2DDrawingElement *e = d.FindNextElement(nullptr); e != nullptr; e = d.FindNextElement(e)) {
            ++elements;
        }
        d.CleanUp();
        state.ResumeTiming();
    }
    kwShellVisualTessellate = saved;
    state.counters["elements"] = elements;
}

}  // namespace

int main(int argc, char **argv)
{
    hostilebounds::Folder folder;
    int k = 0;
    for (int large = 0; large < 2; ++large) {
        for (const hostiledrawings::Drawing &d :
             large ? hostiledrawings::LargeDrawings() : hostiledrawings::SmallDrawings()) {
            const std::string text = hostiledrawings::Text(d);
            const std::string path = folder.Write("D" + std::to_string(k++) + ".PC2", text);
            const std::string name = d.name + " " + std::to_string(text.size()) + " bytes";
            budgetMs[name] = large ? 1000.0 : 100.0;
            benchmark::RegisterBenchmark(name.c_str(), [path](benchmark::State &s) { ReadDrawing(s, path); })
                ->Unit(benchmark::kMillisecond);
        }
    }
    BudgetReporter reporter;
    RunReporting(argc, argv, reporter);
    for (size_t i = 0; i < reporter.names.size(); ++i) {
        printf("%-55s %10.3f ms (budget %.0f ms)\n", reporter.names[i].c_str(), reporter.times[i],
               budgetMs[reporter.names[i]]);
    }
    return 0;
}
