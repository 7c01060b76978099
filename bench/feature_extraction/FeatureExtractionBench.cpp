// Feature matching at growing sizes: the plain walk of every reference item per bill item
// against the index built once per run; prints the ratio as a table for docs/performance.md.
#include "FeatureExtraction.h"
#include "bench/common/CTimesReporter.h"
#include "tests/feature_extraction/GeneratedProjects.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// Realistic keys: about 50 items per code key, three units per key, features on 90 % of the
// reference items. Overwriting keeps every run doing the same work on the same projects.
struct Projects {
    std::unique_ptr<refhost::model::CBillProject> current;
    std::unique_ptr<refhost::model::CBillProject> reference;
    ExtractionContext context;
};

Projects& ProjectsOf(int items) {
    static std::map<int, Projects> cache;
    Projects& projects = cache[items];
    if (projects.current) {
        return projects;
    }
    extraction_fixtures::ProjectShape shape;
    shape.items = items;
    shape.codeKeys = items / 50;
    shape.unitsPerKey = 3;
    shape.itemsPerLeaf = 20;
    shape.roughEdges = false;
    shape.featureShare = 0.2;
    shape.seed = 11;
    projects.current = extraction_fixtures::GenerateProject(shape);
    shape.featureShare = 0.9;
    shape.seed = 12;
    projects.reference = extraction_fixtures::GenerateProject(shape);
    projects.context.currentProject = projects.current.get();
    projects.context.referenceProject = projects.reference.get();
    projects.context.locatedNode = projects.current->GetTopNodeAt(0);
    projects.context.settings.overwriteExisting = true;
    projects.context.settings.priceRuleEnabled = true;
    projects.context.settings.thresholdPercent = 15;
    return projects;
}

void RunWith(benchmark::State& state, int (*run)(const ExtractionContext&)) {
    Projects& projects = ProjectsOf(static_cast<int>(state.range(0)));
    int count = 0;
    for (auto _ : state) {
        count = run(projects.context);
        benchmark::DoNotOptimize(count);
    }
    state.counters["matched"] = count;
    state.SetComplexityN(state.range(0));
}

void BM_Indexed(benchmark::State& state) {
    RunWith(state, &RunFeatureExtraction);
}
void BM_Plain(benchmark::State& state) {
    RunWith(state, &RunFeatureExtractionPlain);
}

BENCHMARK(BM_Indexed)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(80000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_Plain)->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)->Iterations(1)->Unit(
    benchmark::kMillisecond);

// The ratios of the plain walk to the index, by wall time.
void PrintTable(const qxbench::CTimesReporter& times) {
    std::printf("\n| bill items per project | plain walk (ms) | index (ms) | ratio | index per "
                "doubling (<= 2.1x) |\n");
    std::printf("|---:|---:|---:|---:|---:|\n");
    for (int items : {2500, 5000, 10000, 20000, 40000, 80000}) {
        const double indexed = times.Real("BM_Indexed", std::to_string(items));
        const double plain = times.Real("BM_Plain", std::to_string(items));
        const double half = times.Real("BM_Indexed", std::to_string(items / 2));
        if (indexed <= 0) {
            continue;
        }
        std::printf("| %d | ", items);
        if (plain > 0) {
            std::printf("%.1f | %.2f | %.0fx |", plain, indexed, plain / indexed);
        } else {
            std::printf("| %.2f | |", indexed);
        }
        if (half > 0) {
            std::printf(" %.2fx |\n", indexed / half);
        } else {
            std::printf(" |\n");
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    return qxbench::RunAndPrint(argc, argv, PrintTable);
}
