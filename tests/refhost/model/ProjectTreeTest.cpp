// Navigating a project: linked-file positions, discipline lists, features and bounds.
#include "ModelTestSupport.h"
#include "model/IItemBillNode.h"
#include "model/IItemLayerNode.h"
#include "model/NodeLists.h"
#include "refhost/model/CProjectBuilder.h"

#include <gtest/gtest.h>

using namespace refhost::model;
using namespace ZjQdProjectLib;

// Builds small projects in memory with CProjectBuilder, takes the finished project out and walks
// it through its interfaces. Two index bases meet here: linked files are addressed from 1 to the
// count, while nodes, features and top layers are addressed from 0. An index outside the range
// gives null or false. The builder hands back raw node pointers that are still used after Take, so
// the taken project has to stay alive while they are in use.
TEST(ProjectTreeTest, LinkedFilesArePositionsOneToCount) {
    CProjectBuilder builder;
    builder.LinkFile({{L"DataFileRelativePath", L"a.txt"}}).LinkEstimate(L"e.gsp9");
    auto project = builder.Take();
    IBillLinkedFileList* files = project->GetLinkedFileList();
    ASSERT_EQ(files->GetCount(), 2);
    EXPECT_EQ(files->GetItem(0), nullptr);
    EXPECT_EQ(files->GetItem(3), nullptr);
    EXPECT_EQ(files->GetItem(1)->GetAttribute(L"DataFileRelativePath", L""), L"a.txt");
    EXPECT_EQ(files->GetItem(2)->GetAttribute(L"概算工程", L""), L"TRUE");
    EXPECT_EQ(files->GetItem(2)->GetAttribute(L"absent", L"dflt"), L"dflt");
}

TEST(ProjectTreeTest, DisciplineListsAreTheTopLayersOfTheirKindAndFollowAReopen) {
    modeltest::CScratchDir dir;
    CProjectBuilder builder;
    builder.AddRoot(8, L"1", L"余物清理线路（一）");
    builder.AddRoot(64, L"2", L"建筑工程");
    builder.AddRoot(8, L"3", L"余物清理线路（二）");
    auto project = builder.Take();
    IBillNodeRegistry* registry = project->GetNodeRegistry();
    IItemLayerNodeList* residue = registry->GetKindNodeList(8);
    // Pointer comparison: both registry calls have to return the same list object, not two lists
    // with equal content.
    EXPECT_EQ(residue, registry->GetDisciplineNodes(8));
    EXPECT_EQ(residue->GetListKind(), 8);
    ASSERT_EQ(residue->GetCount(), 2);
    EXPECT_EQ(residue->GetNodeAt(0)->GetNodeCode(), L"1");
    EXPECT_EQ(residue->GetNodeAt(1)->GetNodeCode(), L"3");
    EXPECT_EQ(residue->GetNodeAt(2), nullptr);
    // A kind without any root still yields a real, empty list, so a caller can ask for its count
    // without a null check.
    IItemLayerNodeList* none = registry->GetKindNodeList(256);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->GetCount(), 0);
    EXPECT_EQ(none->GetListKind(), 256);

    ASSERT_TRUE(project->SaveProject(dir.File("p.gsp9")));
    CProjectBuilder other;
    other.AddRoot(8, L"9", L"另一个");
    ASSERT_TRUE(other.Take()->SaveProject(dir.File("q.gsp9")));
    // Reopening replaces the content of the same project object: two layers of kind 8 before, one
    // with code 9 after.
    ASSERT_TRUE(project->OpenProjectFile(dir.File("q.gsp9"), L"", 0, 0));
    // The list handed out before stays valid and shows the new project's layers.
    ASSERT_EQ(residue->GetCount(), 1);
    EXPECT_EQ(residue->GetNodeAt(0)->GetNodeCode(), L"9");
}

TEST(ProjectTreeTest, FeaturesInsertAndRemoveWithinTheirBounds) {
    CProjectBuilder builder;
    CItemBillNode* item = builder.AddBillItem(builder.AddRoot(64, L"1", L"建筑工程"),
                                              L"010101001001", L"挖土方", L"m3", L"12.5");
    builder.AddFeature(item, L"土壤类别", L"三类土");
    auto project = builder.Take();
    IItemBillNode* bill = item;
    EXPECT_DOUBLE_EQ(bill->GetCompositeUnitPrice(), 12.5);
    // The insert index may equal the count. With one feature present, 1 appends, while 2 would
    // leave a gap and is refused.
    EXPECT_EQ(bill->InsertFeature(2), nullptr);
    EXPECT_EQ(bill->InsertFeature(-1), nullptr);
    IItemFeature* added = bill->InsertFeature(1);
    ASSERT_NE(added, nullptr);
    added->SetFeatureName(L"挖土深度");
    EXPECT_EQ(bill->GetFeatureCount(), 2);
    EXPECT_EQ(bill->GetFeature(1)->GetFeatureName(), L"挖土深度");
    EXPECT_EQ(bill->GetFeature(1)->GetFeatureValue(), L"");
    EXPECT_FALSE(bill->RemoveFeature(2));
    EXPECT_TRUE(bill->RemoveFeature(0));
    // Removing index 0 moves the later feature from 1 to 0, and its address stays the same.
    EXPECT_EQ(bill->GetFeature(0), added);
    EXPECT_EQ(bill->GetFeature(1), nullptr);
    EXPECT_EQ(project->GetTopNodeAt(1), nullptr);
    EXPECT_EQ(project->GetTopNodeAt(-1), nullptr);
}
