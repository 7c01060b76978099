// The benchmark programs' reporter: the console output, and each run's times kept by name so a
// program can print its ratios afterwards.
#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

namespace qxbench {

class CTimesReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // One run's times, or the median of repeated runs.
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration ||
                (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")) {
                m_times[Name(run.run_name.function_name, run.run_name.args)] = {
                    run.GetAdjustedCPUTime(), run.GetAdjustedRealTime()};
            }
        }
    }
    // The CPU or wall time per iteration of a run ("BM_Name" and its arguments "1000" or
    // "25/40", if any), in the benchmark's unit; 0 when it did not run.
    double Cpu(const std::string& function, const std::string& args = "") const {
        const auto it = m_times.find(Name(function, args));
        return it == m_times.end() ? 0 : it->second.cpu;
    }
    double Real(const std::string& function, const std::string& args = "") const {
        const auto it = m_times.find(Name(function, args));
        return it == m_times.end() ? 0 : it->second.real;
    }

private:
    static std::string Name(const std::string& function, const std::string& args) {
        return args.empty() ? function : function + "/" + args;
    }
    struct Times {
        double cpu;
        double real;
    };
    std::map<std::string, Times> m_times;
};

// Runs the benchmarks the command line selects, then `print(reporter)`.
template <class Print> int RunAndPrint(int argc, char** argv, Print print) {
    benchmark::Initialize(&argc, argv);
    CTimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    print(reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace qxbench
