#ifndef BENCH_BUDGET_H
#define BENCH_BUDGET_H

// A console reporter that keeps every run's name and time (in the unit the
// benchmark reports, processor time per iteration, which other work on a
// shared machine disturbs less than the wall clock) and prints them again
// at the end, each beside the budget.

#include <stdio.h>

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

class BudgetReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            names.push_back(r.benchmark_name());
            times.push_back(r.GetAdjustedCPUTime());
        }
    }
    void PrintBeside(double budget, const char *unit) const
    {
        for (size_t k = 0; k < times.size(); ++k) {
            printf("%-55s %10.3f %s (budget %.0f %s)\n", names[k].c_str(), times[k], unit, budget, unit);
        }
    }

    std::vector<std::string> names;
    std::vector<double> times;
};

// Runs the benchmarks, then prints each figure beside the budget.
inline int RunWithBudget(int argc, char **argv, double budget, const char *unit)
{
    benchmark::Initialize(&argc, argv);
    BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.PrintBeside(budget, unit);
    return 0;
}

#endif
