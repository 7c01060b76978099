// Opening and saving a generated estimate project of 100 000 wastage entries.
#include "refhost/model/COpenFileRegistry.h"
#include "refhost/model/CProjectBuilder.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

using namespace refhost::model;

namespace {

constexpr int kEntries = 100000;
constexpr int kEntriesPerLayer = 50;

// Six disciplines, sub-layers of 50 entries each: rations with a resource record, materials
// with line attributes, equipment.
std::unique_ptr<CBillProject> MakeLargeProject() {
    CProjectBuilder builder;
    builder.Kind(3).HeaderAttribute(L"清单规范", L"2014版");
    const int kinds[] = {64, 256, 1, 2, 4, 8};
    std::vector<CItemLayerNode*> roots;
    for (int kind : kinds) {
        roots.push_back(builder.AddRoot(kind, CString::Formatted(L"%d", kind), L"专业"));
    }
    CItemLayerNode* layer = nullptr;
    for (int i = 0; i < kEntries; ++i) {
        if (i % kEntriesPerLayer == 0) {
            CItemLayerNode* root = roots[static_cast<std::size_t>(i / kEntriesPerLayer) % 6];
            layer = builder.AddLayer(root, CString::Formatted(L"%d", i), L"分部工程");
        }
        const CString id = CString::Formatted(L"%d", 100000 + i);
        Values record{{L"ResType", L"0"},         {L"id", id},          {L"dm", L"YT1-5"},
                      {L"mc", L"人工挖基坑土方"}, {L"dw", L"m3"},       {L"bds", L"186.40"},
                      {L"l", L"186.40"},          {L"rgf", L"18.36"},   {L"clf", L"26.40"},
                      {L"jxf", L"7.60"},          {L"Price", L"52.36"}, {L"zymc", L"建筑"}};
        switch (i % 3) {
        case 0: {
            CWastCore* ration =
                builder.AddWastage(layer, WastKind::Ration, record, {{L"是否已转换", L"未录入"}});
            builder.AddChild(
                ration,
                {{L"code", L"R00001"}, {L"name", L"普通工"}, {L"unit", L"工日"}, {L"l", L"0.836"}});
            break;
        }
        case 1:
            record[0].second = L"1";
            builder.AddWastage(layer, WastKind::Material, record,
                               {{L"是否已转换", L"手动录入"}, {L"lineweight", L"1.349"}});
            break;
        default:
            record[0].second = L"5";
            builder.AddWastage(layer, WastKind::Equipment, record);
            break;
        }
    }
    return builder.Take();
}

struct LargeFile {
    LargeFile() {
        path = std::filesystem::temp_directory_path() /
               ("qx-bench-model-" + std::to_string(getpid()) + ".gsp9");
        MakeLargeProject()->SaveProject(CString::FromUtf8(path.string()));
    }
    ~LargeFile() { std::filesystem::remove(path); }
    std::filesystem::path path;
};

const LargeFile& File() {
    static LargeFile file;
    return file;
}

void BM_OpenProject(benchmark::State& state) {
    const CString path = CString::FromUtf8(File().path.string());
    for (auto _ : state) {
        CBillProject project;
        if (!project.OpenProjectFile(path, L"", 0, 0)) {
            state.SkipWithError("open failed");
        }
        benchmark::DoNotOptimize(project.GetTopNodeCount());
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(File().path));
}

void BM_SaveProject(benchmark::State& state) {
    CBillProject project;
    project.OpenProjectFile(CString::FromUtf8(File().path.string()), L"", 0, 0);
    const CString target = CString::FromUtf8(File().path.string() + ".saved");
    for (auto _ : state) {
        if (!project.SaveProject(target)) {
            state.SkipWithError("save failed");
        }
    }
    std::filesystem::remove(File().path.string() + ".saved");
}

} // namespace

BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
