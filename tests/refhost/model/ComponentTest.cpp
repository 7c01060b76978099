// Components: XML and XMDX copies carry everything, sub-item lists detach and take back.
#include "ModelTestSupport.h"
#include "model/IGroupwareComponent.h"
#include "model/ISubGroupwareItem.h"
#include "model/IWastNode.h"
#include "model/WastageMaterials.h"
#include "orvane/CMemoryDataReadStream.h"
#include "orvane/CMemoryDataWriteStream.h"
#include "orvane/CXmdxDocumentReader.h"
#include "orvane/CXmdxDocumentWriter.h"
#include "orvane/CXmlDocument.h"
#include "refhost/model/CProjectBuilder.h"

#include <gtest/gtest.h>

using namespace refhost::model;
using BillGroupwareLib::ISubGroupwareItem;

namespace {

// The returned pointer is a plain view into what the builder holds, so the builder, or the project
// later taken from it, has to outlive each use. The first sub-item gets parameters, an attribute,
// a storage GUID and one material; ExpectSameContent spells out these same literals, so a change
// here has to be repeated there.
CGroupwareComponent* MakeComponent(CProjectBuilder& builder) {
    CGroupwareComponent* component = builder.AddComponent(true, L"保护帽", L"直线塔保护帽");
    CSubGroupwareItem* item =
        builder.AddSubItem(component, L"保护帽C15", L"保护帽", 2,
                           {{L"基数", L"3"}, {L"坑数", L"4"}}, {{L"已分摊组件集合", L"{A}"}});
    item->SetStorageGuid(L"{S}");
    builder.AddInstalledMaterial(item, {{L"ResType", L"1"}, {L"mc", L"商品混凝土C15"}},
                                 {{L"来源概算组件GUID", L"{G}"}});
    // This sub-item gets no material, which leaves it free to receive a whole list in the material
    // storage test. ExpectSameContent sees it just through the count of 2.
    builder.AddSubItem(component, L"保护帽C20", L"保护帽", 3, {{L"串数", L"1"}});
    return component;
}

// The ASSERT macros return from the function they stand in, so this helper has to be void, and a
// failure here ends the helper but not the calling test. A null copy stops at the first line
// instead of being dereferenced.
void ExpectSameContent(IGroupwareComponent* copy) {
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetCategory(), L"保护帽");
    EXPECT_EQ(copy->GetName(), L"直线塔保护帽");
    ASSERT_EQ(copy->GetSubItems()->GetCount(), 2);
    ISubGroupwareItem* item = copy->GetSubItems()->GetAt(0);
    EXPECT_EQ(item->GetName(), L"保护帽C15");
    EXPECT_EQ(item->GetComponentType(), L"保护帽");
    EXPECT_EQ(item->GetFeatureSegment(), 2);
    EXPECT_EQ(item->GetStorageGuid(), L"{S}");
    EXPECT_EQ(item->GetParamCount(), 2);
    // Reading index 1 also checks order: 坑数 was given second, after 基数, and has to come back
    // second.
    EXPECT_EQ(item->GetParamNameAt(1), L"坑数");
    EXPECT_EQ(item->GetParamValueAt(1), L"4");
    EXPECT_EQ(item->GetAttribute(L"已分摊组件集合", L""), L"{A}");
    ASSERT_EQ(item->GetWastageList()->GetCount(), 1);
    // The list hands out a general wastage pointer; the cast checks that the copy was rebuilt as a
    // material and gives access to its node.
    auto* material = dynamic_cast<CBillWastageMaterial*>(item->GetWastageList()->GetWastage(0));
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetWastNode()->GetAttribute(L"来源概算组件GUID", L""), L"{G}");
    // The name was not set as such: the node answers with the value stored under mc.
    EXPECT_EQ(material->GetWastNode()->GetName(), L"商品混凝土C15");
}

} // namespace

TEST(ComponentTest, XmlCopyCarriesTheWholeComponent) {
    CProjectBuilder builder;
    CGroupwareComponent* component = MakeComponent(builder);
    orvane::access::CXmlDocument document;
    auto root = document.GetElementRoot();
    component->SaveXml(root);
    auto copy = component->CloneFromXml(root);
    ExpectSameContent(copy.get());
}

// What another host wrote inside a component, text and all, goes with its XML copy (the copy an
// undo of the apportioning takes back) and back into the project.
TEST(ComponentTest, XmlCopyCarriesWhatTheModelDoesNotKnowWithItsText) {
    modeltest::CScratchDir dir;
    modeltest::WriteBytes(dir.File("kept.tqd9"),
                          "<QxProject version=\"1\"><Header kind=\"1\"/><Components><Unconverted>"
                          "<Component category=\"保护帽\" name=\"帽\"><Note n=\"1\">其他软件的说明"
                          "</Note><SubItem name=\"子项\"><Param name=\"基数\" value=\"2\"/>"
                          "</SubItem></Component></Unconverted></Components></QxProject>");
    CBillProject project;
    ASSERT_TRUE(project.OpenProjectFile(dir.File("kept.tqd9"), L"", 0, 0))
        << project.GetLastError().ToUtf8();
    ASSERT_EQ(project.GetUnconvertedComponents().size(), 1u);
    IGroupwareComponent* component = project.GetUnconvertedComponents()[0];
    orvane::access::CXmlDocument document;
    auto root = document.GetElementRoot();
    component->SaveXml(root);
    EXPECT_NE(document.GetXmlString().Find(L"<Note n=\"1\">其他软件的说明</Note>"), -1)
        << document.GetXmlString().ToUtf8();
    const CString before = project.ToXmlText();
    ASSERT_TRUE(component->LoadXml(root));
    EXPECT_EQ(project.ToXmlText(), before);
}

TEST(ComponentTest, XmdxCopyCarriesTheWholeComponent) {
    CProjectBuilder builder;
    CGroupwareComponent* component = MakeComponent(builder);
    orvane::access::CMemoryDataWriteStream out;
    orvane::access::CXmdxDocumentWriter writer(out);
    ASSERT_TRUE(component->SaveXmdx(writer));
    // The read stream is given a bare pointer and length, so the bytes stay in a named local that
    // lives as long as the stream and the reader.
    std::string bytes = out.GetBytes();
    orvane::access::CMemoryDataReadStream in(bytes.data(), bytes.size());
    orvane::access::CXmdxDocumentReader reader(in);
    ASSERT_TRUE(reader.Read());
    // The clone is a temporary that lives to the end of this full statement, long enough for the
    // helper to use the raw pointer.
    ExpectSameContent(component->CloneFromXmdx(reader.GetElementRoot()).get());

    CProjectBuilder other;
    // The target starts in another project with another category and an empty name, so the later
    // match can come from nothing but the load.
    CGroupwareComponent* target = other.AddComponent(true, L"基础防护", L"");
    ASSERT_TRUE(target->LoadXmdx(reader.GetElementRoot()));
    ExpectSameContent(target);
}

TEST(ComponentTest, LoadingSomethingElseChangesNothing) {
    CProjectBuilder builder;
    CGroupwareComponent* component = MakeComponent(builder);
    orvane::access::CXmlDocument document;
    ASSERT_TRUE(document.LoadXml(L"<NotAComponent/>"));
    EXPECT_FALSE(component->LoadXml(document.GetElementRoot()));
    // Cloning reports a foreign element with a null pointer where LoadXml returns false, so
    // callers have to test the result.
    EXPECT_EQ(component->CloneFromXml(document.GetElementRoot()), nullptr);
    ExpectSameContent(component);
}

TEST(ComponentTest, DetachedSubItemsComeBackInTheOrderGiven) {
    CProjectBuilder builder;
    CGroupwareComponent* component = MakeComponent(builder);
    auto* list = component->GetSubItems();
    ISubGroupwareItem* first = list->GetAt(0);
    ISubGroupwareItem* second = list->GetAt(1);
    std::vector<std::unique_ptr<ISubGroupwareItem>> held;
    // Going from the last index down keeps the remaining indexes valid. With two items, held ends
    // up as second, first.
    for (int i = list->GetCount() - 1; i >= 0; --i) {
        held.push_back(list->RemoveAt(i));
    }
    EXPECT_EQ(list->GetCount(), 0);
    // An index outside the list, here 0 in an empty one, gives a null pointer rather than an
    // exception.
    EXPECT_EQ(list->RemoveAt(0), nullptr);
    // Walking held backwards turns second, first into first, second again. Each move hands
    // ownership back to the list, and the pointer comparisons below show that the same objects
    // return, not copies.
    for (auto it = held.rbegin(); it != held.rend(); ++it) {
        list->Add(std::move(*it));
    }
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetAt(0), first);
    EXPECT_EQ(list->GetAt(1), second);
}

TEST(ComponentTest, MaterialStorageCopiesTheListAndTheManagerBelongsToTheList) {
    CProjectBuilder builder;
    CGroupwareComponent* component = MakeComponent(builder);
    ISubGroupwareItem* item = component->GetSubItems()->GetAt(0);
    // Taking the project moves ownership out of the builder while the component and item pointers
    // obtained earlier stay usable, as the lines below rely on.
    auto project = builder.Take();
    IWastageManager* manager = BILLAPI_NewWastageManager();
    ASSERT_TRUE(manager->Initialize(project.get(), 0, 0, 6));
    // The manager is a raw pointer that this test does not delete; it goes to the list together
    // with true.
    auto list = std::make_unique<CBillWastageList>(manager, item, true);
    orvane::access::CXmlDocument document;
    auto root = document.GetElementRoot();
    item->GetWastageList()->SaveXmlStorage(root);
    ASSERT_TRUE(list->LoadXmlStorage(root));
    ASSERT_EQ(list->GetCount(), 1);
    // The manager has to be read through the list here, because the move below leaves this pointer
    // null.
    EXPECT_EQ(list->GetManager()->GetProject(), project.get());
    ISubGroupwareItem* other = component->GetSubItems()->GetAt(1);
    other->SetWastageList(std::move(list));
    EXPECT_EQ(other->GetWastageList()->GetCount(), 1);
}
