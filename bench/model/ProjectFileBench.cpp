// Opening and saving generated projects at growing sizes, beside pugixml's bare parse and print
// of the same files, and the memory an opened project holds: estimates of wastage entries, and
// bills whose items carry features, as the feature-matching fixtures generate them.
#include "bench/common/CTimesReporter.h"
#include "bench/common/GeneratedEntries.h"
#include "tests/feature_extraction/GeneratedProjects.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

using namespace refhost::model;

namespace {

constexpr int kEntriesPerLayer = 50;
constexpr int kSizes[] = {10000, 20000, 40000, 80000};

enum Kind { kEstimate, kBill };
const char* const kKindNames[] = {"estimate", "bill with features"};

// Six disciplines, sub-layers of 50 entries each (GeneratedEntries.h).
std::unique_ptr<CBillProject> MakeEstimate(int entries) {
    CProjectBuilder builder;
    builder.Kind(3).HeaderAttribute(L"清单规范", L"2014版");
    const int kinds[] = {64, 256, 1, 2, 4, 8};
    std::vector<CItemLayerNode*> roots;
    for (int kind : kinds) {
        roots.push_back(builder.AddRoot(kind, CString::Formatted(L"%d", kind), L"专业"));
    }
    CItemLayerNode* layer = nullptr;
    for (int i = 0; i < entries; ++i) {
        if (i % kEntriesPerLayer == 0) {
            CItemLayerNode* root = roots[static_cast<std::size_t>(i / kEntriesPerLayer) % 6];
            layer = builder.AddLayer(root, CString::Formatted(L"%d", i), L"分部工程");
        }
        qxbench::AddGeneratedEntry(builder, layer, i);
    }
    return builder.Take();
}

// Bill items in leaf layers of 20, features on 90 % of them (one to three each).
std::unique_ptr<CBillProject> MakeBill(int items) {
    extraction_fixtures::ProjectShape shape;
    shape.items = items;
    shape.codeKeys = items / 50;
    shape.itemsPerLeaf = 20;
    shape.roughEdges = false;
    shape.featureShare = 0.9;
    shape.seed = 28;
    return extraction_fixtures::GenerateProject(shape);
}

// The files' own folder: an open looks through its file's folder for a dead save's temporaries,
// and the shared temporary folder of a busy machine holds thousands of other entries.
struct BenchFolder {
    BenchFolder()
        : path(std::filesystem::temp_directory_path() /
               ("qx-bench-model-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

const std::filesystem::path& Folder() {
    static const BenchFolder folder;
    return folder.path;
}

struct GeneratedFile {
    GeneratedFile(Kind kind, int size) {
        path = Folder() / (std::to_string(kind) + "-" + std::to_string(size) + ".gsp9");
        // Made by a child process: the generated project's heap would otherwise stay behind in
        // this one, scattered, and slow the timed runs down unevenly.
        const pid_t child = ::fork();
        if (child == 0) {
            const bool saved = (kind == kEstimate ? MakeEstimate(size) : MakeBill(size))
                                   ->SaveProject(CString::FromUtf8(path.string()));
            ::_exit(saved ? 0 : 1);
        }
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "bench_model: cannot write %s\n", path.c_str());
            std::exit(1);
        }
    }
    ~GeneratedFile() { std::filesystem::remove(path); }
    GeneratedFile(const GeneratedFile&) = delete;
    GeneratedFile& operator=(const GeneratedFile&) = delete;
    std::filesystem::path path;
};

const std::filesystem::path& FileOf(Kind kind, int size) {
    static std::map<std::pair<int, int>, std::unique_ptr<GeneratedFile>> files;
    auto& file = files[{kind, size}];
    if (!file) {
        file = std::make_unique<GeneratedFile>(kind, size);
    }
    return file->path;
}

const std::filesystem::path& FileOf(const benchmark::State& state) {
    return FileOf(static_cast<Kind>(state.range(0)), static_cast<int>(state.range(1)));
}

std::string SavedPath(const benchmark::State& state) {
    return FileOf(state).string() + ".saved";
}

// Each side opens the file once untimed first: the heap then holds as much as a run needs, as
// in a session that has opened a project before.
void BM_OpenProject(benchmark::State& state) {
    const CString path = CString::FromUtf8(FileOf(state).string());
    CBillProject().OpenProjectFile(path, L"", 0, 0);
    for (auto _ : state) {
        CBillProject project;
        if (!project.OpenProjectFile(path, L"", 0, 0)) {
            state.SkipWithError("open failed");
        }
        benchmark::DoNotOptimize(project.GetTopNodeCount());
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(FileOf(state)));
}

void BM_SaveProject(benchmark::State& state) {
    CBillProject project;
    project.OpenProjectFile(CString::FromUtf8(FileOf(state).string()), L"", 0, 0);
    const CString target = CString::FromUtf8(SavedPath(state));
    for (auto _ : state) {
        if (!project.SaveProject(target)) {
            state.SkipWithError("save failed");
        }
    }
    std::filesystem::remove(SavedPath(state));
}

// pugixml alone: its parse of the file into its document, with its default options.
void BM_PugixmlLoadFile(benchmark::State& state) {
    pugi::xml_document().load_file(FileOf(state).c_str());
    for (auto _ : state) {
        pugi::xml_document document;
        if (!document.load_file(FileOf(state).c_str())) {
            state.SkipWithError("load failed");
        }
        benchmark::DoNotOptimize(document.first_child());
    }
}

// pugixml alone: printing that document to a file, with its default options.
void BM_PugixmlSaveFile(benchmark::State& state) {
    pugi::xml_document document;
    document.load_file(FileOf(state).c_str());
    for (auto _ : state) {
        if (!document.save_file(SavedPath(state).c_str())) {
            state.SkipWithError("save failed");
        }
    }
    std::filesystem::remove(SavedPath(state));
}

// Both kinds at every size.
void Sizes(benchmark::internal::Benchmark* benchmark) {
    for (int kind : {kEstimate, kBill}) {
        for (int size : kSizes) {
            benchmark->Args({kind, size});
        }
    }
    // The median of five repetitions: a shared machine moves single runs of a few milliseconds.
    benchmark->Unit(benchmark::kMillisecond)
        ->Iterations(5)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

// Covers the whole process, so a reading has meaning only as a difference from an earlier one.
std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

std::string Args(int kind, int size) {
    return std::to_string(kind) + "/" + std::to_string(size);
}

// One row a kind and size: each ratio beside its goal, and the save's growth from half the size.
void PrintTable(const qxbench::CTimesReporter& times) {
    std::printf("\n| project | items | MB | open (ms CPU) | pugixml load_file | ratio (<= 2.5x) | "
                "save (ms CPU) | pugixml save_file | ratio (<= 1.5x) | save per doubling "
                "(<= 2.1x) |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (int kind : {kEstimate, kBill}) {
        double previousSave = 0;
        for (int size : kSizes) {
            const std::string args = Args(kind, size);
            const double open = times.Cpu("BM_OpenProject", args);
            const double load = times.Cpu("BM_PugixmlLoadFile", args);
            const double save = times.Cpu("BM_SaveProject", args);
            const double print = times.Cpu("BM_PugixmlSaveFile", args);
            if (open <= 0 || load <= 0 || save <= 0 || print <= 0) {
                continue;
            }
            const double megabytes = static_cast<double>(std::filesystem::file_size(
                                         FileOf(static_cast<Kind>(kind), size))) /
                                     1e6;
            std::printf("| %s | %d | %.1f | %.1f | %.1f | %.2fx | %.1f | %.1f | %.2fx | ",
                        kKindNames[kind], size, megabytes, open, load, open / load, save, print,
                        save / print);
            if (previousSave > 0) {
                std::printf("%.2fx |\n", save / previousSave);
            } else {
                std::printf("|\n");
            }
            previousSave = save;
        }
    }

    // The heap an opened project holds, at the largest size of each kind that was opened.
    for (int kind : {kEstimate, kBill}) {
        if (times.Cpu("BM_OpenProject", Args(kind, kSizes[3])) <= 0) {
            continue;
        }
        const std::filesystem::path& path = FileOf(static_cast<Kind>(kind), kSizes[3]);
        const double bytes = static_cast<double>(std::filesystem::file_size(path));
        const std::size_t before = HeapInUse();
        std::size_t held = 0;
        {
            CBillProject project;
            project.OpenProjectFile(CString::FromUtf8(path.string()), L"", 0, 0);
            held = HeapInUse() - before;
        }
        std::size_t library = 0;
        {
            pugi::xml_document document;
            document.load_file(path.c_str());
            library = HeapInUse() - before;
        }
        std::printf("\n%s of %d: heap held by the opened project %.1f MB (%.2fx the file); by "
                    "pugixml's document %.1f MB (%.2fx)\n",
                    kKindNames[kind], kSizes[3], static_cast<double>(held) / 1e6,
                    static_cast<double>(held) / bytes, static_cast<double>(library) / 1e6,
                    static_cast<double>(library) / bytes);
    }
}

} // namespace

BENCHMARK(BM_OpenProject)->Apply(Sizes);
BENCHMARK(BM_PugixmlLoadFile)->Apply(Sizes);
BENCHMARK(BM_SaveProject)->Apply(Sizes);
BENCHMARK(BM_PugixmlSaveFile)->Apply(Sizes);

int main(int argc, char** argv) {
    // Every file is made before the first timing.
    for (int kind : {kEstimate, kBill}) {
        for (int size : kSizes) {
            FileOf(static_cast<Kind>(kind), size);
        }
    }
    return qxbench::RunAndPrint(argc, argv, PrintTable);
}
