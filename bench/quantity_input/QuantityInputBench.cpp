// Layer visibility decided by the recursive rule and in one bottom-up pass over a discipline of
// 100 000 wastage entries; and selecting 10 000 to 80 000 rows, entering them into a bill item
// and undoing that, each timed on its own. The ratios are printed after the benchmarks.
#include "CGsQuailtyDataAdapter.h"
#include "CGsQuantityInputPart.h"
#include "LayerVisibility.h"
#include "QuantityFilter.h"
#include "bench/common/CTimesReporter.h"
#include "model/IBillProject.h"
#include "model/NodeLists.h"
#include "plinthar/listctrl/IStandardDatas.h"
#include "refhost/model/CModelSettings.h"
#include "refhost/model/CProjectBuilder.h"
#include "refhost/plinthar/listctrl/CListCtrlDriver.h"
#include "refhost/vendrel/loader/CBundle.h"
#include "refhost/vendrel/workbench/CBillEditor.h"
#include "refhost/vendrel/workbench/CResourceInputArea.h"
#include "refhost/vendrel/workbench/CWorkbench.h"
#include "vendrel/swt/widgets/CTabPaneContainer.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using refhost::model::CProjectBuilder;
using refhost::model::Values;
using refhost::model::WastKind;

constexpr int kEntries = 100000;
constexpr wchar_t kMark[] = L"是否已转换";

void AddEntries(CProjectBuilder& builder, refhost::model::CItemLayerNode* layer, int count,
                bool automatic, int& nextId) {
    for (int index = 0; index < count; ++index) {
        const std::wstring id = std::to_wstring(nextId++);
        Values record = {{L"ResType", L"0"}, {L"id", id}, {L"dm", id}, {L"mc", L"定额"}};
        if (automatic) {
            record.push_back({L"isauto", L"TRUE"});
        }
        builder.AddWastage(layer, WastKind::Ration, record);
    }
}

// Deep: chains of `depth` layers under the root; every layer but the last holds only
// automatic entries and is marked entered, so each layer is decided by the layers below it.
// Wide (depth 1): leaf layers under the root, each with its own listed entries (one each at
// 100 000 leaves).
std::unique_ptr<refhost::model::CBillProject> MakeEstimate(int chains, int depth) {
    CProjectBuilder builder;
    builder.Kind(3);
    auto* root = builder.AddRoot(64, L"R", L"建筑");
    const int perLayer = kEntries / (chains * depth);
    int nextId = 1;
    for (int chain = 0; chain < chains; ++chain) {
        auto* layer = root;
        for (int level = 0; level < depth; ++level) {
            const bool last = level + 1 == depth;
            Values attributes;
            if (!last) {
                attributes.push_back({kMark, L"手动录入"});
            }
            layer = builder.AddLayer(layer, std::to_wstring(nextId).c_str(), L"层", attributes);
            AddEntries(builder, layer, perLayer, !last, nextId);
        }
    }
    return builder.Take();
}

const QuantityFilter kFilter{1, true};

void Rows(benchmark::State& state, bool onePass) {
    const auto estimate =
        MakeEstimate(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    ZjQdProjectLib::IItemLayerNode* root =
        estimate->GetNodeRegistry()->GetKindNodeList(64)->GetNodeAt(0);
    for (auto _ : state) {
        CGsQuailtyDataAdapter row;
        if (onePass) {
            CLayerVisibility visibility;
            visibility.Compute(*root, kFilter);
            row.Attach(nullptr, root, &kFilter, &visibility);
        } else {
            row.Attach(nullptr, root, &kFilter);
        }
        benchmark::DoNotOptimize(row.GetChildren()->GetCount());
    }
}
void BM_LayerVisibilityRecursive(benchmark::State& state) {
    Rows(state, false);
}
void BM_LayerVisibilityOnePass(benchmark::State& state) {
    Rows(state, true);
}
// {chains, depth}: deep and wide.
BENCHMARK(BM_LayerVisibilityRecursive)
    ->Args({25, 40})
    ->Args({10, 60})
    ->Args({2000, 1})
    ->Args({20000, 1})
    ->Args({100000, 1})
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayerVisibilityOnePass)
    ->Args({25, 40})
    ->Args({10, 60})
    ->Args({2000, 1})
    ->Args({20000, 1})
    ->Args({100000, 1})
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// A bill project and an estimate of one layer of `rows` entries in a temporary folder, open in
// the workbench with the plug-in; the panel shows all rows (state 5) so entered rows stay.
class CEntrySession {
public:
    explicit CEntrySession(int rows) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quantity-bench-XXXXXX").string();
        m_dir = ::mkdtemp(pattern.data());
        std::filesystem::copy(std::filesystem::path(QX_SOURCE_DIR) / "examples" / "assist",
                              m_dir / "assist", std::filesystem::copy_options::recursive);
        refhost::model::CModelSettings::SetAssistDir(
            CString::FromUtf8((m_dir / "assist/").string()));

        CProjectBuilder estimate;
        estimate.Kind(3);
        auto* layer = estimate.AddLayer(estimate.AddRoot(64, L"E", L"建筑"), L"E1", L"分部");
        int nextId = 1;
        AddEntries(estimate, layer, rows, false, nextId);
        estimate.Project().SaveProject(CString::FromUtf8((m_dir / "e.gsp9").string()));
        CProjectBuilder bill;
        bill.HeaderAttribute(L"概算转清单工程", L"是").HeaderAttribute(L"版本", L"2011版");
        bill.LinkEstimate(L"e.gsp9");
        auto* division = bill.AddLayer(bill.AddRoot(64, L"01", L"建筑"), L"0101", L"分部");
        bill.AddBillItem(division, L"010101001001", L"挖土方", L"m3", L"1");
        bill.Project().SaveProject(CString::FromUtf8((m_dir / "b.tqd9").string()));

        std::string error;
        m_workbench.AddBundle(refhost::CBundle::Load(
            std::string(QX_BENCH_BIN_DIR) + "/libQxBillGsQuantityInputTesting.so", &error));
        m_editor = m_workbench.OpenBillProject(CString::FromUtf8((m_dir / "b.tqd9").string()));
        m_editor->SetLocatedNode(m_editor->FindNodeByCode(L"010101001001"));
        m_workbench.GetInputArea().SelectTab(L"qx.ResourceInput.CJzGsQuantityInputPanel");
        m_panel = dynamic_cast<CGsQuantityInputPart*>(
            m_workbench.GetInputArea().GetPanel(L"qx.ResourceInput.CJzGsQuantityInputPanel"));
        m_panel->GetTabContainer()->FindButton(CGsQuantityInputPart::kHideEnteredButtonId)->click();
    }
    ~CEntrySession() {
        m_workbench.Shutdown();
        refhost::model::CModelSettings::Reset();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    void SelectAll() {
        auto& list = *m_panel->GetList();
        plinthar::listctrl::CListCtrlDriver::Click(list, 2);
        plinthar::listctrl::CListCtrlDriver::ShiftClick(list, list.GetItemCount() - 1);
    }
    CGsQuantityInputPart& Panel() { return *m_panel; }
    refhost::workbench::CWorkbench& Workbench() { return m_workbench; }

private:
    std::filesystem::path m_dir;
    refhost::workbench::CWorkbench m_workbench;
    refhost::workbench::CBillEditor* m_editor = nullptr;
    CGsQuantityInputPart* m_panel = nullptr;
};

// Entering the selected rows (the "GsWastage" document, the host's entry as one step, marks and
// counts, the reload), the undo paused; and undoing it (the host's removal, "资源录入撤销", the
// counts taken back through the id map, the reload), the entry paused.
enum class Timed { kSelect, kEnter, kUndo };

void EnterAndUndo(benchmark::State& state, Timed timed) {
    const int rows = static_cast<int>(state.range(0));
    CEntrySession session(rows);
    const bool timeEntering = timed == Timed::kEnter;
    for (auto _ : state) {
        if (timed != Timed::kSelect) {
            state.PauseTiming();
        }
        session.SelectAll();
        if (timed == Timed::kSelect) {
            state.PauseTiming();
        }
        if (timeEntering) {
            state.ResumeTiming();
        }
        session.Panel().InputSelected(0);
        if (timeEntering) {
            state.PauseTiming();
        } else if (timed == Timed::kUndo) {
            state.ResumeTiming();
        }
        session.Workbench().Undo();
        if (timed != Timed::kUndo) {
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
void BM_SelectRows(benchmark::State& state) {
    EnterAndUndo(state, Timed::kSelect);
}
void BM_EnterRows(benchmark::State& state) {
    EnterAndUndo(state, Timed::kEnter);
}
void BM_UndoRows(benchmark::State& state) {
    EnterAndUndo(state, Timed::kUndo);
}
constexpr int kRowCounts[] = {10000, 20000, 40000, 80000};
// One iteration a repetition, five repetitions, their median compared: a shared machine varies.
void RowCounts(benchmark::internal::Benchmark* benchmark) {
    for (const int rows : kRowCounts) {
        benchmark->Arg(rows);
    }
    benchmark->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(
        benchmark::kMillisecond);
}
BENCHMARK(BM_SelectRows)->Apply(RowCounts);
BENCHMARK(BM_EnterRows)->Apply(RowCounts);
BENCHMARK(BM_UndoRows)->Apply(RowCounts);

// The ratios with their goals, by CPU time.
void PrintTables(const qxbench::CTimesReporter& times) {
    std::printf("\n| tree (chains x depth) | recursive rule (ms CPU) | one pass (ms CPU) | "
                "ratio | goal |\n|---|---:|---:|---:|---|\n");
    for (const char* args : {"25/40", "10/60", "2000/1", "20000/1", "100000/1"}) {
        const double plain = times.Cpu("BM_LayerVisibilityRecursive", args);
        const double pass = times.Cpu("BM_LayerVisibilityOnePass", args);
        if (plain > 0 && pass > 0) {
            std::printf("| %s | %.1f | %.1f | %.2fx | %s |\n", args, plain, pass, plain / pass,
                        std::string(args).ends_with("/1") ? ">= 1.0x" : ">= 10x");
        }
    }
    std::printf(
        "\n| rows | select (ms CPU) | per doubling | enter (ms CPU) | per doubling | "
        "undo (ms CPU) | per doubling | goal |\n|---:|---:|---:|---:|---:|---:|---:|---|\n");
    for (const int rows : kRowCounts) {
        std::printf("| %d |", rows);
        for (const char* path : {"BM_SelectRows", "BM_EnterRows", "BM_UndoRows"}) {
            const double time = times.Cpu(path, std::to_string(rows));
            const double half = times.Cpu(path, std::to_string(rows / 2));
            if (time <= 0) {
                std::printf(" | |");
            } else if (half <= 0) {
                std::printf(" %.1f | |", time);
            } else {
                std::printf(" %.1f | %.2fx |", time, time / half);
            }
        }
        std::printf(" <= 2.1x per doubling |\n");
    }
}

} // namespace

int main(int argc, char** argv) {
    return qxbench::RunAndPrint(argc, argv, PrintTables);
}
