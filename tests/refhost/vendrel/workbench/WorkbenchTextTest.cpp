// The workbench described in lines of text.
#include "refhost/vendrel/workbench/WorkbenchText.h"

#include "WorkbenchFixture.h"
#include "refhost/vendrel/workbench/CResourceInputArea.h"
#include "vendrel/workbench/IAction.h"

namespace workbenchtest {
namespace {

using WorkbenchTextTest = WorkbenchFixture;

// Compares the description with literal lines: it is empty while no editor is open, and later
// shows the active editor with a star and the selected input tab in brackets.
TEST_F(WorkbenchTextTest, DescribesTheEditorsTheLocatedNodeTheAreaTheMenuAndTheHistory) {
    EXPECT_TRUE(refhost::workbench::DescribeWorkbench(*m_workbench).empty());
    ASSERT_TRUE(Open(64, L"P1"));
    auto* editor = Open(64, L"P2");
    ASSERT_TRUE(editor);
    editor->SetLocatedNode(editor->FindNodeByCode(kBillItemCode));
    ASSERT_TRUE(m_workbench->GetInputArea().SelectTab(L"qx.ResourceInput.RationPanel"));
    // Entering a resource has two visible effects: P2 gets its modified mark, and the undo line
    // names the entry. P1 stays unmarked because the input goes to the active editor.
    ASSERT_TRUE(m_workbench->GetInputArea().GetInputTarget()->InputResources(
        1, L"<GsWastage><WRN id=\"5\"/></GsWastage>"));
    const std::vector<CString> expected{
        L"  P1.tqd9",
        L"* P2.tqd9 [已修改]",
        L"定位：010101001001 挖土方",
        L"资源录入：建筑概算工程量录入_2011版 清单 [定额] 收藏 建筑概算工程量 架线概算工程量 "
        L"通信概算工程量",
        L"菜单：quantitymenu/quantityfirstgroup 测试(&T)",
        L"撤销：资源录入",
        L"重做：",
    };
    EXPECT_EQ(refhost::workbench::DescribeWorkbench(*m_workbench), expected);
    // A disabled action says so.
    m_workbench->GetGlobalActions()[0]->setEnabled(false);
    // Index 4 is the menu line, after two editors, the location and the input area.
    EXPECT_EQ(refhost::workbench::DescribeWorkbench(*m_workbench)[4],
              CString(L"菜单：quantitymenu/quantityfirstgroup 测试(&T) (不可用)"));
}

} // namespace
} // namespace workbenchtest
