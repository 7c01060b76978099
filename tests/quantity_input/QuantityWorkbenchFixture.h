// The reference workbench with the plug-in loaded through its testing library, the samples and
// the assistant-data folder copied to a temporary folder, and bill views taking drops.
#pragma once

#include "CGsQuantityInputPart.h"
#include "CWastageItemBrowser.h"
#include "QuantityTestSupport.h"
#include "model/IBillProject.h"
#include "refhost/model/CModelSettings.h"
#include "refhost/platform/Paths.h"
#include "refhost/vendrel/framework/LogRecords.h"
#include "refhost/vendrel/loader/CBundle.h"
#include "refhost/vendrel/services/CHostServices.h"
#include "refhost/vendrel/services/CSoftwareListenerService.h"
#include "refhost/vendrel/swt/InteractionDriver.h"
#include "refhost/vendrel/workbench/CBillEditor.h"
#include "refhost/vendrel/workbench/CBillViewDropTarget.h"
#include "refhost/vendrel/workbench/CResourceInputArea.h"
#include "refhost/vendrel/workbench/CWorkbench.h"
#include "tests/refhost/orvane/TempDir.h"
#include "vendrel/swt/widgets/CTabPaneContainer.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quantitytest {

inline constexpr wchar_t kBuildingPanel[] = L"qx.ResourceInput.CJzGsQuantityInputPanel";
inline constexpr wchar_t kInstallationPanel[] = L"qx.ResourceInput.CAzGsQuantityInputPanel";
inline constexpr wchar_t kLinePanel[] = L"qx.ResourceInput.CJxGsQuantityInputPanel";
inline constexpr wchar_t kTelecomPanel[] = L"qx.ResourceInput.CTxGsQuantityInputPanel";
inline constexpr wchar_t kResidueBuildingPanel[] = L"qx.ResourceInput.CCcJzGsQuantityInputPanel";
inline constexpr wchar_t kResidueLinePanel[] = L"qx.ResourceInput.CCcJxGsQuantityInputPanel";

class QuantityWorkbenchTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        const fs::path examples = fs::path(QX_SOURCE_DIR) / "examples";
        for (const auto& entry : fs::directory_iterator(examples)) {
            if (entry.is_regular_file()) {
                fs::copy_file(
                    entry.path(),
                    m_dir.Path(refhost::platform::Utf8FromPath(entry.path().filename()).c_str()));
            }
        }
        fs::copy(examples / "assist", m_dir.Path("assist"), fs::copy_options::recursive);
        refhost::model::CModelSettings::SetAssistDir(m_dir.Folder() + L"assist/");
        refhost::ClearLogRecords();
        rcp::swt::refhost::ClearRecords();
        StartWorkbench();
    }
    void TearDown() override {
        m_workbench.reset();
        refhost::model::CModelSettings::Reset();
    }
    // A new workbench (the former one shut down) with the plug-in loaded.
    void StartWorkbench() {
        m_workbench.reset();
        m_workbench = std::make_unique<refhost::workbench::CWorkbench>();
        m_workbench->SetDropRegistrar(&m_registrar);
        std::string error;
        auto bundle = refhost::CBundle::Load(std::string(QX_TEST_BIN_DIR) +
                                                 "/" QX_LIBRARY_PREFIX
                                                 "QxBillGsQuantityInputTesting" QX_LIBRARY_SUFFIX,
                                             &error);
        ASSERT_TRUE(bundle) << error;
        ASSERT_TRUE(m_workbench->AddBundle(std::move(bundle)));
    }

    CString SamplePath(const char* name) const { return m_dir.File(name); }
    refhost::workbench::CBillEditor* Open(const char* name) {
        CString error;
        refhost::workbench::CBillEditor* editor =
            m_workbench->OpenBillProject(SamplePath(name), &error);
        EXPECT_TRUE(editor) << error.ToUtf8();
        return editor;
    }
    // Stands the editor at the node of that code: the area follows its discipline.
    void Locate(refhost::workbench::CBillEditor* editor, const wchar_t* code) {
        ZjQdProjectLib::IBillNode* node = editor->FindNodeByCode(code);
        ASSERT_TRUE(node) << CString(code).ToUtf8();
        editor->SetLocatedNode(node);
    }
    refhost::workbench::CResourceInputArea& Area() const { return m_workbench->GetInputArea(); }
    // The plug-in panel of that id, its tab shown (and so refreshed).
    CGsQuantityInputPart* Show(const wchar_t* panelId) {
        EXPECT_TRUE(Area().SelectTab(panelId)) << CString(panelId).ToUtf8();
        return Panel(panelId);
    }
    CGsQuantityInputPart* Panel(const wchar_t* panelId) const {
        return dynamic_cast<CGsQuantityInputPart*>(Area().GetPanel(panelId));
    }
    static std::vector<std::wstring> PanelRows(const CGsQuantityInputPart* panel) {
        return panel && panel->GetList() ? Rows(*panel->GetList()) : std::vector<std::wstring>{};
    }
    static CString Header(const CGsQuantityInputPart* panel) {
        return panel->GetTabContainer()->GetHeaderTitle();
    }
    // The display row whose code cell shows the text, -1 when none.
    static int RowOf(const CGsQuantityInputPart* panel, const wchar_t* code) {
        const CGsQuailtyTreeList& list = *panel->GetList();
        for (int index = 0; index < list.GetItemCount(); ++index) {
            if (list.GetItemText(index, kCodeColumn) == code) {
                return index;
            }
        }
        return -1;
    }

    // A small pair in the temporary folder: "small-bill.tqd9", an Ostrel estimate-to-bill
    // project with building division "0101" and bill item "010101001001", linked to
    // "small-estimate.gsp9", a building discipline "E" with layer "E1" holding: "A" (no mark),
    // "B" ("自动录入"), "C" (count "0"), "D" (a material), the lump-sum "L" and the labour
    // entry "O" of the fourth kind.
    // `duplicateId` adds a second layer "E2" whose entry "A2" repeats the id of "A".
    void WriteSmallPair(int estimateKind = 3, const Values& billHeader = {},
                        bool duplicateId = false) {
        CProjectBuilder bill;
        bill.HeaderAttribute(L"Ostrel概算转清单工程", L"是").HeaderAttribute(L"版本", L"2011版");
        for (const auto& [name, value] : billHeader) {
            bill.HeaderAttribute(name, value);
        }
        bill.LinkEstimate(L"small-estimate.gsp9");
        auto* root = bill.AddRoot(64, L"01", L"建筑工程");
        auto* division = bill.AddLayer(root, L"0101", L"分部工程");
        bill.AddBillItem(division, L"010101001001", L"挖土方", L"m3", L"12.5", L"3");
        ASSERT_TRUE(bill.Project().SaveProject(SamplePath("small-bill.tqd9")));

        CProjectBuilder estimate = EstimateBuilder();
        estimate.Kind(estimateKind);
        auto* eroot = estimate.AddRoot(64, L"E", L"建筑");
        auto* layer = estimate.AddLayer(eroot, L"E1", L"分部");
        AddEntry(estimate, layer, WastKind::Ration, L"0", L"11", L"A", L"", {{L"dw", L"m3"}});
        AddEntry(estimate, layer, WastKind::Ration, L"0", L"12", L"B", L"自动录入");
        refhost::model::CWastCore* c =
            AddEntry(estimate, layer, WastKind::Ration, L"0", L"13", L"C");
        c->Node()->SetAttribute(kCount, L"0");
        refhost::model::CWastCore* d =
            AddEntry(estimate, layer, WastKind::Material, L"1", L"14", L"D");
        estimate.AddChild(d, {{L"ResType", L"1"}, {L"id", L"17"}, {L"dm", L"D1"}});
        AddEntry(estimate, layer, WastKind::Other, L"16", L"15", L"L");
        AddEntry(estimate, layer, WastKind::Other, L"2", L"16", L"O");
        if (duplicateId) {
            auto* second = estimate.AddLayer(eroot, L"E2", L"分部二");
            AddEntry(estimate, second, WastKind::Ration, L"0", L"11", L"A2");
        }
        ASSERT_TRUE(estimate.Project().SaveProject(SamplePath("small-estimate.gsp9")));
    }
    // The estimate as saved on disk.
    std::unique_ptr<refhost::model::CBillProject> ReadEstimate(const char* name) {
        auto project = std::make_unique<refhost::model::CBillProject>();
        EXPECT_TRUE(project->OpenProjectFile(SamplePath(name), L"", 0, 1));
        return project;
    }
    // The host's "资源录入撤销" with that text, as undoing an entry of the active editor raises it.
    void RaiseUndone(const wchar_t* ids) {
        const CString text(ids);
        m_workbench->Services().SoftwareListeners().RaiseEvent(
            L"资源录入撤销", const_cast<wchar_t*>(text.GetString()));
    }
    // The estimate entry of that code in the panel's estimate project.
    static ZjQdProjectLib::IWastNode* EstimateEntry(CGsQuantityInputPart* panel,
                                                    const wchar_t* code);

    TempDir m_dir;
    refhost::workbench::CPlintharDropRegistrar m_registrar;
    std::unique_ptr<refhost::workbench::CWorkbench> m_workbench;
};

inline ZjQdProjectLib::IWastNode* QuantityWorkbenchTest::EstimateEntry(CGsQuantityInputPart* panel,
                                                                       const wchar_t* code) {
    ZjQdProjectLib::IBillProject* estimate = panel ? panel->GetEstimateProject() : nullptr;
    if (!estimate) {
        return nullptr;
    }
    CWastageItemBrowser browser;
    browser.Browse(estimate->GetNodeRegistry()->GetKindNodeList(panel->GetDisciplineKind()));
    for (int index = 0; index < browser.GetCount(); ++index) {
        if (browser.GetAt(index)->GetCode() == code) {
            return browser.GetAt(index);
        }
    }
    return nullptr;
}

} // namespace quantitytest
