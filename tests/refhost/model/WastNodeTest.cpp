// Wastage entries: named accessors per kind, typed record values, records and children.
#include "ModelTestSupport.h"
#include "model/IItemLayerNode.h"
#include "model/IWastNode.h"
#include "model/NodeLists.h"
#include "refhost/model/CProjectBuilder.h"

#include <gtest/gtest.h>

using namespace refhost::model;
using namespace ZjQdProjectLib;

// Wastage entries keep their values as named texts, and the interfaces of each kind read those
// texts through named accessors or by key as text, number, integer or flag. Builder calls return a
// core object whose Node gives the public interface, and a dynamic_cast reaches what is specific
// to a kind. Children nest below entries, and rations carry two additional record lists. The tests
// run from reading values in memory, through their conversion, to saving and reopening.
TEST(WastNodeTest, NamedAccessorsReadTheRecordValuesOfTheirKind) {
    CProjectBuilder builder;
    CItemLayerNode* root = builder.AddRoot(256, L"2", L"安装工程");
    CWastCore* ration = builder.AddWastage(root, WastKind::Ration,
                                           {{L"ResType", L"0"},
                                            {L"id", L"12345678901"},
                                            {L"dm", L"YD4-21"},
                                            {L"mc", L"变压器安装"},
                                            {L"dw", L"台"},
                                            {L"bds", L"父级量*2"},
                                            {L"bj", L"B"},
                                            {L"bz", L"备注"},
                                            {L"zymc", L"电气"},
                                            {L"Postile", L"注"},
                                            {L"isauto", L"TRUE"},
                                            {L"UseParentAmount", L"TRUE"},
                                            {L"l", L"2"},
                                            {L"Price", L"88.5"},
                                            {L"Delete", L"FALSE"}});
    // No kind is passed for a child; it follows from the parent. Below a ration comes a record of
    // type IWastRatRcjRecord, and below that an IWastDisRecord.
    CWastCore* resource = builder.AddChild(ration, {{L"code", L"R1"},
                                                    {L"name", L"安装技工"},
                                                    {L"unit", L"工日"},
                                                    {L"bgtPrice", L"120"},
                                                    {L"mktPrice", L"150"},
                                                    {L"clOffer", L"1"},
                                                    {L"RcjType", L"2"},
                                                    {L"l", L"0.75"}});
    // The keys are spelled differently at each level: a ration's code is dm, its resource's is
    // code and the next level's is Code. GetCode hides this, but reading by key does not.
    CWastCore* sub = builder.AddChild(resource, {{L"Code", L"S1"},
                                                 {L"Name", L"分项"},
                                                 {L"Unit", L"工日"},
                                                 {L"DisType", L"3"},
                                                 {L"Provider", L"2"},
                                                 {L"BgtPrice", L"9"}});
    CWastCore* equipment = builder.AddWastage(root, WastKind::Equipment,
                                              {{L"ResType", L"5"},
                                               {L"Model", L"SZ11-50000/110"},
                                               {L"MktPrice", L"1.5e3"},
                                               {L"CostType", L"1"},
                                               {L"ProviderType", L"1"}});

    IWastNode* r = ration->Node();
    // This id is too large for 32 bits, so every step from the text to the accessor has to use a
    // 64-bit type.
    EXPECT_EQ(r->GetId(), 12345678901L);
    EXPECT_EQ(r->GetResType(), 0);
    EXPECT_EQ(r->GetCode(), L"YD4-21");
    EXPECT_EQ(r->GetName(), L"变压器安装");
    EXPECT_EQ(r->GetUnit(), L"台");
    EXPECT_EQ(r->GetFormula(), L"父级量*2");
    EXPECT_EQ(r->GetMarkText(), L"B");
    EXPECT_EQ(r->GetRemarkText(), L"备注");
    EXPECT_EQ(r->GetDisciplineName(), L"电气");
    EXPECT_EQ(r->GetPostileText(), L"注");
    EXPECT_TRUE(r->IsAuto());
    EXPECT_TRUE(r->UsesParentAmount());
    EXPECT_FALSE(r->IsDeleted());
    EXPECT_DOUBLE_EQ(r->GetQuantity(), 2.0);
    EXPECT_DOUBLE_EQ(r->GetPrice(), 88.5);
    ASSERT_EQ(r->GetChildCount(), 1);

    // The cast checks the runtime type of the child, and the assertion after it stops the test
    // before a null pointer is used.
    auto* ri = dynamic_cast<IWastRatRcjRecord*>(r->GetChildAt(0));
    ASSERT_NE(ri, nullptr);
    EXPECT_EQ(ri->GetCode(), L"R1");
    EXPECT_EQ(ri->GetUnit(), L"工日");
    EXPECT_DOUBLE_EQ(ri->GetBudgetPrice(), 120);
    EXPECT_DOUBLE_EQ(ri->GetMarketPrice(), 150);
    // One accessor, different keys: the provider is read from clOffer here and from Provider one
    // level down.
    EXPECT_EQ(ri->GetProviderType(), 1);
    // For this record the resource type comes from RcjType, which is 2, and not from a ResType
    // key, which it does not have.
    EXPECT_EQ(ri->GetResType(), 2);
    EXPECT_DOUBLE_EQ(ri->GetQuantity(), 0.75);
    auto* sri = dynamic_cast<IWastDisRecord*>(ri->GetChildAt(0));
    ASSERT_NE(sri, nullptr);
    // The child reached by navigation is the very object the builder created, not a copy.
    EXPECT_EQ(sri, sub->Node());
    EXPECT_EQ(sri->GetCode(), L"S1");
    EXPECT_EQ(sri->GetProviderType(), 2);
    EXPECT_EQ(sri->GetRecordInteger(L"DisType"), 3);

    auto* equip = dynamic_cast<IWastEquipNode*>(equipment->Node());
    ASSERT_NE(equip, nullptr);
    EXPECT_EQ(equip->GetModel(), L"SZ11-50000/110");
    // The stored text is 1.5e3, so number parsing has to accept an exponent.
    EXPECT_DOUBLE_EQ(equip->GetMarketPrice(), 1500);
    EXPECT_EQ(equip->GetEquipType(), 1);
    EXPECT_EQ(equip->GetProviderType(), 1);
    // With one child only index 0 is valid; the positions on both sides of the range give null.
    EXPECT_EQ(r->GetChildAt(1), nullptr);
    EXPECT_EQ(r->GetChildAt(-1), nullptr);
}

TEST(WastNodeTest, TypedValuesReadTheTextAsStored) {
    CProjectBuilder builder;
    CWastCore* node = builder.AddWastage(builder.AddRoot(1, L"3", L"架线工程"), WastKind::Material,
                                         {{L"BgtPrice", L"1.50"},
                                          {L"CharacterID", L"12abc"},
                                          {L"ExistSphnt", L"TRUE"},
                                          {L"IsSend", L"true"},
                                          {L"IsSbCl", L"True"},
                                          {L"IsJzWl", L"False"},
                                          {L"Ullage", L"x"}});
    struct Case {
        const wchar_t* name;
        const wchar_t* text;
        double number;
        std::int64_t integer;
        bool flag;
    };
    const Case cases[] = {
        {L"BgtPrice", L"1.50", 1.5, 1, false},
        {L"CharacterID", L"12abc", 12, 12, false},
        // a flag is set exactly when its text is "TRUE" (or "True" for True/False values)
        {L"ExistSphnt", L"TRUE", 0, 0, true},
        {L"IsSend", L"true", 0, 0, false},
        {L"IsSbCl", L"True", 0, 0, true},
        {L"IsJzWl", L"False", 0, 0, false},
        {L"Ullage", L"x", 0, 0, false},
        {L"absent", L"", 0, 0, false},
    };
    IWastNode* material = node->Node();
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.name).ToUtf8());
        EXPECT_EQ(material->GetRecordText(c.name), c.text);
        EXPECT_DOUBLE_EQ(material->GetRecordNumber(c.name), c.number);
        EXPECT_EQ(material->GetRecordInteger(c.name), c.integer);
        EXPECT_EQ(material->GetRecordFlag(c.name), c.flag);
    }
    EXPECT_FALSE(material->HasRecordValue(L"absent"));
    EXPECT_TRUE(material->HasRecordValue(L"Ullage"));
}

// Three rations differ only in their record lists: a filled one, an empty one and none. The
// difference between an empty and a missing adjustment list has to survive the file format.
TEST(WastNodeTest, RationRecordsSurviveSavingAndOpening) {
    modeltest::CScratchDir dir;
    CProjectBuilder builder;
    CItemLayerNode* root = builder.AddRoot(64, L"1", L"建筑工程");
    CWastCore* withList = builder.AddWastage(root, WastKind::Ration, {{L"id", L"1"}});
    builder.AddAdjustment(withList, {{L"Condition", L"c1"}, {L"Check", L"TRUE"}});
    builder.AddAdjustment(withList, {{L"Condition", L"c2"}});
    builder.AddSecondRecord(withList, {{L"code", L"X1"}});
    CWastCore* emptyList = builder.AddWastage(root, WastKind::Ration, {{L"id", L"2"}});
    // An adjustment without values creates the list but leaves its count at 0, unlike the third
    // ration, for which no list is created.
    builder.AddAdjustment(emptyList, {});
    builder.AddWastage(root, WastKind::Ration, {{L"id", L"3"}});
    // The project taken is a temporary that ends with this statement, so the checks below use only
    // nodes of the reopened project.
    ASSERT_TRUE(builder.Take()->SaveProject(dir.File("r.gsp9")));

    CBillProject project;
    ASSERT_TRUE(project.OpenProjectFile(dir.File("r.gsp9"), L"", 0, 0));
    IWastNodeList* list = project.GetTopNodeAt(0)->GetWastageList();
    ASSERT_EQ(list->GetCount(), 3);
    auto* first = dynamic_cast<IWastRatNode*>(list->GetAt(0));
    auto* second = dynamic_cast<IWastRatNode*>(list->GetAt(1));
    auto* third = dynamic_cast<IWastRatNode*>(list->GetAt(2));
    // The three casts are checked together because each pointer is dereferenced further down.
    ASSERT_TRUE(first && second && third);
    ASSERT_NE(first->GetAdjustList(), nullptr);
    ASSERT_EQ(first->GetAdjustList()->GetCount(), 2);
    // Adjustments keep the order in which they were added, so c2 is still second after reopening.
    EXPECT_EQ(first->GetAdjustList()->GetAt(1)->GetRecordText(L"Condition"), L"c2");
    EXPECT_TRUE(first->GetAdjustList()->GetAt(0)->GetRecordFlag(L"Check"));
    ASSERT_EQ(first->GetSecondRecordList()->GetCount(), 1);
    EXPECT_EQ(first->GetSecondRecordList()->GetAt(0)->GetCode(), L"X1");
    ASSERT_NE(second->GetAdjustList(), nullptr);
    EXPECT_EQ(second->GetAdjustList()->GetCount(), 0);
    // A missing adjustment list is null, while the second record list of the same ration is
    // present with a count of 0. Callers need a null check for the first only.
    EXPECT_EQ(third->GetAdjustList(), nullptr);
    EXPECT_EQ(third->GetSecondRecordList()->GetCount(), 0);
}

TEST(WastNodeTest, MaterialChildrenAndLineAttributesNest) {
    auto project = modeltest::MakeSmallProject();
    // Follows the fixture's shape without null checks: the first root needs a child layer, and
    // that layer's second entry must be a material. A change to MakeSmallProject can break this
    // line.
    IWastNodeList* list = project->GetTopNodeAt(0)->GetChildList()->GetNodeAt(0)->GetWastageList();
    auto* material = dynamic_cast<IWastMatNode*>(list->GetAt(1));
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetAttribute(L"lineweight", L""), L"1.349");
    // The fallback is returned when the attribute is not there, so the test also shows that no
    // section area was stored.
    EXPECT_EQ(material->GetAttribute(L"sectionarea", L"none"), L"none");
    ASSERT_EQ(material->GetChildCount(), 1);
    // Below a material the child is again a material node, in contrast to a ration, whose children
    // have a record type of their own.
    EXPECT_NE(dynamic_cast<IWastMatNode*>(material->GetChildAt(0)), nullptr);
    EXPECT_EQ(material->GetChildAt(0)->GetName(), L"铝包带");
}
