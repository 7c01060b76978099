// Entering resource documents into bill items and removing the entries again.
#include "refhost/model/ResourceEntry.h"

#include "ModelTestSupport.h"
#include "model/IItemBillNode.h"
#include "model/IItemLayerNode.h"
#include "model/IWastNode.h"
#include "model/NodeLists.h"
#include "refhost/model/CProjectBuilder.h"

#include <gtest/gtest.h>

using namespace refhost::model;
using namespace ZjQdProjectLib;

// EnterResources parses a resource document, adds one entry to the bill item for each WRN directly
// under the GsWastage root, and returns the new entries through a vector. The same vector then
// tells RemoveEnteredResources what to take out again. A refused call fills the error text and
// leaves the item, the vector and the project's modified flag as they were.
TEST(ResourceEntryTest, EachWrnChildBecomesAnEnteredEntryKeptAsWritten) {
    modeltest::CScratchDir dir;
    CProjectBuilder builder;
    CItemBillNode* item = builder.AddBillItem(builder.AddRoot(64, L"1", L"建筑工程"),
                                              L"010101001001", L"挖土方", L"m3", L"1");
    auto project = builder.Take();
    // Two WRN elements are direct children and become entries. Other is skipped, and the WRN with
    // id 9 stays nested inside entry 8, so the expected count is 2 and not 3.
    const CString document =
        L"<GsWastage><WRN ResType=\"0\" id=\"7\" dm=\"YT1-1\" mc=\"挖土\" l=\"1.5\">"
        L"<RatAdjustXs><_ Condition=\"c\"/></RatAdjustXs><RI code=\"R\"><SRI Code=\"S\"/></RI>"
        L"</WRN><Other/><WRN ResType=\"1\" id=\"8\"><WRN ResType=\"1\" id=\"9\"/></WRN>"
        L"</GsWastage>";
    std::vector<IWastNode*> entered;
    ASSERT_TRUE(EnterResources(item, document, entered));
    ASSERT_EQ(entered.size(), 2u);
    EXPECT_EQ(item->GetWastageList()->GetCount(), 2);
    EXPECT_EQ(entered[0]->GetId(), 7);
    EXPECT_EQ(entered[0]->GetCode(), L"YT1-1");
    EXPECT_EQ(entered[0]->GetRecordText(L"l"), L"1.5");
    EXPECT_TRUE(project->IsModified());

    ASSERT_TRUE(project->SaveProject(dir.File("bill.tqd9")));
    const std::string saved = modeltest::ReadBytes(dir.File("bill.tqd9"));
    // On saving, the entry's own element becomes Wastage with the kind put first, while the nested
    // elements keep their names and attributes.
    EXPECT_NE(saved.find("<Wastage kind=\"entered\" ResType=\"0\" id=\"7\""), std::string::npos);
    EXPECT_NE(saved.find("<_ Condition=\"c\""), std::string::npos);
    EXPECT_NE(saved.find("<SRI Code=\"S\""), std::string::npos);
    EXPECT_NE(saved.find("<WRN ResType=\"1\" id=\"9\""), std::string::npos);

    EXPECT_EQ(RemoveEnteredResources(item, entered), 2);
    EXPECT_EQ(item->GetWastageList()->GetCount(), 0);
}

TEST(ResourceEntryTest, RefusedDocumentsChangeNothing) {
    CProjectBuilder builder;
    CItemBillNode* item = builder.AddBillItem(builder.AddRoot(64, L"1", L"建筑工程"),
                                              L"010101001001", L"挖土方", L"m3", L"1");
    auto project = builder.Take();
    struct Case {
        const char* name;
        std::wstring text;
        IItemBillNode* target;
        const char* reason = nullptr;
    };
    // A record whose own children nest past the reader's limit.
    std::wstring deep = L"<GsWastage><WRN id=\"1\">";
    for (int i = 0; i < 70; ++i) {
        deep += L"<X>";
    }
    for (int i = 0; i < 70; ++i) {
        deep += L"</X>";
    }
    deep += L"</WRN></GsWastage>";
    const Case cases[] = {
        {"does not parse", L"<GsWastage><WRN", item},
        {"no WRN child", L"<GsWastage><Other/></GsWastage>", item},
        {"other root", L"<Wastage><WRN id=\"1\"/></Wastage>", item},
        {"no bill item", L"<GsWastage><WRN id=\"1\"/></GsWastage>", nullptr},
        {"nested too deep", deep, item, "elements nest deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<IWastNode*> entered;
        CString error;
        EXPECT_FALSE(EnterResources(c.target, c.text.c_str(), entered, &error));
        EXPECT_FALSE(error.IsEmpty());
        if (c.reason) {
            EXPECT_NE(error.ToUtf8().find(c.reason), std::string::npos) << error.ToUtf8();
        }
        EXPECT_TRUE(entered.empty());
        EXPECT_EQ(item->GetWastageList()->GetCount(), 0);
        EXPECT_FALSE(project->IsModified());
    }
}
