// What each cell of a quantity row shows: values by column tag, images and text colours.
#include "QuantityFilter.h"
#include "QuantityTestSupport.h"
#include "model/IBillProject.h"
#include "plinthar/listctrl/DataValue.h"

#include <gtest/gtest.h>

namespace quantitytest {
namespace {

using plinthar::listctrl::DataValue;

// Builds a small estimate in memory and checks what its rows hand to a list: values looked up by
// column tag, cell images and text colours. SetUp hangs nine entries under one root and loads them
// into the list; the tests then find a row by its code and query the row adapter or the list. The
// entries share one set of prices, unit and model, so a difference between two rows comes from
// their kind, type text, mark, provider or discipline.
class QuantityCellsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = m_builder.AddRoot(64, L"R", L"建筑工程");
        // Three different prices let a cell tell which attribute it came from: 11 is Price, 22
        // BgtPrice and 33 MktPrice. zymc has to stay last, because noDiscipline below overwrites
        // the last pair.
        const Values prices = {{L"Price", L"11"}, {L"BgtPrice", L"22"},  {L"MktPrice", L"33"},
                               {L"l", L"2.5"},    {L"dw", L"m3"},        {L"Model", L"C30"},
                               {L"bj", L"甲"},    {L"zymc", L"建筑工程"}};
        auto with = [&](Values more) {
            Values values = prices;
            values.insert(values.end(), more.begin(), more.end());
            return values;
        };
        AddEntry(m_builder, m_root, WastKind::Ration, L"0", L"1", L"ration", L"手动录入", prices);
        AddEntry(m_builder, m_root, WastKind::Material, L"1", L"2", L"material", L"自动录入",
                 with({{L"ProviderType", L"0"}}));
        AddEntry(m_builder, m_root, WastKind::Material, L"1", L"3", L"owner-material",
                 L"非自动录入", with({{L"ProviderType", L"1"}}));
        AddEntry(m_builder, m_root, WastKind::Equipment, L"5", L"4", L"equipment", L"未录入",
                 with({{L"ProviderType", L"2"}}));
        AddEntry(m_builder, m_root, WastKind::Equipment, L"5", L"5", L"owner-equipment", L"",
                 with({{L"ProviderType", L"1"}, {L"zymc", L""}}));
        AddEntry(m_builder, m_root, WastKind::Other, L"16", L"6", L"lump", L"", prices);
        AddEntry(m_builder, m_root, WastKind::Other, L"2", L"7", L"labour", L"手动录入", prices);
        Values noDiscipline = prices;
        noDiscipline.back() = {L"zymc", L""};
        AddEntry(m_builder, m_root, WastKind::Ration, L"0", L"8", L"ration-nozymc", L"",
                 noDiscipline);
        AddEntry(m_builder, m_root, WastKind::Other, L"16", L"9", L"lump-nozymc", L"",
                 noDiscipline);
        m_list = MakeList();
        const QuantityFilter all{5, true};
        // The tests fail on a row that is not listed, so this filter has to let through entries
        // marked 手动录入 and 自动录入 as well as unmarked ones.
        m_list->LoadQuantities(m_builder.Project().GetNodeRegistry()->GetKindNodeList(64), &all);
    }
    // Compares the shown code text and returns the first match, so codes must be unique; -1 means
    // not listed, which callers check before using the index.
    int RowOf(const wchar_t* code) const {
        for (int index = 0; index < m_list->GetItemCount(); ++index) {
            if (m_list->GetItemText(index, kCodeColumn) == code) {
                return index;
            }
        }
        return -1;
    }

    // Declared before m_list, so the list is destroyed before the project its rows were loaded
    // from.
    CProjectBuilder m_builder = EstimateBuilder();
    refhost::model::CItemLayerNode* m_root = nullptr;
    std::unique_ptr<CGsQuailtyTreeList> m_list;
};

TEST_F(QuantityCellsTest, WastageRowsShowTheirValuesAndThePriceOfTheirType) {
    // The price follows the type text: 0 and 16 show Price (11), 1 shows BgtPrice (22), 5 shows
    // MktPrice (33), and 2 yields an empty value. The root answers 单价 with an empty text but 备注
    // with an empty value.
    const struct {
        const wchar_t* code;
        const wchar_t* tag;
        DataValue value;
    } cases[] = {
        {L"ration", L"编码", L"ration"},
        {L"ration", L"标记", L"甲"},
        {L"ration", L"名称", L"ration"},
        {L"material", L"规格型号", L"C30"},
        {L"ration", L"单位", L"m3"},
        {L"ration", L"数量", 2.5},
        {L"ration", L"单价", 11.0},
        {L"lump", L"单价", 11.0},
        {L"material", L"单价", 22.0},
        {L"equipment", L"单价", 33.0},
        {L"labour", L"单价", DataValue()},
        {L"ration", L"类型", DataValue()},
        {L"ration", L"no such tag", DataValue()},
        {L"R", L"编码", L"R"},
        {L"R", L"名称", L"建筑工程"},
        {L"R", L"标记", L""},
        {L"R", L"规格型号", L""},
        {L"R", L"单位", L""},
        {L"R", L"数量", L""},
        {L"R", L"单价", L""},
        {L"R", L"备注", DataValue()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << CString(c.code).ToUtf8() << " " << CString(c.tag).ToUtf8());
        const int row = RowOf(c.code);
        ASSERT_GE(row, 0);
        EXPECT_EQ(m_list->GetRowAt(row)->GetValue(c.tag), c.value);
    }
}

TEST_F(QuantityCellsTest, ARowWithoutANodeShowsEmptyTextsAndAnEmptyPrice) {
    CGsQuailtyDataAdapter row;
    // With no node the child collection still exists but is empty, so asking it for index 0
    // throws.
    row.Attach(nullptr, nullptr, nullptr);
    EXPECT_EQ(row.GetValue(L"编码"), DataValue(L""));
    EXPECT_EQ(row.GetValue(L"数量"), DataValue(L""));
    EXPECT_EQ(row.GetValue(L"单价"), DataValue());
    EXPECT_EQ(row.GetChildren()->GetCount(), 0);
    EXPECT_THROW(row.GetChildren()->GetAt(0), std::invalid_argument);
}

TEST_F(QuantityCellsTest, ImagesAndTextColoursFollowTypeProviderMarkAndDiscipline) {
    // GetCellColors writes through references, so a colour that still equals this value afterwards
    // was left alone.
    constexpr COLORREF kPreset = 0x00ABCDEF;
    const struct {
        const wchar_t* code;
        // Provider 1 changes the image within a type: material goes from 24 to 25, equipment from
        // 27 to 36.
        int nameImage;
        // 55 goes with 手动录入 and 自动录入; 非自动录入, 未录入 and a blank mark give -1.
        int markImage;
        // True for entries even when no colour is changed, false for the root layer.
        bool handled;
        // A blank zymc recolours the ration but not the lump sum.
        COLORREF text;
    } cases[] = {
        {L"R", 61, -1, false, kPreset},
        {L"ration", 23, 55, true, kPreset},
        {L"material", 24, 55, true, kPreset},
        {L"owner-material", 25, -1, true, kPreset},
        {L"equipment", 27, -1, true, kPreset},
        {L"owner-equipment", 36, -1, true, 0x0094432D},
        {L"lump", 56, -1, true, kPreset},
        {L"labour", -1, 55, true, kPreset},
        {L"ration-nozymc", 23, -1, true, 0x0094432D},
        {L"lump-nozymc", 56, -1, true, kPreset},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CString(c.code).ToUtf8());
        const int row = RowOf(c.code);
        ASSERT_GE(row, 0);
        EXPECT_EQ(m_list->GetCellImage(row, kNameColumn), c.nameImage);
        EXPECT_EQ(m_list->GetCellImage(row, kMarkColumn), c.markImage);
        EXPECT_EQ(m_list->GetCellImage(row, kCodeColumn), -1);
        COLORREF background = kPreset;
        COLORREF text = kPreset;
        EXPECT_EQ(m_list->GetCellColors(row, kNameColumn, background, text), c.handled);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(background, kPreset);
    }
    // The item count is one past the last row, and gives no image instead of failing.
    EXPECT_EQ(m_list->GetCellImage(m_list->GetItemCount(), kNameColumn), -1);
}

} // namespace
} // namespace quantitytest
