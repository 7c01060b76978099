// Writes the projects the qxhost benchmark runs on:
//   qxhost_bench_projects FOLDER ROWS ENTRIES BILL_ITEMS [--reversed]
// FOLDER/estimate.gsp9 holds ENTRIES wastage entries (GeneratedEntries.h): ROWS rations in the
// one sub-layer of its building discipline (the last first with --reversed, as a list sorted
// the other way), the rest in sub-layers of 50 of five other disciplines. FOLDER/bill.tqd9 is
// an estimate-to-bill project linked to it, with BILL_ITEMS bill items in one division of its
// building discipline. The browser tests make their large projects with it too.
#include "bench/common/GeneratedEntries.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

using namespace refhost::model;

namespace {

constexpr int kEntriesPerLayer = 50;

std::unique_ptr<CBillProject> MakeEstimate(int rows, int entries, bool reversed) {
    CProjectBuilder builder;
    builder.Kind(3).Style(0).BillSpecType(0).HeaderAttribute(L"清单规范", L"2014版");
    CItemLayerNode* building = builder.AddRoot(64, L"01", L"建筑工程");
    CItemLayerNode* listed = builder.AddLayer(building, L"01.1", L"土石方工程");
    for (int i = 0; i < rows; ++i) {
        // rations, every one listed
        qxbench::AddGeneratedEntry(builder, listed, 3 * (reversed ? rows - 1 - i : i));
    }
    const int kinds[] = {256, 1, 2, 4, 8};
    std::vector<CItemLayerNode*> roots;
    for (int kind : kinds) {
        roots.push_back(builder.AddRoot(kind, CString::Formatted(L"%d", kind), L"专业"));
    }
    CItemLayerNode* layer = nullptr;
    for (int i = 0; i < entries - rows; ++i) {
        if (i % kEntriesPerLayer == 0) {
            CItemLayerNode* root = roots[static_cast<std::size_t>(i / kEntriesPerLayer) % 5];
            layer = builder.AddLayer(root, CString::Formatted(L"%d", i), L"分部工程");
        }
        qxbench::AddGeneratedEntry(builder, layer, 3 * rows + i);
    }
    return builder.Take();
}

std::unique_ptr<CBillProject> MakeBill(int items) {
    CProjectBuilder builder;
    builder.Kind(1).Style(0).BillSpecType(0);
    const Values header{{L"概算转清单工程", L"是"}, {L"版本", L"2014版"},
                        {L"采购材料", L"是"},       {L"采购设备", L"是"},
                        {L"清单分类", L"常规"},     {L"清单规范", L"2014版"},
                        {L"工程类型", L"清单计价"}, {L"施工图预算插件工程", L"否"}};
    for (const auto& [name, value] : header) {
        builder.HeaderAttribute(name, value);
    }
    builder.LinkEstimate(L"estimate.gsp9");
    CItemLayerNode* root = builder.AddRoot(64, L"01", L"建筑工程");
    CItemLayerNode* division = builder.AddLayer(root, L"01.1", L"土石方工程");
    for (int i = 0; i < items; ++i) {
        builder.AddBillItem(division, CString::Formatted(L"0101010%05d", i), L"挖基坑土方", L"m3",
                            L"52.36", L"1");
    }
    return builder.Take();
}

} // namespace

int main(int argc, char** argv) {
    const bool reversed = argc == 6 && std::string_view(argv[5]) == "--reversed";
    if (argc != 5 && !reversed) {
        std::fprintf(stderr,
                     "usage: qxhost_bench_projects FOLDER ROWS ENTRIES BILL_ITEMS [--reversed]\n");
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    const int rows = std::atoi(argv[2]);
    const int entries = std::max(rows, std::atoi(argv[3]));
    std::filesystem::create_directories(folder);
    const bool ok = MakeEstimate(rows, entries, reversed)
                        ->SaveProject(CString::FromUtf8((folder / "estimate.gsp9").string())) &&
                    MakeBill(std::atoi(argv[4]))
                        ->SaveProject(CString::FromUtf8((folder / "bill.tqd9").string()));
    if (!ok) {
        std::fprintf(stderr, "qxhost_bench_projects: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
