// What the apportioning dialog tests read and do: lists, labels and clicks by name.
#include "DialogTestSupport.h"

#include "CGsUnConvGWLayer.h"
#include "plinthar/listctrl/AtlStandardTreeListCtrl.h"
#include "refhost/plinthar/listctrl/CListCtrlDriver.h"
#include "refhost/vendrel/swt/InteractionDriver.h"
#include "refhost/vendrel/swt/WidgetFinder.h"
#include "refhost/vendrel/workbench/CWorkbench.h"
#include "vendrel/swt/Window.h"
#include "vendrel/swt/widgets/Display.h"
#include "vendrel/swt/widgets/Label.h"
#include "vendrel/swt/widgets/Shell.h"

#include <gtest/gtest.h>
#include <stdexcept>

using plinthar::listctrl::AtlStandardTreeListCtrl;
using plinthar::listctrl::CListCtrlDriver;

namespace allocationtest {

// The result is a reference, so there is no null to hand back: a missing list throws and ends the
// test, instead of being recorded as a failed expectation. The window is const but the list is
// not, because tests click through the same reference.
AtlStandardTreeListCtrl& ListOf(const rcp::application::Window& window, int nth) {
    auto* list = rcp::swt::refhost::FindByType<AtlStandardTreeListCtrl>(*window.getShell(), nth);
    if (!list) {
        throw std::runtime_error("no such list");
    }
    return *list;
}

// The first rendered line is dropped, so index 0 of the result is the second line of the
// rendering. The rendering therefore has to yield at least one line.
std::vector<CString> Rows(const AtlStandardTreeListCtrl& list) {
    std::vector<CString> lines;
    list.renderDetails(lines);
    return std::vector<CString>(lines.begin() + 1, lines.end());
}

namespace {
int RowOf(const AtlStandardTreeListCtrl& list, const CString& keyColumn, const CString& key) {
    const int row = CListCtrlDriver::FindRow(list, keyColumn, key);
    // A missing key is recorded without ending the test, and the message names the key that was
    // looked for.
    EXPECT_GE(row, 0) << "no row " << key.ToUtf8();
    return row;
}
} // namespace

CString Cell(const AtlStandardTreeListCtrl& list, const CString& keyColumn, const CString& key,
             const CString& column) {
    return list.GetItemText(RowOf(list, keyColumn, key), CListCtrlDriver::FindColumn(list, column));
}

void ClickCell(AtlStandardTreeListCtrl& list, const CString& keyColumn, const CString& key,
               const CString& column) {
    const int row = RowOf(list, keyColumn, key);
    const int index = CListCtrlDriver::FindColumn(list, column);
    // Checked before the click, so a misspelt heading is reported by its name and not just as a
    // click without effect.
    EXPECT_GE(index, 0) << "no column " << column.ToUtf8();
    CListCtrlDriver::Click(list, row, index);
}

CString LabelText(const rcp::application::Window& window, int nth) {
    auto* label = rcp::swt::refhost::FindByType<rcp::swt::widgets::Label>(*window.getShell(), nth);
    // The placeholder keeps a missing label apart from a label whose text is empty, which is a
    // valid state that tests expect.
    return label ? label->getText() : CString(L"<no label>");
}

std::vector<CString> Boxes() {
    std::vector<CString> boxes;
    for (const auto& box : rcp::swt::refhost::MessageBoxes()) {
        // Boxes keep the order in which they were recorded, so comparing the whole vector checks
        // their number and order as well as their text.
        boxes.push_back(box.caption + L"|" + box.text);
    }
    return boxes;
}

void Press(const rcp::application::Window& window, const wchar_t* text) {
    // Lookup and click are one expectation: if it fails, the button's text is printed and the test
    // goes on.
    EXPECT_TRUE(rcp::swt::refhost::Click(rcp::swt::refhost::FindByText(window, text))) << text;
}

void ShowUnConvComponents(refhost::workbench::CWorkbench& workbench) {
    EXPECT_TRUE(workbench.ShowUnconvertedComponents());
}

void OpenUnConvComponentDialog() {
    CGsUnConvGWLayer dialog(rcp::swt::widgets::Display::getDefault()->getActiveShell());
    // The widgets are created before the dialog is opened. The dialog is a local object, so it is
    // destroyed as soon as open returns and this function ends.
    dialog.create();
    dialog.open();
}

} // namespace allocationtest
