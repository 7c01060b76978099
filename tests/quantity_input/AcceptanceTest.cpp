// A session on the samples: every discipline tab, entries by the three ways, one undo, a save,
// and what the saved bill and the reopened estimate hold.
#include "QuantityWorkbenchFixture.h"
#include "refhost/plinthar/listctrl/CListCtrlDriver.h"
#include "refhost/vendrel/services/CHostServices.h"
#include "refhost/vendrel/services/CSoftwareListenerService.h"
#include "refhost/vendrel/services/CUndoHistory.h"
#include "refhost/vendrel/swt/ScriptedDriver.h"
#include "refhost/vendrel/workbench/CBillView.h"

#include <cctype>
#include <cstdio>

namespace quantitytest {
namespace {

using plinthar::listctrl::CListCtrlDriver;

// What `xmllint --xpath` prints for the expression over the file.
std::string XPath(const std::filesystem::path& file, const std::string& expression) {
    // The shell sees the expression in double quotes, so string literals inside it have to use
    // single quotes.
    const std::string command = "xmllint --xpath \"" + expression + "\" '" + file.string() + "'";
    std::string output;
    // If the pipe can't be opened the result stays empty, which matches none of the counts
    // expected below.
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) {
            output += buffer;
        }
        ::pclose(pipe);
    }
    // The tool ends its output with a newline, which has to go before "2\n" can equal "2". The
    // cast is needed because isspace is undefined for negative char values.
    while (!output.empty() && std::isspace(static_cast<unsigned char>(output.back()))) {
        output.pop_back();
    }
    return output;
}

TEST_F(QuantityWorkbenchTest, ASessionEntersByEveryWayUndoesOneAndSavesMarksWithTheBill) {
    rcp::swt::refhost::ScriptedDriver driver;
    auto* editor = Open("substation-bill.tqd9");
    ASSERT_TRUE(editor);

    // Roots 6 and 7 share one panel, so six roots lead to five different panels.
    const struct {
        const wchar_t* root;
        const wchar_t* panel;
    } disciplines[] = {{L"1", kBuildingPanel},    {L"2", kInstallationPanel},
                       {L"3", kLinePanel},        {L"4", kResidueBuildingPanel},
                       {L"6", kResidueLinePanel}, {L"7", kResidueLinePanel}};
    for (const auto& discipline : disciplines) {
        SCOPED_TRACE(CString(discipline.root).ToUtf8());
        Locate(editor, discipline.root);
        CGsQuantityInputPart* panel = Show(discipline.panel);
        ASSERT_TRUE(panel);
        EXPECT_GT(panel->GetList()->GetItemCount(), 2);
    }

    // The three entries below go to this bill item, and the XPath counts after the save look under
    // the same code.
    Locate(editor, L"010101003001");
    CGsQuantityInputPart* panel = Show(kBuildingPanel);
    ASSERT_TRUE(panel);
    // First way: select the row, then press the area's insert button.
    CListCtrlDriver::Click(*panel->GetList(), RowOf(panel, L"YT1-5"));
    ASSERT_TRUE(Area().PressInsert());
    // Second way: a double click enters the row without the button.
    CListCtrlDriver::DoubleClick(*panel->GetList(), RowOf(panel, L"C01020301"));
    // Third way: a drag. The drop target is scripted before the drag that uses it.
    driver.dropOn(editor->GetBillView().GetHandle());
    ASSERT_TRUE(CListCtrlDriver::Drag(*panel->GetList(), RowOf(panel, L"YT5-3")));
    // A drop on another list's window enters nothing.
    CGsQuantityDragList other(panel->GetTabContainer(), L"QX_DRAG_RESOURCEINPUT", {}, 1);
    // The second list needs a real widget, since its window handle is the drop target.
    other.createWidget();
    driver.dropOn(other.getHandle());
    // The drag itself still reports success, so the proof that F001 was not entered lies in the
    // undo count, the header and the marks checked later.
    ASSERT_TRUE(CListCtrlDriver::Drag(*panel->GetList(), RowOf(panel, L"F001")));
    EXPECT_TRUE(driver.verify().empty());

    auto& history =
        m_workbench->Services().SoftwareListeners().GetHistory(editor->GetBillProject());
    // Three entries make three undo steps; the drop on the other list added none.
    EXPECT_EQ(history.GetUndoTitles().size(), 3u);
    EXPECT_EQ(Header(panel), L"未录入工程量：1条");
    // Undo takes back the latest entry, the dragged YT5-3, which therefore shows up again beside
    // F001 in the rows below.
    ASSERT_TRUE(m_workbench->Undo());
    EXPECT_EQ(history.GetUndoTitles().size(), 2u);
    EXPECT_EQ(PanelRows(panel),
              (std::vector<std::wstring>{L"1", L"  1.1", L"    F001", L"  1.2", L"    YT5-3"}));
    ASSERT_TRUE(m_workbench->SaveEditor(*editor));

    const std::filesystem::path bill = m_dir.Path("substation-bill.tqd9");
    const std::string entries = "//BillItem[@code='010101003001']/Wastage";
    // Three entered less one undone leaves two. The count takes in all Wastage elements of the
    // item, so a leftover of the undone entry would make it 3.
    EXPECT_EQ(XPath(bill, "count(" + entries + ")"), "2");
    EXPECT_EQ(XPath(bill, "count(" + entries + "[@id='100001'])"), "1");
    EXPECT_EQ(XPath(bill, "count(" + entries + "[@id='100007'])"), "1");
    EXPECT_EQ(XPath(bill, "count(//Wastage[@kind='entered'][@id='100010'])"), "0");

    // The estimate is read again from its file, so the marks checked are the saved ones and not
    // those in the open project.
    const auto estimate = ReadEstimate("substation-estimate.gsp9");
    // An undone entry differs from an untouched one: YT5-3 went from one entry back to "0", while
    // F001 never had a count and stays empty. Both carry the same mark.
    const struct {
        const wchar_t* code;
        const wchar_t* mark;
        const wchar_t* count;
    } marks[] = {{L"YT1-5", L"手动录入", L"1"},
                 {L"C01020301", L"手动录入", L"1"},
                 {L"YT5-3", L"未录入", L"0"},
                 {L"F001", L"未录入", L""}};
    CWastageItemBrowser browser;
    browser.Browse(estimate->GetNodeRegistry()->GetKindNodeList(64));
    for (const auto& expected : marks) {
        SCOPED_TRACE(CString(expected.code).ToUtf8());
        ZjQdProjectLib::IWastNode* found = nullptr;
        for (int index = 0; index < browser.GetCount(); ++index) {
            if (browser.GetAt(index)->GetCode() == expected.code) {
                found = browser.GetAt(index);
            }
        }
        // Stops here when the code is absent, as the next lines dereference the entry.
        ASSERT_TRUE(found);
        EXPECT_EQ(found->GetAttribute(kMark), expected.mark);
        EXPECT_EQ(found->GetAttribute(kCount), expected.count);
    }
}

} // namespace
} // namespace quantitytest
