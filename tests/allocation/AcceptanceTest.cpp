// Apportioning end to end on the sample bill project: dialog, ticks, OK, undo, redo, save, reopen.
#include "AllocationTestHost.h"
#include "DialogTestSupport.h"
#include "model/IGroupwareComponent.h"
#include "model/ISubGroupwareItem.h"
#include "orvane/CXmlDocument.h"
#include "refhost/vendrel/services/CHostServices.h"
#include "refhost/vendrel/services/CSoftwareListenerService.h"
#include "refhost/vendrel/services/CUndoHistory.h"
#include "refhost/vendrel/swt/InteractionDriver.h"
#include "refhost/vendrel/swt/ScriptedDriver.h"
#include "refhost/vendrel/swt/WidgetFinder.h"
#include "refhost/vendrel/workbench/CBillEditor.h"
#include "refhost/vendrel/workbench/CWorkbench.h"
#include "vendrel/swt/Window.h"
#include "vendrel/swt/widgets/CTabFolder.h"
#include "vendrel/swt/widgets/Shell.h"

#include <gtest/gtest.h>

using namespace allocationtest;
using BillGroupwareLib::ISubGroupwareItem;
using orvane::access::CXmlElement;
using rcp::application::Window;
using rcp::swt::refhost::ScriptedDriver;

namespace {

// Drives the apportioning dialogs through scripted window handlers and checks the outcome in three
// places: the live components, the saved XML and the dialogs after reopening. Each test opens the
// sample project through the fixture, registers its handlers, and then calls ShowUnConvComponents,
// which makes them run. Clicking "操作" in the main dialog brings up the setting dialog, where bill
// sub-items are ticked. The driver's verify call must come back empty before later checks mean
// anything. The titles and item names here must match the dialogs and the sample file.
constexpr const wchar_t* kMainTitle = L"录入未转换组件";
constexpr const wchar_t* kSetTitle = L"设置分摊量";
constexpr const wchar_t* kCapItem = L"耐张塔保护帽 C15";
constexpr const wchar_t* kEarthItem = L"水平接地体 -60×6";

// A title that matches no tab leaves the selection unchanged and reports nothing, so a misspelt
// title shows up later as a missing row.
void SelectTab(Window& window, const CString& title) {
    auto* tabs = rcp::swt::refhost::FindByType<rcp::swt::widgets::CTabFolder>(*window.getShell());
    for (int i = 0; i < tabs->getItemCount(); ++i) {
        if (tabs->getItem(i)->getText() == title) {
            tabs->setSelection(i);
        }
    }
}

// The parameter list of the selected tab.
plinthar::listctrl::AtlStandardTreeListCtrl& Params(Window& window) {
    auto* tabs = rcp::swt::refhost::FindByType<rcp::swt::widgets::CTabFolder>(*window.getShell());
    // The window's lists are counted two per tab with the parameter list first: tab 0 uses list 0
    // and tab 1 uses list 2.
    return ListOf(window, 2 * tabs->getSelectionIndex());
}

// Unconverted components come first, then the bill's, so XML snapshots of the two groups taken at
// different times compare in the same order.
std::vector<IGroupwareComponent*> AllComponents(refhost::workbench::CBillEditor& editor) {
    std::vector<IGroupwareComponent*> all = editor.Project().GetUnconvertedComponents();
    for (IGroupwareComponent* component : editor.Project().GetBillComponents()) {
        all.push_back(component);
    }
    return all;
}

// Returns the first sub-item of that name across the components, or null; the names looked up must
// therefore be unique in the sample.
ISubGroupwareItem* SubItemNamed(const std::vector<IGroupwareComponent*>& components,
                                const CString& name) {
    for (IGroupwareComponent* component : components) {
        for (int i = 0; i < component->GetSubItems()->GetCount(); ++i) {
            if (component->GetSubItems()->GetAt(i)->GetName() == name) {
                return component->GetSubItems()->GetAt(i);
            }
        }
    }
    return nullptr;
}

struct AcceptanceTest : ::testing::Test {
    void SetUp() override {
        editor = host.Open("substation-bill.tqd9");
        ASSERT_NE(editor, nullptr);
        // Kept separately because the tests close the editor and then need the path to read or
        // reopen the file.
        path = editor->Project().GetFilePath();
    }
    refhost::services::CSoftwareListenerService& Service() {
        return host.Workbench().Services().SoftwareListeners();
    }

    CWorkbenchHost host;
    refhost::workbench::CBillEditor* editor = nullptr;
    CString path;
};

} // namespace

TEST_F(AcceptanceTest, ApportionsUndoesRedoesSavesAndReopensFinished) {
    CString beforeOk;
    ScriptedDriver driver;
    // The handlers capture locals by reference, so these must outlive the ShowUnConvComponents
    // call below.
    driver.onWindow(kMainTitle, [&](Window& window) {
        ClickCell(Params(window), L"组件名称", kCapItem, L"操作");
        SelectTab(window, L"接地装置");
        ClickCell(Params(window), L"组件名称", kEarthItem, L"操作");
        EXPECT_EQ(Cell(Params(window), L"组件名称", kEarthItem, L"已分摊基数"), L"8");
        // Taken after the ticks in both tabs and just before OK, so the later comparisons measure
        // what OK itself changes and what undo must restore.
        beforeOk = ComponentsXml(AllComponents(*editor));
        Press(window, L"确定");
    });
    driver.onWindow(kSetTitle, [&](Window& window) {
        auto& list = ListOf(window);
        EXPECT_EQ(LabelText(window, 0), L"组件名称 : 耐张塔");
        // Six pits are to be shared out. The first tick takes 4 and leaves 2, the second needs
        // more than 2 and is refused, and the third takes exactly the last 2.
        EXPECT_EQ(LabelText(window, 1), L"剩余分摊坑数 :6");
        ClickCell(list, L"清单名称", L"保护帽 耐张塔", L"分摊");
        EXPECT_EQ(LabelText(window, 1), L"剩余分摊坑数 :2");
        ClickCell(list, L"清单名称", L"保护帽 直线塔", L"分摊");
        // The refused tick must not stay in the cell; the message box it raises is checked after
        // the dialogs have closed.
        EXPECT_EQ(Cell(list, L"清单名称", L"保护帽 直线塔", L"分摊"), L"0");
        ClickCell(list, L"清单名称", L"保护帽 转角塔", L"分摊");
        EXPECT_EQ(LabelText(window, 1), L"剩余分摊坑数 :0");
        Press(window, L"关闭");
    });
    driver.answer(IDOK);
    // This second handler for the same title serves the earthing item, which counts bases instead
    // of pits: one tick takes all 8.
    driver.onWindow(kSetTitle, [&](Window& window) {
        EXPECT_EQ(LabelText(window, 1), L"剩余分摊基数 :8");
        ClickCell(ListOf(window), L"清单名称", L"接地装置 水平接地", L"分摊");
        EXPECT_EQ(LabelText(window, 1), L"剩余分摊基数 :0");
        Press(window, L"关闭");
    });
    ShowUnConvComponents(host.Workbench());
    ASSERT_EQ(driver.verify(), std::vector<CString>{});
    EXPECT_EQ(Boxes(),
              std::vector<CString>{
                  L"录入组件|保护帽剩余坑数小于当前清单组件的每基坑数，无法继续勾选分摊！"});

    // One undoable step; undo takes it back exactly, redo puts it back after the dialog is gone.
    EXPECT_EQ(Service().GetActiveHistory().GetUndoTitles(), std::vector<CString>{kMainTitle});
    // Snapshot of the executed state, compared with the state after redo; both calls pass the same
    // second argument so that they are comparable.
    const CString executed = ComponentsXml(AllComponents(*editor), true);
    EXPECT_NE(ComponentsXml(AllComponents(*editor)), beforeOk);
    ASSERT_TRUE(host.Workbench().Undo());
    EXPECT_EQ(ComponentsXml(AllComponents(*editor)), beforeOk);
    ASSERT_TRUE(host.Workbench().Redo());
    EXPECT_EQ(ComponentsXml(AllComponents(*editor), true), executed);

    // The identifiers are read before the editor closes, since the expected values for the saved
    // file are built from them.
    const std::vector<IGroupwareComponent*> components = AllComponents(*editor);
    const CString capId = Param(SubItemNamed(components, kCapItem), L"未转换组件唯一标识符");
    const CString earthId = Param(SubItemNamed(components, kEarthItem), L"未转换组件唯一标识符");
    ASSERT_TRUE(host.Workbench().SaveEditor(*editor));
    host.Workbench().CloseEditor(*editor);

    // The file is read back as plain XML, so these checks don't depend on the project model
    // loading its own output correctly.
    orvane::access::CXmlDocument saved;
    ASSERT_TRUE(saved.LoadFile(path));
    const CXmlElement root = saved.GetElementRoot();
    struct Expected {
        const wchar_t* subItem;
        const wchar_t* kind;
        const wchar_t* name;
        CString value;
    };
    // The cap item's 6 is the sum of the two details, 4 and 2. The refused "保护帽 直线塔" must carry no
    // confirm set, and the untouched "直线塔保护帽 C15" no completion mark; "<absent>" stands for a
    // missing record.
    const Expected expected[] = {
        {kCapItem, L"Param", L"已分摊基数", L"6"},
        {kCapItem, L"Param", L"已分摊完成", L"1"},
        {kEarthItem, L"Param", L"已分摊基数", L"8"},
        {kEarthItem, L"Param", L"已分摊完成", L"1"},
        {L"直线塔保护帽 C15", L"Param", L"已分摊完成", L"<absent>"},
        {L"保护帽 耐张塔", L"Attribute", L"已分摊确认集合", L";" + capId + L"_确认"},
        {L"保护帽 耐张塔", L"Attribute", L"分摊明细", capId + L"=4"},
        {L"保护帽 耐张塔", L"Param", L"基数", L"1"},
        {L"保护帽 转角塔", L"Attribute", L"已分摊确认集合", L";" + capId + L"_确认"},
        {L"保护帽 转角塔", L"Attribute", L"分摊明细", capId + L"=2"},
        {L"保护帽 直线塔", L"Attribute", L"已分摊确认集合", L"<absent>"},
        {L"接地装置 水平接地", L"Attribute", L"已分摊确认集合", L";" + earthId + L"_确认"},
        {L"接地装置 水平接地", L"Attribute", L"分摊明细", earthId + L"=8"},
        {L"接地装置 水平接地", L"Param", L"基数", L"8"},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(CString(e.subItem).ToUtf8() + " " + CString(e.name).ToUtf8());
        const std::vector<CXmlElement> subItems = SavedSubItems(root, e.subItem);
        // Exactly one match is required, so that subItems[0] can't silently be another item of the
        // same name.
        ASSERT_EQ(subItems.size(), 1u);
        EXPECT_EQ(SavedRecord(subItems[0], e.kind, e.name), e.value);
    }

    // Reopened, a finished sub-item says so at its link.
    rcp::swt::refhost::ClearRecords();
    // The fixture's editor pointer still refers to the closed editor, so nothing after this point
    // may use it.
    ASSERT_NE(host.OpenPath(path), nullptr);
    ScriptedDriver again;
    // No handler is registered for the setting dialog: on a finished item the click is expected to
    // bring up a message box instead.
    again.onWindow(kMainTitle, [&](Window& window) {
        ClickCell(Params(window), L"组件名称", kCapItem, L"操作");
        Press(window, L"取消");
    });
    again.answer(IDOK);
    ShowUnConvComponents(host.Workbench());
    EXPECT_EQ(again.verify(), std::vector<CString>{});
    EXPECT_EQ(Boxes(), std::vector<CString>{L"提示|组件已分摊完毕。"});
    const auto& box = rcp::swt::refhost::MessageBoxes().at(0);
    EXPECT_EQ(box.icon(), MB_ICONINFORMATION);
    EXPECT_EQ(box.buttons(), MB_OK);
    EXPECT_EQ(box.ownerTitle, kMainTitle);
}

// Ticks one bill sub-item for 4 of the 6 pits, saves, and expects the reopened dialogs to rebuild
// the same partial state from the file.
TEST_F(AcceptanceTest, AHalfDoneApportioningShowsItsTicksAfterReopening) {
    ScriptedDriver driver;
    driver.onWindow(kMainTitle, [&](Window& window) {
        ClickCell(Params(window), L"组件名称", kCapItem, L"操作");
        // OK is pressed with 2 pits still unassigned, and no message box answer is scripted, so a
        // partial apportioning must be accepted as it is.
        Press(window, L"确定");
    });
    driver.onWindow(kSetTitle, [&](Window& window) {
        ClickCell(ListOf(window), L"清单名称", L"保护帽 耐张塔", L"分摊");
        Press(window, L"关闭");
    });
    ShowUnConvComponents(host.Workbench());
    ASSERT_EQ(driver.verify(), std::vector<CString>{});
    ASSERT_TRUE(host.Workbench().SaveEditor(*editor));
    host.Workbench().CloseEditor(*editor);
    ASSERT_NE(host.OpenPath(path), nullptr);

    ScriptedDriver again;
    again.onWindow(kMainTitle, [&](Window& window) {
        // The 4 comes from the saved file, as this dialog has not been touched yet.
        EXPECT_EQ(Cell(Params(window), L"组件名称", kCapItem, L"已分摊基数"), L"4");
        ClickCell(Params(window), L"组件名称", kCapItem, L"操作");
        Press(window, L"取消");
    });
    // The remainder is worked out afresh as 6 - 4 = 2, and of the three ticks just the saved one
    // is set.
    again.onWindow(kSetTitle, [&](Window& window) {
        auto& list = ListOf(window);
        EXPECT_EQ(LabelText(window, 1), L"剩余分摊坑数 :2");
        EXPECT_EQ(Cell(list, L"清单名称", L"保护帽 耐张塔", L"分摊"), L"1");
        EXPECT_EQ(Cell(list, L"清单名称", L"保护帽 转角塔", L"分摊"), L"0");
        EXPECT_EQ(Cell(list, L"清单名称", L"保护帽 直线塔", L"分摊"), L"0");
        Press(window, L"关闭");
    });
    ShowUnConvComponents(host.Workbench());
    EXPECT_EQ(again.verify(), std::vector<CString>{});
}
