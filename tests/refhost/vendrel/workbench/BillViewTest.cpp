// The bill view as a person sees it: one line per division and bill item, the located one
// highlighted, laid out above the resource-input area of the main window.
#include "WorkbenchFixture.h"
#include "refhost/vendrel/workbench/CBillView.h"
#include "refhost/vendrel/workbench/CResourceInputArea.h"
#include "vendrel/swt/widgets/Composite.h"
#include "vendrel/swt/widgets/Label.h"

namespace workbenchtest {
namespace {

struct CLine {
    CString text;
    int left;
    bool highlighted;
};

std::vector<CLine> LinesOf(refhost::workbench::CBillView& view) {
    std::vector<CLine> lines;
    for (auto* child : view.GetControl()->getChildren()) {
        if (auto* label = dynamic_cast<rcp::swt::widgets::Label*>(child)) {
            lines.push_back(
                {label->getText(), label->getBounds().x, label->getBackground() == 0x00D77800});
        }
    }
    return lines;
}

using BillViewTest = WorkbenchFixture;

TEST_F(BillViewTest, ShowsTheTreeWithTheLocatedLineHighlightedAboveTheArea) {
    auto* editor = Open(64, L"P1");
    ASSERT_TRUE(editor);
    auto& view = editor->GetBillView();

    auto lines = LinesOf(view);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, CString(L"01  专业工程"));
    EXPECT_EQ(lines[1].text, CString(L"0101  分部工程"));
    EXPECT_EQ(lines[2].text, CString(L"010101001001  挖土方  [m3]"));
    EXPECT_LT(lines[0].left, lines[1].left);
    EXPECT_LT(lines[1].left, lines[2].left);
    for (const auto& line : lines) {
        EXPECT_FALSE(line.highlighted) << line.text.ToUtf8();
    }

    editor->SetLocatedNode(editor->FindNodeByCode(kBillItemCode));
    lines = LinesOf(view);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_FALSE(lines[1].highlighted);
    EXPECT_TRUE(lines[2].highlighted);

    // The editor fills the top of the main window and the area sits below it, both visible.
    const auto editorBounds = editor->GetControl()->getBounds();
    const auto areaBounds = m_workbench->GetInputArea().GetControl()->getBounds();
    EXPECT_GT(editorBounds.height, 0);
    EXPECT_EQ(areaBounds.y, editorBounds.y + editorBounds.height);
    EXPECT_GT(areaBounds.height, 0);
}

} // namespace
} // namespace workbenchtest
