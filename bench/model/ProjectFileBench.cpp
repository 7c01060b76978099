// Opening and saving a generated estimate project of 100 000 wastage entries, beside pugixml's bare
// parse and print of the same file, and the memory an opened project holds.
#include "bench/common/CTimesReporter.h"
#include "bench/common/GeneratedEntries.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <malloc.h>
#include <pugixml.hpp>
#include <unistd.h>

using namespace refhost::model;

namespace {

// Times opening and saving a large generated project against pugixml doing the bare parse and
// print of the same file. The input is generated once per process, at the first call of File(),
// and shared by the benchmarks and the final table. Both save benchmarks write to one separate
// target, so the input stays as generated for the others. The reporter keeps the times by function
// name, and PrintTable looks them up by those names, then opens the file once more each way to
// measure heap use.
constexpr int kEntries = 100000;
constexpr int kEntriesPerLayer = 50;

// Six disciplines, sub-layers of 50 entries each (GeneratedEntries.h).
std::unique_ptr<CBillProject> MakeLargeProject() {
    CProjectBuilder builder;
    builder.Kind(3).HeaderAttribute(L"清单规范", L"2014版");
    // These kinds take the sub-layers in turn. The 100000 entries make 2000 sub-layers, so the
    // first two kinds get 334 each and the other four 333.
    const int kinds[] = {64, 256, 1, 2, 4, 8};
    std::vector<CItemLayerNode*> roots;
    for (int kind : kinds) {
        roots.push_back(builder.AddRoot(kind, CString::Formatted(L"%d", kind), L"专业"));
    }
    CItemLayerNode* layer = nullptr;
    for (int i = 0; i < kEntries; ++i) {
        if (i % kEntriesPerLayer == 0) {
            // Entry 0 opens a layer under root 0, entry 50 one under root 1, and entry 300, the
            // seventh layer, is back at root 0.
            CItemLayerNode* root = roots[static_cast<std::size_t>(i / kEntriesPerLayer) % 6];
            layer = builder.AddLayer(root, CString::Formatted(L"%d", i), L"分部工程");
        }
        qxbench::AddGeneratedEntry(builder, layer, i);
    }
    return builder.Take();
}

// Owns the generated file: the constructor writes it and the destructor deletes it. The process id
// in the name keeps benchmark processes running at the same time apart.
struct LargeFile {
    LargeFile() {
        path = std::filesystem::temp_directory_path() /
               ("qx-bench-model-" + std::to_string(getpid()) + ".gsp9");
        MakeLargeProject()->SaveProject(CString::FromUtf8(path.string()));
    }
    ~LargeFile() { std::filesystem::remove(path); }
    std::filesystem::path path;
};

// The static is built on first use and destroyed at normal exit, which removes the file.
// PrintTable calls this too, so the file is generated even when the command line selects no
// benchmark.
const LargeFile& File() {
    static LargeFile file;
    return file;
}

std::string SavedPath() {
    return File().path.string() + ".saved";
}

// The path is resolved before the loop, so generating the file is not timed here. Each iteration
// opens into a fresh project, whose destruction falls inside the timed loop.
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

// The project is opened once outside the loop, so only saving is timed, and each iteration
// overwrites the same target.
void BM_SaveProject(benchmark::State& state) {
    CBillProject project;
    project.OpenProjectFile(CString::FromUtf8(File().path.string()), L"", 0, 0);
    const CString target = CString::FromUtf8(SavedPath());
    for (auto _ : state) {
        if (!project.SaveProject(target)) {
            state.SkipWithError("save failed");
        }
    }
    std::filesystem::remove(SavedPath());
}

// pugixml alone: its parse of the file into its document, with its default options.
void BM_PugixmlLoadFile(benchmark::State& state) {
    for (auto _ : state) {
        pugi::xml_document document;
        if (!document.load_file(File().path.c_str())) {
            state.SkipWithError("load failed");
        }
        benchmark::DoNotOptimize(document.first_child());
    }
}

// pugixml alone: printing that document to a file, with its default options.
void BM_PugixmlSaveFile(benchmark::State& state) {
    pugi::xml_document document;
    document.load_file(File().path.c_str());
    for (auto _ : state) {
        if (!document.save_file(SavedPath().c_str())) {
            state.SkipWithError("save failed");
        }
    }
    std::filesystem::remove(SavedPath());
}

// Covers the whole process, so a reading has meaning only as a difference from an earlier one.
std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

// Cpu() gives 0 for a benchmark that did not run, and the row is then left out, which also avoids
// dividing by zero. Times of 300 and 120 ms print 2.50x. The goal is printed text and is not
// checked.
void PrintRatio(const qxbench::CTimesReporter& times, const char* path, const char* ours,
                const char* library) {
    const double a = times.Cpu(ours);
    const double b = times.Cpu(library);
    if (a > 0 && b > 0) {
        std::printf("| %s | %.1f | %.1f | %.2fx | <= 3x |\n", path, a, b, a / b);
    }
}

// The ratios by CPU time, and the heap an opened project holds.
void PrintTable(const qxbench::CTimesReporter& times) {
    const double bytes = static_cast<double>(std::filesystem::file_size(File().path));
    std::printf("\nfile: %.1f MB\n\n", bytes / 1e6);
    std::printf("| path | project (ms CPU) | pugixml (ms CPU) | ratio | goal |\n");
    std::printf("|---|---:|---:|---:|---|\n");
    PrintRatio(times, "open vs pugixml load_file", "BM_OpenProject", "BM_PugixmlLoadFile");
    PrintRatio(times, "save vs pugixml save_file", "BM_SaveProject", "BM_PugixmlSaveFile");

    const std::size_t before = HeapInUse();
    std::size_t held = 0;
    {
        CBillProject project;
        project.OpenProjectFile(CString::FromUtf8(File().path.string()), L"", 0, 0);
        // Read while the project is still alive. The scope then destroys it before pugixml's
        // document is loaded and measured from the same starting value.
        held = HeapInUse() - before;
    }
    std::size_t library = 0;
    {
        pugi::xml_document document;
        document.load_file(File().path.c_str());
        library = HeapInUse() - before;
    }
    std::printf("\nheap held by the opened project: %.1f MB (%.2fx the file); by pugixml's "
                "document: %.1f MB (%.2fx)\n",
                static_cast<double>(held) / 1e6, static_cast<double>(held) / bytes,
                static_cast<double>(library) / 1e6, static_cast<double>(library) / bytes);
}

} // namespace

// The fixed iteration count is a separate part of the library's run name, so the bare function
// name still finds the times in PrintTable. Renaming a benchmark function means changing the
// string there too.
BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PugixmlLoadFile)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PugixmlSaveFile)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    return qxbench::RunAndPrint(argc, argv, PrintTable);
}
