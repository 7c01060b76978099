// The plug-in's extraction action in the workbench: made at the window's opening, following the
// active bill editor and sending command 32788 to its bill view.
#include "refhost/model/CProjectBuilder.h"
#include "refhost/vendrel/swt/ScriptedDriver.h"
#include "refhost/vendrel/workbench/CBillEditor.h"
#include "refhost/vendrel/workbench/CWorkbench.h"
#include "tests/refhost/orvane/TempDir.h"
#include "vendrel/swt/Window.h"
#include "vendrel/workbench/IAction.h"

#include <gtest/gtest.h>

namespace {

CString SaveSample(const TempDir& dir, const char* name, const CString& billKind) {
    refhost::model::CProjectBuilder builder;
    builder.HeaderAttribute(L"版本", L"2011版");
    if (!billKind.IsEmpty()) {
        builder.HeaderAttribute(L"清单分类", billKind);
    }
    auto* root = builder.AddRoot(64, L"01", L"建筑工程");
    auto* division = builder.AddLayer(root, L"0101", L"土石方工程");
    builder.AddBillItem(division, L"010101001001", L"挖土方", L"m3", L"10");
    const CString path = dir.File(name);
    EXPECT_TRUE(builder.Project().SaveProject(path));
    return path;
}

TEST(WorkbenchExtractionActionTest, FollowsTheLocatedNodeAndOpensTheDialogThroughTheCommand) {
    TempDir dir;
    rcp::swt::refhost::ScriptedDriver driver;
    refhost::workbench::CWorkbench workbench;
    std::string error;
    ASSERT_TRUE(workbench.LoadBundle(std::string(QX_TEST_BIN_DIR) +
                                         "/" QX_LIBRARY_PREFIX
                                         "QxBillGsQuantityInputTesting" QX_LIBRARY_SUFFIX,
                                     &error))
        << error;
    auto* editor = workbench.OpenBillProject(SaveSample(dir, "bill.tqd9", CString()));
    ASSERT_TRUE(editor);
    ASSERT_EQ(workbench.GetGlobalActions().size(), 1u);
    const auto items = workbench.GetMenuItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].label, CString(L"项目特征值套取(&Q)"));
    EXPECT_EQ(items[0].menubarPath, CString(L"quantitymenu/quantityfirstgroup"));
    rcp::Interface::IAction* action = items[0].action;
    ASSERT_TRUE(action);

    // Nothing located, then a bill item: the command is not available.
    EXPECT_FALSE(action->isEnabled());
    editor->SetLocatedNode(editor->FindNodeByCode(L"010101001001"));
    EXPECT_FALSE(action->isEnabled());
    editor->SetLocatedNode(editor->FindNodeByCode(L"0101"));
    EXPECT_TRUE(action->isEnabled());

    // Running it raises the extraction event; the plug-in opens its dialog modally.
    bool opened = false;
    driver.onWindow([&](rcp::application::Window& window) {
        opened = true;
        window.close();
    });
    action->run();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(driver.verify().empty());

    // A line bill shows the line menu's entry of the same action.
    ASSERT_TRUE(workbench.OpenBillProject(SaveSample(dir, "line.tqd9", L"线路")));
    const auto lineItems = workbench.GetMenuItems();
    ASSERT_EQ(lineItems.size(), 1u);
    EXPECT_EQ(lineItems[0].menubarPath, CString(L"xlquantitymenu/quantityfirstgroup"));
    EXPECT_EQ(lineItems[0].action, action);
    EXPECT_FALSE(action->isEnabled());
    workbench.Shutdown();
}

} // namespace
