#ifndef BENCH_FLIGHTBENCH_H
#define BENCH_FLIGHTBENCH_H

// The main of a benchmark that flies in the sample data: the benchmarks run
// in the generated folder with the autopilots installed, then each run's
// figure is handed to the caller with its processor time in milliseconds
// and in seconds, to print beside its budget. 1 when the folder cannot be
// written, else 0.

#include <stddef.h>

#include <benchmark/benchmark.h>

#include "autopilot/avautopilots.h"
#include "bench/budget.h"
#include "bench/samplefolder.h"

template <class Report>
int BenchFlyInSampleFolder(int &argc, char **argv, const char *folderName, Report report)
{
    BenchSampleFolder data(folderName);
    if (!data.IsReady()) {
        return 1;
    }
    AvInstallAutopilots();
    benchmark::Initialize(&argc, argv);
    BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (size_t k = 0; k < reporter.times.size(); ++k) {
        const double seconds = reporter.times[k] * 1e-3;  // reported in milliseconds
        if (seconds > 0.0) {
            report(reporter.names[k].c_str(), reporter.times[k], seconds);
        }
    }
    return 0;
}

#endif
