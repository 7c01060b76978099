// Which rows a quantity list shows under each filter, in which order, and with which cells.
#include "ConvertedMark.h"
#include "LayerVisibility.h"
#include "QuantityFilter.h"
#include "QuantityTestSupport.h"
#include "model/IBillProject.h"
#include "model/NodeLists.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace quantitytest {
namespace {

using Lines = std::vector<std::wstring>;

// The reverse lookup is checked for the five real keys only, because key 0 in the table stands for
// a text that matches no mark. The fallback 9 comes back for a null text alone: unknown and empty
// texts give 0 although the same 9 is passed. Matching is exact, so the second mark with a
// trailing blank also gives 0. Keys 0 and 6, just outside the range 1 to 5, have no text.
TEST(ConvertedMarkTest, ConvertsBetweenKeysAndTextsExactly) {
    const struct {
        const wchar_t* text;
        int key;
    } cases[] = {{L"未录入", 1}, {L"手动录入", 2},  {L"非自动录入", 3}, {L"自动录入", 4},
                 {L"所有", 5},   {L"手动录入 ", 0}, {L"", 0},           {L"已录入", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << CString(c.text).ToUtf8());
        EXPECT_EQ(ConvertedMarkTextToKey(c.text, 9), c.key);
        if (c.key != 0) {
            EXPECT_EQ(CString(ConvertedMarkKeyToText(c.key)), c.text);
        }
    }
    EXPECT_EQ(ConvertedMarkTextToKey(nullptr, 9), 9);
    EXPECT_EQ(ConvertedMarkKeyToText(0), nullptr);
    EXPECT_EQ(ConvertedMarkKeyToText(6), nullptr);
}

// One layer holding one entry of each kind of mark, automatic entries and types 17 and 18.
class QuantityFilterTest : public ::testing::Test {
protected:
    // The codes double as the expected row texts, so each names the reason its entry is here. The
    // "unknown" entry carries a mark that converts to key 0.
    void SetUp() override {
        auto* root = m_builder.AddRoot(64, L"R", L"建筑");
        AddEntry(m_builder, root, WastKind::Ration, L"0", L"1", L"none");
        AddEntry(m_builder, root, WastKind::Ration, L"0", L"2", L"not", L"未录入");
        AddEntry(m_builder, root, WastKind::Ration, L"0", L"3", L"manual", L"手动录入");
        AddEntry(m_builder, root, WastKind::Ration, L"0", L"4", L"notauto", L"非自动录入");
        AddEntry(m_builder, root, WastKind::Ration, L"0", L"5", L"auto-mark", L"自动录入");
        AddEntry(m_builder, root, WastKind::Ration, L"0", L"6", L"unknown", L"已录入");
        // The isauto flag goes into the wastage record, while the marks above are text attributes
        // of the node. This entry therefore has no mark and differs from "none" only by the flag.
        AddEntry(m_builder, root, WastKind::Material, L"1", L"7", L"isauto", L"",
                 {{L"isauto", L"TRUE"}});
        AddEntry(m_builder, root, WastKind::Other, L"17", L"8", L"chapter");
        AddEntry(m_builder, root, WastKind::Other, L"18", L"9", L"item");
        AddEntry(m_builder, root, WastKind::Other, L"16", L"10", L"lump");
    }
    // Each call fills a new list, so no rows can carry over from the filter tried before. The
    // filter is passed by address and the rows are turned into text while it is still alive.
    Lines Load(const QuantityFilter& filter) {
        auto list = MakeList();
        list->LoadQuantities(m_builder.Project().GetNodeRegistry()->GetKindNodeList(64), &filter);
        return Rows(*list);
    }
    CProjectBuilder m_builder = EstimateBuilder();
};

// State 1 takes entries with no mark or with the first mark. State 5 adds every other mark, even
// the unrecognised one, which states 1, 2 and 4 leave out. The second filter field only affects
// the isauto flag: "isauto" appears just when it is false, whereas "auto-mark", automatic by its
// text, stays visible under state 5 with it true. Types 17 and 18 appear in no case, but type 16
// is an ordinary unmarked row.
TEST_F(QuantityFilterTest, ShowsRowsByStateAndHidesAutomaticAndNoteRows) {
    const struct {
        const char* label;
        QuantityFilter filter;
        Lines rows;
    } cases[] = {
        {"state 1 after activation", {1, true}, {L"R", L"  none", L"  not", L"  lump"}},
        {"state 1 before activation",
         {1, false},
         {L"R", L"  none", L"  not", L"  isauto", L"  lump"}},
        {"state 5 after activation",
         {5, true},
         {L"R", L"  none", L"  not", L"  manual", L"  notauto", L"  auto-mark", L"  unknown",
          L"  lump"}},
        {"state 2", {2, true}, {L"R", L"  manual"}},
        {"state 4", {4, true}, {L"R", L"  auto-mark"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Load(c.filter), c.rows);
    }
}

// One list is reused on purpose. The first load leaves exactly one row, the root, so the zero
// counts afterwards show that an absent discipline and a null node list both clear earlier rows
// rather than leave them standing.
TEST(QuantityListTest, ShowsNoRowsForAMissingOrEmptyDiscipline) {
    CProjectBuilder builder = EstimateBuilder();
    builder.AddRoot(64, L"R", L"建筑");
    auto list = MakeList();
    const QuantityFilter filter{1, true};
    list->LoadQuantities(builder.Project().GetNodeRegistry()->GetKindNodeList(64), &filter);
    ASSERT_EQ(list->GetItemCount(), 1);
    list->LoadQuantities(builder.Project().GetNodeRegistry()->GetKindNodeList(256), &filter);
    EXPECT_EQ(list->GetItemCount(), 0);
    list->LoadQuantities(nullptr, &filter);
    EXPECT_EQ(list->GetItemCount(), 0);
}

// Three roots of kind 8 are added but "C" must not appear, as the list takes entries 0 and 1 only.
// With a single root the second place is still filled, which gives three rows: "A", its entry and
// a blank root at index 2.
TEST(QuantityListTest, AKindEightListShowsItsFirstTwoEntriesAsTwoRoots) {
    CProjectBuilder builder = EstimateBuilder();
    auto* first = builder.AddRoot(8, L"A", L"余物清理线路一");
    AddEntry(builder, first, WastKind::Ration, L"0", L"1", L"a1");
    auto* second = builder.AddRoot(8, L"B", L"余物清理线路二");
    AddEntry(builder, second, WastKind::Ration, L"0", L"2", L"b1");
    builder.AddRoot(8, L"C", L"第三");
    auto list = MakeList();
    const QuantityFilter filter{1, true};
    list->LoadQuantities(builder.Project().GetNodeRegistry()->GetKindNodeList(8), &filter);
    EXPECT_EQ(Rows(*list), (Lines{L"A", L"  a1", L"B", L"  b1"}));

    CProjectBuilder single = EstimateBuilder();
    auto* only = single.AddRoot(8, L"A", L"余物清理线路");
    AddEntry(single, only, WastKind::Ration, L"0", L"1", L"a1");
    list->LoadQuantities(single.Project().GetNodeRegistry()->GetKindNodeList(8), &filter);
    // The missing entry 1 still gets its root row, without a node and with empty cells.
    EXPECT_EQ(Rows(*list), (Lines{L"A", L"  a1", L""}));
    // This has to be an ASSERT, since the next line dereferences the row.
    ASSERT_TRUE(list->GetRowAt(2));
    EXPECT_EQ(list->GetRowAt(2)->GetNode(), nullptr);
    EXPECT_EQ(list->GetCellImage(2, kNameColumn), -1);
}

// The root's mark has key 2, which state 1 would reject on an entry or a plain layer, yet the root
// stays. "L" is added after "w1" but listed before it, because sub-layers precede wastage at each
// level; "w1" and "w3" keep the order in which they were added.
TEST(QuantityListTest, RootsShowWhateverTheirMarksAndSubLayersComeBeforeWastage) {
    CProjectBuilder builder = EstimateBuilder();
    auto* root = builder.AddRoot(64, L"R", L"建筑", {{kMark, L"手动录入"}});
    AddEntry(builder, root, WastKind::Ration, L"0", L"1", L"w1");
    auto* layer = builder.AddLayer(root, L"L", L"分部");
    AddEntry(builder, layer, WastKind::Ration, L"0", L"2", L"w2");
    AddEntry(builder, root, WastKind::Ration, L"0", L"3", L"w3");
    auto list = MakeList();
    const QuantityFilter filter{1, true};
    list->LoadQuantities(builder.Project().GetNodeRegistry()->GetKindNodeList(64), &filter);
    EXPECT_EQ(Rows(*list), (Lines{L"R", L"  L", L"    w2", L"  w1", L"  w3"}));
}

// Layers are decided by their own mark, not by the marks of the entries under them.
TEST(LayerVisibilityTest, ReadsTheLayersOwnMark) {
    // Under state 1 "entered" shows with nothing below it, because the layer is unmarked while its
    // entry is not. "marked" is hidden together with its unmarked entry "m1", and under state 2 it
    // shows without it. "notes" and "automatic" have no entry that could show, so they are absent
    // throughout. "parent" follows its unmarked sub-layer instead of its own mark: it shows under
    // state 1 and not under state 2.
    CProjectBuilder builder = EstimateBuilder();
    auto* root = builder.AddRoot(64, L"R", L"建筑");
    auto* entered = builder.AddLayer(root, L"entered", L"已全部录入");
    AddEntry(builder, entered, WastKind::Ration, L"0", L"1", L"e1", L"手动录入");
    auto* marked = builder.AddLayer(root, L"marked", L"标记的层", {{kMark, L"手动录入"}});
    AddEntry(builder, marked, WastKind::Ration, L"0", L"2", L"m1");
    auto* notes = builder.AddLayer(root, L"notes", L"只有说明");
    AddEntry(builder, notes, WastKind::Other, L"17", L"3", L"n1");
    auto* automatic = builder.AddLayer(root, L"automatic", L"只有自动");
    AddEntry(builder, automatic, WastKind::Ration, L"0", L"4", L"a1", L"", {{L"isauto", L"TRUE"}});
    auto* parent = builder.AddLayer(root, L"parent", L"上层", {{kMark, L"手动录入"}});
    auto* child = builder.AddLayer(parent, L"child", L"下层");
    AddEntry(builder, child, WastKind::Ration, L"0", L"5", L"c1");

    const struct {
        const char* label;
        QuantityFilter filter;
        Lines rows;
    } cases[] = {
        {"state 1", {1, true}, {L"R", L"  entered", L"  parent", L"    child", L"      c1"}},
        {"state 5",
         {5, true},
         {L"R", L"  entered", L"    e1", L"  marked", L"    m1", L"  parent", L"    child",
          L"      c1"}},
        {"state 2", {2, true}, {L"R", L"  marked"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto list = MakeList();
        list->LoadQuantities(builder.Project().GetNodeRegistry()->GetKindNodeList(64), &c.filter);
        EXPECT_EQ(Rows(*list), c.rows);
    }
}

// The layers with layers below them keep their answers in a table that grows as they come: a
// discipline with as many such divisions as fill it, or more, still lists each visible one once.
TEST(LayerVisibilityTest, EveryVisibleLayerOfAWideDisciplineIsListed) {
    for (const int visible : {15, 16, 17, 32, 100}) {
        SCOPED_TRACE(visible);
        CProjectBuilder builder = EstimateBuilder();
        auto* root = builder.AddRoot(64, L"R", L"建筑");
        Lines expected{L"R"};
        for (int index = 0; index < visible; ++index) {
            const std::wstring code = L"L" + std::to_wstring(index);
            const std::wstring entry = L"w" + std::to_wstring(index);
            auto* shown = builder.AddLayer(root, code.c_str(), L"分部");
            auto* below = builder.AddLayer(shown, (code + L".1").c_str(), L"子分部");
            AddEntry(builder, below, WastKind::Ration, L"0", std::to_wstring(2 * index + 1).c_str(),
                     entry.c_str());
            // A division marked entered, over a layer marked entered, stays out under state 1.
            auto* hidden = builder.AddLayer(root, (code + L"h").c_str(), L"已录入的分部",
                                            {{kMark, L"手动录入"}});
            auto* hiddenBelow = builder.AddLayer(hidden, (code + L"h.1").c_str(), L"已录入",
                                                 {{kMark, L"手动录入"}});
            AddEntry(builder, hiddenBelow, WastKind::Ration, L"0",
                     std::to_wstring(2 * index + 2).c_str(), (entry + L"h").c_str());
            expected.push_back(L"  " + code);
            expected.push_back(L"    " + code + L".1");
            expected.push_back(L"      " + entry);
        }
        auto list = MakeList();
        const QuantityFilter filter{1, true};
        list->LoadQuantities(builder.Project().GetNodeRegistry()->GetKindNodeList(64), &filter);
        EXPECT_EQ(Rows(*list), expected);
    }
}

// Random trees of bounded depth: the one-pass decision gives the rows of the recursive rule.
void AddRandomLayer(CProjectBuilder& builder, refhost::model::CItemLayerNode* layer, int depth,
                    std::mt19937& random, int& nextId) {
    static const wchar_t* const marks[] = {L"", L"未录入", L"手动录入", L"自动录入", L"非自动录入"};
    static const wchar_t* const types[] = {L"0", L"1", L"5", L"16", L"17", L"18"};
    const int entries = static_cast<int>(random() % 4);
    for (int index = 0; index < entries; ++index) {
        // The counter is passed by reference through the whole recursion and also numbers the
        // layers, so no two codes in a tree are equal and a row that is missing or misplaced
        // changes the compared text.
        const std::wstring id = std::to_wstring(nextId++);
        Values more;
        if (random() % 4 == 0) {
            more.push_back({L"isauto", L"TRUE"});
        }
        AddEntry(builder, layer, WastKind::Other, types[random() % 6], id.c_str(), id.c_str(),
                 marks[random() % 5], more);
    }
    // Returning here also keeps the modulo by depth below from dividing by zero.
    if (depth == 0) {
        return;
    }
    const int children = static_cast<int>(random() % 4);
    for (int index = 0; index < children; ++index) {
        const std::wstring code = L"L" + std::to_wstring(nextId++);
        Values attributes;
        // The empty first mark adds no attribute, so unmarked layers occur among the generated
        // ones as well.
        if (const wchar_t* mark = marks[random() % 5]; *mark) {
            attributes.push_back({kMark, mark});
        }
        // A child's depth is drawn from 0 to depth - 1, so it is strictly smaller and the
        // recursion must end. From 6 a child gets at most 5, which allows no more than six levels
        // of layers below the root.
        AddRandomLayer(builder, builder.AddLayer(layer, code.c_str(), L"层", attributes),
                       static_cast<int>(random() % static_cast<unsigned>(depth)), random, nextId);
    }
}

// Each of the 40 trees is checked under five filters, giving 200 comparisons of whole row lists.
TEST(LayerVisibilityTest, OnePassMatchesTheRecursiveRuleOnGeneratedTrees) {
    constexpr int kMaxDepth = 6;
    const QuantityFilter filters[] = {{1, true}, {1, false}, {5, true}, {2, true}, {4, false}};
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        CProjectBuilder builder = EstimateBuilder();
        int nextId = 1;
        auto* root = builder.AddRoot(64, L"R", L"建筑");
        AddRandomLayer(builder, root, kMaxDepth, random, nextId);
        for (const QuantityFilter& filter : filters) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " state " << filter.state
                                            << " hideAutomatic " << filter.hideAutomatic);
            auto list = MakeList();
            list->LoadQuantities(builder.Project().GetNodeRegistry()->GetKindNodeList(64), &filter);
            // The expected lines come from a row tree attached straight to the root and walked
            // through its children, without the list, so the two results are reached by separate
            // routes.
            CGsQuailtyDataAdapter plain;
            plain.Attach(nullptr, root, &filter);
            Lines expected;
            Walk(plain, 0, expected);
            EXPECT_EQ(Rows(*list), expected);

            // Only the root's decision is compared directly with the recursive rule; deeper layers
            // are covered by the row comparison above.
            CLayerVisibility visibility;
            visibility.Compute(*root, filter);
            EXPECT_EQ(visibility.IsVisible(root), IsLayerVisibleRecursive(*root, filter));
        }
    }
}

// Every layer of the generated trees, asked in a shuffled order (so a kept answer is asked
// before, after and without its parent), gets the recursive rule's answer.
TEST(LayerVisibilityTest, EveryLayerAskedInAnyOrderGetsTheRecursiveAnswer) {
    const QuantityFilter filters[] = {{1, true}, {5, false}, {2, true}};
    for (unsigned seed = 1; seed <= 30; ++seed) {
        std::mt19937 random(seed);
        CProjectBuilder builder = EstimateBuilder();
        int nextId = 1;
        auto* root = builder.AddRoot(64, L"R", L"建筑");
        AddRandomLayer(builder, root, 6, random, nextId);
        std::vector<const ZjQdProjectLib::IItemLayerNode*> layers{root};
        for (std::size_t i = 0; i < layers.size(); ++i) {
            const auto* children = layers[i]->GetChildList();
            for (int c = 0; children && c < children->GetCount(); ++c) {
                layers.push_back(children->GetNodeAt(c));
            }
        }
        std::shuffle(layers.begin(), layers.end(), random);
        for (const QuantityFilter& filter : filters) {
            CLayerVisibility visibility;
            visibility.Compute(*root, filter);
            for (const auto* layer : layers) {
                ASSERT_EQ(visibility.IsVisible(layer), IsLayerVisibleRecursive(*layer, filter))
                    << "seed " << seed << " state " << filter.state << " layer "
                    << layer->GetNodeCode().ToUtf8();
            }
        }
    }
}

} // namespace
} // namespace quantitytest
