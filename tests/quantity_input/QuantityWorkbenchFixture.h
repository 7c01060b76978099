// The reference workbench with the plug-in loaded through its testing library, the samples and
// the assistant-data folder copied to a temporary folder, and bill views taking drops.
#pragma once

#include "CGsQuantityInputPart.h"
#include "QuantityTestSupport.h"
#include "refhost/model/CModelSettings.h"
#include "refhost/vendrel/framework/LogRecords.h"
#include "refhost/vendrel/loader/CBundle.h"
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
                fs::copy_file(entry.path(), m_dir.Path(entry.path().filename().c_str()));
            }
        }
        fs::copy(examples / "assist", m_dir.Path("assist"), fs::copy_options::recursive);
        refhost::model::CModelSettings::SetAssistDir(m_dir.Folder() + L"assist/");
        refhost::ClearLogRecords();
        rcp::swt::refhost::ClearRecords();

        m_workbench = std::make_unique<refhost::workbench::CWorkbench>();
        m_workbench->SetDropRegistrar(&m_registrar);
        std::string error;
        auto bundle = refhost::CBundle::Load(
            std::string(QX_TEST_BIN_DIR) + "/libQxBillGsQuantityInputTesting.so", &error);
        ASSERT_TRUE(bundle) << error;
        ASSERT_TRUE(m_workbench->AddBundle(std::move(bundle)));
    }
    void TearDown() override {
        m_workbench.reset();
        refhost::model::CModelSettings::Reset();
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

    TempDir m_dir;
    refhost::workbench::CPlintharDropRegistrar m_registrar;
    std::unique_ptr<refhost::workbench::CWorkbench> m_workbench;
};

} // namespace quantitytest
