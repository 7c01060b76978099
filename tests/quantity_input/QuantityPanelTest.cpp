// The quantity panels in the reference workbench: tabs, rows, header, toggle and events.
#include "QuantityTexts.h"
#include "QuantityWorkbenchFixture.h"

namespace quantitytest {
namespace {

using Lines = std::vector<std::wstring>;

const Lines kBuildingRows = {L"1",        L"  1.1", L"    YT1-5", L"    C01020301",
                             L"    F001", L"  1.2", L"    YT5-3"};

TEST_F(QuantityWorkbenchTest, ShowingTheTabListsTheDisciplineAndCountsWhatIsNotEntered) {
    auto* editor = Open("substation-bill.tqd9");
    ASSERT_TRUE(editor);
    Locate(editor, L"010101003001");
    CGsQuantityInputPart* panel = Show(kBuildingPanel);
    ASSERT_TRUE(panel);
    EXPECT_EQ(PanelRows(panel), kBuildingRows);
    EXPECT_EQ(Header(panel), L"未录入工程量：4条");
    EXPECT_EQ(panel->GetTabContainer()->getTabItem(0)->getTitle(), L"概算工程量");
}

} // namespace
} // namespace quantitytest
