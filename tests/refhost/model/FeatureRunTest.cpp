// Features read from a file are kept as one run in their bill item; features made one by one
// are kept apart. Both must answer, change and save alike, and a feature handed out must stay
// the same feature through inserts and removals of others.
#include "ModelTestSupport.h"
#include "model/IItemBillNode.h"
#include "model/IItemLayerNode.h"
#include "model/NodeLists.h"
#include "tests/feature_extraction/GeneratedProjects.h"

#include <gtest/gtest.h>
#include <random>
#include <utility>
#include <vector>

using namespace refhost::model;
using namespace ZjQdProjectLib;

namespace {

void CollectItems(IItemLayerNode* layer, std::vector<IItemBillNode*>& items) {
    IBillItemList* list = layer->GetBillItemList();
    for (int i = 0; i < list->GetCount(); ++i) {
        items.push_back(dynamic_cast<IItemBillNode*>(list->GetAt(i)));
    }
    IItemLayerNodeList* children = layer->GetChildList();
    for (int i = 0; i < children->GetCount(); ++i) {
        CollectItems(children->GetNodeAt(i), items);
    }
}

std::vector<IItemBillNode*> ItemsOf(const CBillProject& project) {
    std::vector<IItemBillNode*> items;
    for (int i = 0; i < project.GetTopNodeCount(); ++i) {
        CollectItems(project.GetTopNodeAt(i), items);
    }
    return items;
}

using Features = std::vector<std::pair<CString, CString>>;

Features FeaturesOf(const IItemBillNode& item) {
    Features features;
    for (int i = 0; i < item.GetFeatureCount(); ++i) {
        features.emplace_back(item.GetFeature(i)->GetFeatureName(),
                              item.GetFeature(i)->GetFeatureValue());
    }
    return features;
}

} // namespace

TEST(FeatureRunTest, ReadFeaturesChangeAndSaveAsFeaturesMadeOneByOne) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        modeltest::CScratchDir dir;
        extraction_fixtures::ProjectShape shape;
        shape.items = 60;
        shape.featureShare = 0.8;
        shape.seed = seed;
        auto made = extraction_fixtures::GenerateProject(shape);
        ASSERT_TRUE(made->SaveProject(dir.File("made.gsp9")));
        CBillProject read;
        ASSERT_TRUE(read.OpenProjectFile(dir.File("made.gsp9"), L"", 0, 0));
        const std::vector<IItemBillNode*> madeItems = ItemsOf(*made);
        const std::vector<IItemBillNode*> readItems = ItemsOf(read);
        ASSERT_EQ(madeItems.size(), readItems.size());
        ASSERT_GT(madeItems.size(), 0u);

        std::mt19937 random(seed);
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
        for (int step = 0; step < 400; ++step) {
            const auto at = static_cast<std::size_t>(pick(static_cast<int>(madeItems.size())));
            IItemBillNode& left = *madeItems[at];
            IItemBillNode& right = *readItems[at];
            // Every feature of the read item but the one the step touches, by its pointer.
            std::vector<std::pair<IItemFeature*, std::pair<CString, CString>>> held;
            for (int i = 0; i < right.GetFeatureCount(); ++i) {
                held.push_back({right.GetFeature(i),
                                {right.GetFeature(i)->GetFeatureName(),
                                 right.GetFeature(i)->GetFeatureValue()}});
            }
            // Indexes one past either end test the bounds too.
            const int index = pick(left.GetFeatureCount() + 3) - 1;
            const CString text = CString::Formatted(L"特征%d", step);
            IItemFeature* touched = nullptr;
            switch (pick(4)) {
            case 0: {
                IItemFeature* a = left.InsertFeature(index);
                IItemFeature* b = right.InsertFeature(index);
                ASSERT_EQ(a == nullptr, b == nullptr);
                if (a != nullptr) {
                    a->SetFeatureName(text);
                    b->SetFeatureName(text);
                }
                break;
            }
            case 1:
                if (index >= 0 && index < right.GetFeatureCount()) {
                    touched = right.GetFeature(index);
                }
                ASSERT_EQ(left.RemoveFeature(index), right.RemoveFeature(index));
                break;
            case 2:
            case 3:
                if (index >= 0 && index < left.GetFeatureCount()) {
                    touched = right.GetFeature(index);
                    if (step % 2 == 0) {
                        left.GetFeature(index)->SetFeatureValue(text);
                        touched->SetFeatureValue(text);
                    } else {
                        left.GetFeature(index)->SetFeatureName(text);
                        touched->SetFeatureName(text);
                    }
                }
                break;
            }
            ASSERT_EQ(FeaturesOf(left), FeaturesOf(right)) << "step " << step;
            for (const auto& [feature, values] : held) {
                if (feature != touched) {
                    EXPECT_EQ(feature->GetFeatureName(), values.first) << "step " << step;
                    EXPECT_EQ(feature->GetFeatureValue(), values.second) << "step " << step;
                }
            }
        }
        ASSERT_TRUE(made->SaveProject(dir.File("made-changed.gsp9")));
        ASSERT_TRUE(read.SaveProject(dir.File("read-changed.gsp9")));
        EXPECT_EQ(modeltest::ReadBytes(dir.File("made-changed.gsp9")),
                  modeltest::ReadBytes(dir.File("read-changed.gsp9")));
    }
}
