// Feature matching and copying: selection rules, the walk, overwriting, the mark, the index.
#include "FeatureExtraction.h"

#include "GeneratedProjects.h"
#include "model/IBillProject.h"
#include "refhost/model/CProjectBuilder.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

using refhost::model::CBillProject;
using refhost::model::CItemBillNode;
using refhost::model::CItemLayerNode;
using refhost::model::CProjectBuilder;

namespace {

using Runner = int (*)(const ExtractionContext&);
// Pairs a runner with the label that SCOPED_TRACE prints, so a failure inside a loop over kRunners
// tells which of the two implementations broke.
struct NamedRunner {
    const char* name;
    Runner run;
};
// Every behaviour holds for the indexed run and for the plain walk alike.
const NamedRunner kRunners[] = {{"indexed", &RunFeatureExtraction},
                                {"plain", &RunFeatureExtractionPlain}};

// Builds settings from positional arguments. The last two flags are adjacent bools that default to
// false, so a call such as Settings(true, 15, false, true) turns on quantity-only and leaves
// overwriting off; swapping them would still compile.
ExtractionSettings Settings(bool priceRule, double threshold, bool overwrite = false,
                            bool quantityOnly = false) {
    ExtractionSettings settings;
    settings.priceRuleEnabled = priceRule;
    settings.thresholdPercent = threshold;
    settings.overwriteExisting = overwrite;
    settings.referenceIsQuantityOnly = quantityOnly;
    return settings;
}

// "name=value|..." of an item's features, in order.
CString Features(const ZjQdProjectLib::IItemBillNode* item) {
    // An item without features gives an empty string, while a feature with an empty value still
    // gives "name=|". The tests rely on this to tell a missing feature from an empty one.
    CString text;
    for (int i = 0; i < item->GetFeatureCount(); ++i) {
        text += item->GetFeature(i)->GetFeatureName() + L"=" +
                item->GetFeature(i)->GetFeatureValue() + L"|";
    }
    return text;
}

// The empty string passed as the default comes back when the attribute is absent, so comparing
// with CString() checks that an item was never marked.
CString Mark(const ZjQdProjectLib::IItemBillNode* item) {
    return item->GetExtendAttribute(kExtractionMarkKey, CString());
}

// Runs one implementation and returns its count of changed items. The context only borrows the
// projects and the node, and the run edits the current project in place, so callers inspect their
// own item pointers afterwards.
int RunWith(const NamedRunner& runner, CBillProject& current, CBillProject& reference,
            ZjQdProjectLib::IItemLayerNode* located, const ExtractionSettings& settings) {
    ExtractionContext context;
    context.currentProject = &current;
    context.referenceProject = &reference;
    context.locatedNode = located;
    context.settings = settings;
    return runner.run(context);
}

// One reference item offered to the matcher. Its position in the candidates vector matters twice:
// it decides ties, and it becomes the feature value by which the test recognises the chosen item.
struct Candidate {
    const wchar_t* code;
    const wchar_t* unit;
    const wchar_t* price;
    // False: features whose values are all empty.
    bool withValue = true;
};

// One current item, the settings and the reference items it may copy from. The item's code, unit
// and price come before the candidates, which use the same field order.
struct SelectionCase {
    const char* name;
    const wchar_t* code;
    const wchar_t* unit;
    const wchar_t* price;
    ExtractionSettings settings;
    std::vector<Candidate> candidates;
    int chosen; // index into candidates, -1 for none
};

// Runs each row through both runners. Besides the result, a row fixes the order of the rules: a
// candidate must first pass code, unit, value and band, and only then does the nearest price or
// the first place decide.
TEST(FeatureSelectionTest, ChoosesAsTheJudgingRulesSay) {
    // Worked numbers for an item priced 100 with a band of 15: 114 is 14 percent away and passes,
    // 115 is exactly 15 and fails, 80 is 20 away and fails. With a price of 0 no percentage
    // exists, so the band is skipped, but the nearest price still wins: 500 beats 900. In the
    // quantity-only row 130 is rejected, 110 is accepted, and the closer 101 no longer replaces
    // it.
    const SelectionCase cases[] = {
        // The price band, relative to the item's own price and strict.
        {"band keeps the nearest inside",
         L"010101001001",
         L"m3",
         L"100",
         Settings(true, 15),
         {{L"010101001001", L"m3", L"114"}, {L"010101001001", L"m3", L"80"}},
         0},
        {"nearest outside the band takes none",
         L"010101001001",
         L"m3",
         L"100",
         Settings(true, 15),
         {{L"010101001001", L"m3", L"120"}, {L"010101001001", L"m3", L"80"}},
         -1},
        {"exactly on the band is outside",
         L"010101001001",
         L"m3",
         L"100",
         Settings(true, 15),
         {{L"010101001001", L"m3", L"115"}},
         -1},
        {"a rejected first candidate leaves room for a later one",
         L"010101001001",
         L"m3",
         L"100",
         Settings(true, 15),
         {{L"010101001001", L"m3", L"80"}, {L"010101001001", L"m3", L"90"}},
         1},
        {"zero price ignores the band",
         L"010101001001",
         L"m3",
         L"0",
         Settings(true, 15),
         {{L"010101001001", L"m3", L"900"}, {L"010101001001", L"m3", L"500"}},
         1},
        {"band 0 takes nothing, even an equal price",
         L"010101001001",
         L"m3",
         L"100",
         Settings(true, 0),
         {{L"010101001001", L"m3", L"100"}},
         -1},
        {"negative band takes nothing",
         L"010101001001",
         L"m3",
         L"100",
         Settings(true, -5),
         {{L"010101001001", L"m3", L"101"}},
         -1},
        {"band 0 with zero price still takes",
         L"010101001001",
         L"m3",
         L"0",
         Settings(true, 0),
         {{L"010101001001", L"m3", L"7"}},
         0},
        // Without the price rule: the nearest price, the first of equal distances.
        {"nearest price wins",
         L"010101001001",
         L"m3",
         L"100",
         Settings(false, 15),
         {{L"010101001001", L"m3", L"300"},
          {L"010101001001", L"m3", L"150"},
          {L"010101001001", L"m3", L"50"}},
         1},
        {"equal differences keep the first",
         L"010101001001",
         L"m3",
         L"100",
         Settings(true, 15),
         {{L"010101001001", L"m3", L"90"}, {L"010101001001", L"m3", L"110"}},
         0},
        // A quantity-only reference keeps the first accepted candidate.
        {"quantity-only takes the first",
         L"010101001001",
         L"m3",
         L"100",
         Settings(false, 15, false, true),
         {{L"010101001001", L"m3", L"300"}, {L"010101001001", L"m3", L"101"}},
         0},
        {"quantity-only keeps the first accepted",
         L"010101001001",
         L"m3",
         L"100",
         Settings(true, 15, false, true),
         {{L"010101001001", L"m3", L"130"},
          {L"010101001001", L"m3", L"110"},
          {L"010101001001", L"m3", L"101"}},
         1},
        // Units compare exactly.
        {"unit case differs",
         L"010101001001",
         L"m3",
         L"100",
         Settings(false, 15),
         {{L"010101001001", L"M3", L"100"}},
         -1},
        {"unit with a leading blank",
         L"010101001001",
         L"m3",
         L"100",
         Settings(false, 15),
         {{L"010101001001", L" m3", L"100"}},
         -1},
        {"unit with a trailing blank",
         L"010101001001",
         L"m3",
         L"100",
         Settings(false, 15),
         {{L"010101001001", L"m3 ", L"100"}, {L"010101001002", L"m3", L"170"}},
         1},
        // Code keys: the first nine characters.
        {"twelve against nine characters",
         L"010101001001",
         L"m3",
         L"100",
         Settings(false, 15),
         {{L"010101001", L"m3", L"100"}},
         0},
        {"nine against twelve characters",
         L"010101001",
         L"m3",
         L"100",
         Settings(false, 15),
         {{L"010101001777", L"m3", L"100"}},
         0},
        {"eight-character item is never changed",
         L"01010100",
         L"m3",
         L"100",
         Settings(false, 15),
         {{L"01010100", L"m3", L"100"}, {L"010101001", L"m3", L"100"}},
         -1},
        {"eight-character source is never used",
         L"010101001001",
         L"m3",
         L"100",
         Settings(false, 15),
         {{L"01010100", L"m3", L"100"}},
         -1},
        {"ninth character differs",
         L"010101001001",
         L"m3",
         L"100",
         Settings(false, 15),
         {{L"010101002001", L"m3", L"100"}},
         -1},
        // Sources need a feature value.
        {"empty values are never a source",
         L"010101001001",
         L"m3",
         L"100",
         Settings(false, 15),
         {{L"010101001001", L"m3", L"100", false}, {L"010101001001", L"m3", L"190"}},
         1},
        {"the only candidate without a value",
         L"010101001001",
         L"m3",
         L"100",
         Settings(false, 15),
         {{L"010101001001", L"m3", L"100", false}},
         -1},
    };
    for (const NamedRunner& runner : kRunners) {
        for (const SelectionCase& c : cases) {
            SCOPED_TRACE(std::string(runner.name) + ": " + c.name);
            // Both projects are built anew for each row and runner, because a run writes features
            // and a mark into the target and would spoil the next check.
            CProjectBuilder currentBuilder;
            // The root gets no child layers here, so the target placed directly in it takes part
            // in the walk. With a child layer added, the target would be passed over.
            CItemLayerNode* located = currentBuilder.AddRoot(64, L"01", L"建筑工程");
            CItemBillNode* target =
                currentBuilder.AddBillItem(located, c.code, L"目标", c.unit, c.price);
            CProjectBuilder referenceBuilder;
            CItemLayerNode* division = referenceBuilder.AddLayer(
                referenceBuilder.AddRoot(64, L"01", L"建筑工程"), L"0101", L"土方");
            for (std::size_t i = 0; i < c.candidates.size(); ++i) {
                const Candidate& candidate = c.candidates[i];
                CItemBillNode* item = referenceBuilder.AddBillItem(
                    division, candidate.code, L"候选", candidate.unit, candidate.price);
                // The value is the candidate's index, so choosing candidate 1 leaves the target
                // with "来源=1|". A candidate without a value still gets the feature with empty
                // text, which shows that having a feature is not enough to be a source.
                referenceBuilder.AddFeature(item, L"来源",
                                            candidate.withValue
                                                ? CString::Formatted(L"%d", static_cast<int>(i))
                                                : CString());
            }
            const int count = RunWith(runner, currentBuilder.Project(), referenceBuilder.Project(),
                                      located, c.settings);
            // A row without a match must leave no trace: nothing counted, no feature added and no
            // mark set.
            if (c.chosen < 0) {
                EXPECT_EQ(count, 0);
                EXPECT_EQ(target->GetFeatureCount(), 0);
                EXPECT_EQ(Mark(target), CString());
            } else {
                EXPECT_EQ(count, 1);
                EXPECT_EQ(Features(target), CString::Formatted(L"来源=%d|", c.chosen));
                EXPECT_EQ(Mark(target), CString(L"TRUE"));
            }
        }
    }
}

// Current: division 01 with sub-divisions A and B, and an item of its own beside them.
// Reference: the same shape; the item beside the children carries the only value for key 2.
struct WalkFixture {
    CProjectBuilder current;
    CProjectBuilder reference;
    CItemLayerNode* located = nullptr;
    CItemBillNode* underA = nullptr;
    CItemBillNode* underB = nullptr;
    CItemBillNode* beside = nullptr;

    WalkFixture() {
        located = current.AddRoot(64, L"01", L"建筑工程");
        // Shares the key 010101001 with the source in reference leaf A. If items beside child
        // divisions were walked, this one would be filled as well and the count would be 2.
        beside = current.AddBillItem(located, L"010101001001", L"旁", L"m3", L"100");
        underA = current.AddBillItem(current.AddLayer(located, L"A", L"甲"), L"010101001001",
                                     L"甲项", L"m3", L"100");
        // Its key 010101002 occurs in the reference only on the item beside the children. It stays
        // empty as long as such items are not used as sources.
        underB = current.AddBillItem(current.AddLayer(located, L"B", L"乙"), L"010101002001",
                                     L"乙项", L"m3", L"100");
        CItemLayerNode* root = reference.AddRoot(64, L"01", L"建筑工程");
        reference.AddFeature(reference.AddBillItem(root, L"010101002001", L"旁", L"m3", L"100"),
                             L"来源", L"旁");
        CItemLayerNode* leaf = reference.AddLayer(root, L"A", L"甲");
        reference.AddFeature(reference.AddBillItem(leaf, L"010101001001", L"甲", L"m3", L"100"),
                             L"来源", L"甲");
    }
};

// Of the three current items only the one under A may change, hence the count of 1. The item
// beside the children checks the walk over the current project, the one under B the walk over the
// reference.
TEST(FeatureWalkTest, ItemsBesideChildDivisionsAreNeitherChangedNorUsed) {
    for (const NamedRunner& runner : kRunners) {
        SCOPED_TRACE(runner.name);
        WalkFixture f;
        EXPECT_EQ(RunWith(runner, f.current.Project(), f.reference.Project(), f.located,
                          Settings(false, 15)),
                  1);
        EXPECT_EQ(Features(f.underA), CString(L"来源=甲|"));
        EXPECT_EQ(f.beside->GetFeatureCount(), 0);
        EXPECT_EQ(f.underB->GetFeatureCount(), 0);
    }
}

// For kinds 1, 64, 256 and 512 the search starts at the first reference root of the same kind. For
// 2, 8 and 0 it starts at the very first root, even though roots of that kind exist further on.
TEST(FeatureWalkTest, SearchesOnlyTheFirstReferenceNodeOfTheLocatedKind) {
    struct KindCase {
        int kind;
        const wchar_t* expected; // empty: nothing found
    };
    // Reference roots in order: kind 4 "top", kind K "first", kind K "second".
    const KindCase cases[] = {{1, L"来源=first|"},   {64, L"来源=first|"}, {256, L"来源=first|"},
                              {512, L"来源=first|"}, {2, L"来源=top|"},    {8, L"来源=top|"},
                              {0, L"来源=top|"}};
    for (const NamedRunner& runner : kRunners) {
        for (const KindCase& c : cases) {
            SCOPED_TRACE(std::string(runner.name) + " kind " + std::to_string(c.kind));
            CProjectBuilder current;
            CItemLayerNode* located = current.AddRoot(c.kind, L"01", L"定位");
            CItemBillNode* target =
                current.AddBillItem(located, L"010101001001", L"目标", L"m3", L"100");
            CProjectBuilder reference;
            // The three roots hold items with equal code, unit and price, so only the root that
            // was searched can decide the result. Each root's name doubles as its feature value
            // and shows which one it was.
            const wchar_t* names[] = {L"top", L"first", L"second"};
            const int kinds[] = {4, c.kind, c.kind};
            for (int i = 0; i < 3; ++i) {
                CItemLayerNode* root = reference.AddRoot(kinds[i], L"R", names[i]);
                reference.AddFeature(
                    reference.AddBillItem(root, L"010101001001", L"候选", L"m3", L"100"), L"来源",
                    names[i]);
            }
            EXPECT_EQ(RunWith(runner, current.Project(), reference.Project(), located,
                              Settings(false, 15)),
                      1);
            EXPECT_EQ(Features(target), CString(c.expected));
        }
    }
}

// Kind 64 does not fall back to the first root as kind 2 does. The reference item would match in
// code, unit and price, but it sits under a root of kind 256 and must not be reached.
TEST(FeatureWalkTest, NoReferenceNodeOfTheKindChangesNothing) {
    for (const NamedRunner& runner : kRunners) {
        SCOPED_TRACE(runner.name);
        CProjectBuilder current;
        CItemLayerNode* located = current.AddRoot(64, L"01", L"建筑工程");
        CItemBillNode* target =
            current.AddBillItem(located, L"010101001001", L"目标", L"m3", L"100");
        CProjectBuilder reference;
        reference.AddFeature(reference.AddBillItem(reference.AddRoot(256, L"02", L"安装"),
                                                   L"010101001001", L"候选", L"m3", L"100"),
                             L"来源", L"安装");
        EXPECT_EQ(
            RunWith(runner, current.Project(), reference.Project(), located, Settings(false, 15)),
            0);
        EXPECT_EQ(target->GetFeatureCount(), 0);
    }
}

// A run without a reference project or without a located node ends with 0. Each case leaves out
// just one of them, so each check is tested on its own.
TEST(FeatureWalkTest, MissingProjectOrNodeGivesZero) {
    CProjectBuilder current;
    CItemLayerNode* located = current.AddRoot(64, L"01", L"建筑工程");
    ExtractionContext context;
    context.currentProject = &current.Project();
    context.locatedNode = located;
    for (const NamedRunner& runner : kRunners) {
        SCOPED_TRACE(runner.name);
        EXPECT_EQ(runner.run(context), 0);
        ExtractionContext noNode = context;
        // The current project serves as the reference here, so that the null node is the only
        // thing missing.
        noNode.referenceProject = &current.Project();
        noNode.locatedNode = nullptr;
        EXPECT_EQ(runner.run(noNode), 0);
    }
    EXPECT_EQ(FindSearchRoot(nullptr, located), nullptr);
}

// Current items: none, all-empty values, one value, already equal to the match.
struct OverwriteFixture {
    CProjectBuilder current;
    CProjectBuilder reference;
    CItemLayerNode* located = nullptr;
    CItemBillNode* bare = nullptr;
    CItemBillNode* emptyValues = nullptr;
    CItemBillNode* withValue = nullptr;
    CItemBillNode* alreadyEqual = nullptr;

    OverwriteFixture() {
        located = current.AddRoot(64, L"01", L"建筑工程");
        bare = current.AddBillItem(located, L"010101001001", L"无", L"m3", L"100");
        emptyValues = current.AddBillItem(located, L"010101001002", L"空", L"m3", L"100");
        // Three old features against two in the source: a copy that replaced them position by
        // position without removing the rest would leave the third behind.
        current.AddFeature(emptyValues, L"旧一", L"");
        current.AddFeature(emptyValues, L"旧二", L"");
        current.AddFeature(emptyValues, L"旧三", L"");
        withValue = current.AddBillItem(located, L"010101001003", L"有", L"m3", L"100");
        // The first feature is empty and the second has the value, so a check that looked only at
        // the first would wrongly treat this item as free to fill.
        current.AddFeature(withValue, L"旧一", L"");
        current.AddFeature(withValue, L"旧二", L"旧值");
        alreadyEqual = current.AddBillItem(located, L"010101001004", L"同", L"m3", L"100");
        current.AddFeature(alreadyEqual, L"土壤类别", L"三类土");
        current.AddFeature(alreadyEqual, L"挖土深度", L"");
        CItemBillNode* source = reference.AddBillItem(reference.AddRoot(64, L"01", L"建筑工程"),
                                                      L"010101001", L"源", L"m3", L"100");
        reference.AddFeature(source, L"土壤类别", L"三类土");
        reference.AddFeature(source, L"挖土深度", L"");
    }
};

// Without overwriting, the bare item and the one with empty values are filled, which makes 2. With
// overwriting all four count, including the one whose text already equals the source: the count
// and the mark follow the copy, not a visible difference.
TEST(FeatureOverwriteTest, KeepsItemsWithValuesUnlessOverwriting) {
    const CString copied = L"土壤类别=三类土|挖土深度=|";
    for (const NamedRunner& runner : kRunners) {
        SCOPED_TRACE(runner.name);
        {
            OverwriteFixture f;
            EXPECT_EQ(RunWith(runner, f.current.Project(), f.reference.Project(), f.located,
                              Settings(false, 15, false)),
                      2);
            EXPECT_EQ(Features(f.bare), copied);
            EXPECT_EQ(Features(f.emptyValues), copied);
            EXPECT_EQ(Features(f.withValue), CString(L"旧一=|旧二=旧值|"));
            EXPECT_EQ(Mark(f.withValue), CString());
            EXPECT_EQ(Mark(f.alreadyEqual), CString());
        }
        {
            OverwriteFixture f;
            EXPECT_EQ(RunWith(runner, f.current.Project(), f.reference.Project(), f.located,
                              Settings(false, 15, true)),
                      4);
            for (CItemBillNode* item : {f.bare, f.emptyValues, f.withValue, f.alreadyEqual}) {
                EXPECT_EQ(Features(item), copied);
                EXPECT_EQ(Mark(item), CString(L"TRUE"));
            }
        }
    }
}

// The source starts with an empty value and its names are in no sorted order, so the expected text
// proves that empty features are carried over and the order is kept.
TEST(FeatureCopyTest, CopiesTheWholeOrderedListAndMarks) {
    CProjectBuilder builder;
    CItemLayerNode* layer = builder.AddRoot(64, L"01", L"建筑工程");
    CItemBillNode* target = builder.AddBillItem(layer, L"010101001001", L"目标", L"m3", L"1");
    builder.AddFeature(target, L"旧", L"旧值");
    CItemBillNode* source = builder.AddBillItem(layer, L"010101001002", L"源", L"m3", L"1");
    builder.AddFeature(source, L"乙", L"");
    builder.AddFeature(source, L"甲", L"一");
    builder.AddFeature(source, L"丙", L"三");
    CItemBillNode* bare = builder.AddBillItem(layer, L"010101001003", L"空", L"m3", L"1");

    // A source without features is refused before the target is touched: the old feature stays and
    // no mark is set. Clearing the target first would lose its data.
    EXPECT_FALSE(CopyFeatures(target, bare));
    EXPECT_EQ(Features(target), CString(L"旧=旧值|"));
    EXPECT_EQ(Mark(target), CString());

    EXPECT_TRUE(CopyFeatures(target, source));
    EXPECT_EQ(Features(target), CString(L"乙=|甲=一|丙=三|"));
    EXPECT_EQ(Mark(target), CString(L"TRUE"));
    // Copying leaves the source as it was and marks only the target. This matters because one
    // source may serve several items.
    EXPECT_EQ(Features(source), CString(L"乙=|甲=一|丙=三|"));
    EXPECT_EQ(Mark(source), CString());

    EXPECT_FALSE(HasFeatureValue(nullptr));
    EXPECT_FALSE(HasFeatureValue(bare));
    EXPECT_TRUE(HasFeatureValue(source));
}

// With the same project on both sides the item is its own nearest match. The copy must therefore
// read the source's list before it clears the target's, or the features would vanish.
TEST(FeatureCopyTest, AnItemMatchedWithItselfKeepsItsFeatures) {
    CProjectBuilder builder;
    CItemLayerNode* located = builder.AddRoot(64, L"01", L"建筑工程");
    CItemBillNode* item = builder.AddBillItem(located, L"010101001001", L"项", L"m3", L"1");
    builder.AddFeature(item, L"土壤类别", L"三类土");
    // Both runners work on the same project here. The second still returns 1, so a mark from an
    // earlier run does not keep an item from being copied to again.
    for (const NamedRunner& runner : kRunners) {
        SCOPED_TRACE(runner.name);
        // Overwriting has to be on, since the item already has a value and would otherwise be
        // skipped.
        EXPECT_EQ(RunWith(runner, builder.Project(), builder.Project(), located,
                          Settings(false, 15, true)),
                  1);
        EXPECT_EQ(Features(item), CString(L"土壤类别=三类土|"));
        EXPECT_EQ(Mark(item), CString(L"TRUE"));
    }
}

// The three codes and the source's 010101001999 all shorten to 010101001. A match does not use up
// the source, so each of the three items receives its features.
TEST(FeatureCopyTest, OneSourceServesManyItems) {
    for (const NamedRunner& runner : kRunners) {
        SCOPED_TRACE(runner.name);
        CProjectBuilder current;
        CItemLayerNode* located = current.AddRoot(64, L"01", L"建筑工程");
        std::vector<CItemBillNode*> targets;
        for (const wchar_t* code : {L"010101001001", L"010101001002", L"010101001"}) {
            targets.push_back(current.AddBillItem(located, code, L"目标", L"m3", L"100"));
        }
        CProjectBuilder reference;
        reference.AddFeature(reference.AddBillItem(reference.AddRoot(64, L"01", L"建筑工程"),
                                                   L"010101001999", L"源", L"m3", L"100"),
                             L"来源", L"唯一");
        EXPECT_EQ(
            RunWith(runner, current.Project(), reference.Project(), located, Settings(false, 15)),
            3);
        for (CItemBillNode* target : targets) {
            EXPECT_EQ(Features(target), CString(L"来源=唯一|"));
        }
    }
}

// Every bill item of the project, also those beside child divisions, with features and mark.
void Snapshot(ZjQdProjectLib::IItemLayerNode* node, std::vector<CString>& out) {
    for (int i = 0; i < node->GetBillItemCount(); ++i) {
        auto* item =
            dynamic_cast<ZjQdProjectLib::IItemBillNode*>(node->GetBillItemList()->GetAt(i));
        out.push_back(item->GetCode() + L"#" + Features(item) + L"#" + Mark(item));
    }
    for (int i = 0; i < node->GetChildList()->GetCount(); ++i) {
        Snapshot(node->GetChildList()->GetNodeAt(i), out);
    }
}

// The plain walk serves as the yardstick for the index. Both runners get equal current projects,
// the same reference and the same settings, and must agree on the count and on the content of
// every item.
TEST(FeatureIndexTest, IndexedRunEqualsThePlainWalkOnGeneratedProjects) {
    // When the price rule is drawn, -5 and 0 let only zero-priced items match, while 60 accepts a
    // wide range. The seeds thus cover nearly empty results as well as crowded ones.
    const double thresholds[] = {-5, 0, 5, 15, 60};
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // This engine draws only the settings. The generator seeds its own from the shape, so a
        // change to the draws here does not alter the projects.
        std::mt19937 random(seed * 7919);
        extraction_fixtures::ProjectShape currentShape;
        currentShape.items = 150;
        // 150 items over 12 keys make about 12 per key, so items often compete for the same key
        // and the choice among candidates is really tested.
        currentShape.codeKeys = 12;
        currentShape.featureShare = 0.3;
        currentShape.seed = seed;
        // Copying the shape keeps the number of keys equal. The generator derives codes from the
        // key number and not from the seed, so both projects draw from the same keys and can
        // match.
        extraction_fixtures::ProjectShape referenceShape = currentShape;
        referenceShape.items = 200;
        // Most reference items get features and can be sources, while at 0.3 most current items
        // have none and can be filled even without overwriting.
        referenceShape.featureShare = 0.8;
        // Current seeds run from 1 to 40 and reference seeds from 1001 to 1040, so no reference is
        // generated from the seed of a current project.
        referenceShape.seed = seed + 1000;
        // C++ does not fix the order in which arguments are evaluated, so the settings drawn for a
        // seed can differ between compilers. Within one run both runners still receive the same
        // settings.
        ExtractionSettings settings = Settings(random() % 2 == 0, thresholds[random() % 5],
                                               random() % 2 == 0, random() % 4 == 0);
        auto reference = extraction_fixtures::GenerateProject(referenceShape);
        // Equal shape and seed give equal projects. Each runner needs its own copy because it
        // edits the project in place; the second would otherwise start from the first one's
        // results.
        auto indexedCurrent = extraction_fixtures::GenerateProject(currentShape);
        auto plainCurrent = extraction_fixtures::GenerateProject(currentShape);
        ZjQdProjectLib::IItemLayerNode* indexedLocated = indexedCurrent->GetTopNodeAt(0);
        ZjQdProjectLib::IItemLayerNode* plainLocated = plainCurrent->GetTopNodeAt(0);
        // Seeds 3, 6 and so on up to 39 start at the first division. Both located nodes must move
        // together, or the runs would cover different items.
        if (seed % 3 == 0) { // a division instead of the root
            indexedLocated = indexedLocated->GetChildList()->GetNodeAt(0);
            plainLocated = plainLocated->GetChildList()->GetNodeAt(0);
        }
        const int indexed =
            RunWith(kRunners[0], *indexedCurrent, *reference, indexedLocated, settings);
        const int plain = RunWith(kRunners[1], *plainCurrent, *reference, plainLocated, settings);
        EXPECT_EQ(indexed, plain);
        std::vector<CString> indexedItems;
        std::vector<CString> plainItems;
        // The snapshot starts at the root even when the run started at a division, so a change
        // outside the located node would be noticed too.
        Snapshot(indexedCurrent->GetTopNodeAt(0), indexedItems);
        Snapshot(plainCurrent->GetTopNodeAt(0), plainItems);
        // Equal counts alone could hide a different choice of source; comparing codes, features
        // and marks rules that out.
        EXPECT_EQ(indexedItems, plainItems);
        // Two runs that both do nothing would also be equal, so one seed has to show real matches.
        // The others are exempt, because their settings may leave little or nothing to take.
        if (seed == 1) {
            EXPECT_GT(plain, 0) << "the generated projects should match something";
        }
    }
}

} // namespace
