// XML documents: attribute order, escaping, Chinese text, loading encodings and atomic saving.
#include "orvane/CXmlDocument.h"

#include "TempDir.h"
#include "refhost/orvane/TestSeams.h"

#include <gtest/gtest.h>

using orvane::access::CXmlDocument;
using orvane::access::CXmlElement;

TEST(CXmlDocumentTest, KeepsAttributesInOrderOfWriting) {
    CXmlDocument doc;
    // The element is a handle into the document: what is set through root and record shows in the
    // document's text without being put back.
    CXmlElement root = doc.GetElementRoot();
    root.SetElementName(L"GsWastage");
    CXmlElement record = root.AddChildElement();
    record.SetElementName(L"WRN");
    record.SetAttrValue(L"ResType", L"1");
    record.SetAttrValue(L"id", L"1001");
    record.SetAttrValue(L"dm", L"YX1-1");
    record.SetAttrValue(L"ResType", L"2"); // rewriting keeps the first position
    // Names differ by case, so Postile and postile are two attributes, while ResType above was one
    // written twice.
    record.SetAttrValue(L"Postile", L"A");
    record.SetAttrValue(L"postile", L"a");
    EXPECT_EQ(doc.GetXmlString(),
              CString(L"<GsWastage><WRN ResType=\"2\" id=\"1001\" dm=\"YX1-1\" Postile=\"A\" "
                      L"postile=\"a\"/></GsWastage>"));
}

TEST(CXmlDocumentTest, RawTextEscapesMarkupAndControlsAndKeepsChinese) {
    CXmlDocument doc;
    CXmlElement root = doc.GetElementRoot();
    root.SetElementName(L"根");
    // Tab and line feed have to be written as character references, because an XML reader turns
    // the bare characters in an attribute value into spaces and the value would not come back the
    // same.
    root.SetAttrValue(L"mc", L"a&b<c>d\"e\tf\ng\x01 土方");
    root.SetText(L"x<y>&\"z\x02");
    EXPECT_EQ(doc.GetXmlString(), CString(L"<根 mc=\"a&amp;b&lt;c&gt;d&quot;e&#9;f&#10;g&#1; "
                                          L"土方\">x&lt;y&gt;&amp;&quot;z&#2;</根>"));
    CXmlDocument back;
    // XML 1.0 does not allow references such as the one to character 1, but the loader has to take
    // them, since the writer produces them for control characters.
    ASSERT_TRUE(back.LoadXml(doc.GetXmlString()));
    EXPECT_EQ(back.GetElementRoot().GetAttrValue(L"mc"), CString(L"a&b<c>d\"e\tf\ng\x01 土方"));
    EXPECT_EQ(back.GetElementRoot().GetText(), CString(L"x<y>&\"z\x02"));
}

TEST(CXmlDocumentTest, WritesUnnamedElementsAsUnderscoreWithTheirContent) {
    CXmlDocument doc;
    EXPECT_EQ(doc.GetXmlString(), CString());
    // Asking for the root creates it. The document is therefore empty text before this call and a
    // single unnamed element, written as an underscore, after it.
    CXmlElement root = doc.GetElementRoot();
    EXPECT_EQ(doc.GetXmlString(), CString(L"<_/>"));
    root.SetElementName(L"RatAdjustXs");
    CXmlElement item = root.AddChildElement();
    item.SetAttrValue(L"Check", L"TRUE");
    item.AddChildElement(L"x");
    EXPECT_EQ(doc.GetXmlString(),
              CString(L"<RatAdjustXs><_ Check=\"TRUE\"><x/></_></RatAdjustXs>"));
    EXPECT_EQ(item.GetElementName(), CString()); // writing does not rename the element itself
}

TEST(CXmlDocumentTest, EmptyHandlesAreHarmless) {
    // A default-made element refers to nothing. Setters on it do nothing, and getters give the
    // default, an empty result or another null element, so a chain of calls can run through a
    // missing element without a check at each step.
    CXmlElement none;
    EXPECT_TRUE(none.IsNull());
    none.SetAttrValue(L"a", L"1");
    none.SetElementName(L"x");
    EXPECT_TRUE(none.AddChildElement(L"c").IsNull());
    EXPECT_EQ(none.GetAttrValue(L"a", L"dflt"), CString(L"dflt"));
    EXPECT_TRUE(none.GetChildElements().empty());
    EXPECT_TRUE(none.GetParentElement().IsNull());
    EXPECT_EQ(none.GetXmlString(), CString());

    CXmlDocument doc;
    ASSERT_TRUE(doc.LoadXml(L"<r><a/></r>"));
    EXPECT_TRUE(doc.GetElementRoot().GetChildElement(L"missing").IsNull());
    // The root has no parent element; the document that holds it is not passed off as one.
    EXPECT_TRUE(doc.GetElementRoot().GetParentElement().IsNull());
    EXPECT_EQ(doc.GetElementRoot().GetAttrValue(L"Level"), CString());
}

TEST(CXmlDocumentTest, ChildrenInOrderAddAndRemove) {
    CXmlDocument doc;
    ASSERT_TRUE(doc.LoadXml(L"<r>text<a/><b n=\"1\"/><!-- note --><c/></r>"));
    CXmlElement root = doc.GetElementRoot();
    std::vector<CXmlElement> children = root.GetChildElements();
    // Only elements count: the text and the comment between them are not in the list.
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[1].GetElementName(), CString(L"b"));
    EXPECT_EQ(children[1].GetParentElement(), root);
    EXPECT_TRUE(root.RemoveChildElement(children[1]));
    // Only a direct child can be removed. The argument is evaluated first, so "deep" has already
    // been added under the first child when the removal is refused, and it therefore stands in the
    // text below.
    EXPECT_FALSE(root.RemoveChildElement(children[0].AddChildElement(L"deep")));
    root.AddChildElement(L"d");
    // Text beside elements survives loading and writing, whereas the comment from the input does
    // not appear.
    EXPECT_EQ(doc.GetXmlString(), CString(L"<r>text<a><deep/></a><c/><d/></r>"));
    EXPECT_EQ(root.GetChildCount(), 3);
}

TEST(CXmlDocumentTest, CopiesSubtreesBetweenDocumentsAndIntoThemselves) {
    CXmlDocument source;
    ASSERT_TRUE(source.LoadXml(L"<Component category=\"保护帽\"><SubItem name=\"s1\"><Param "
                               L"name=\"基数\" value=\"3\"/></SubItem></Component>"));
    CXmlDocument target;
    CXmlElement root = target.GetElementRoot();
    root.CopyFrom(source.GetElementRoot());
    EXPECT_EQ(target.GetXmlString(), source.GetXmlString());
    source.GetElementRoot().SetAttrValue(L"category", L"changed");
    EXPECT_EQ(root.GetAttrValue(L"category"), CString(L"保护帽")); // a deep copy

    CXmlElement sub = root.GetChildElement(L"SubItem");
    // The element is given a copy of its own ancestor. The copy has to be of the tree as it stood
    // before, since one that took in its own growing result would never end. Afterwards sub holds
    // Param and the copied Component.
    sub.AddChildCopy(root);
    EXPECT_EQ(sub.GetChildCount(), 2);
    // Here the source lies inside the element being overwritten, so it has to be read before the
    // old content goes. The root takes over the name and attributes as well: it becomes Param and
    // its category is gone.
    root.CopyFrom(sub.GetChildElement(L"Param"));
    EXPECT_EQ(target.GetXmlString(), CString(L"<Param name=\"基数\" value=\"3\"/>"));
}

TEST(CXmlDocumentTest, RefusesMalformedText) {
    const wchar_t* const bad[] = {
        L"",
        L"   ",
        L"<a>",
        L"<a></b>",
        L"<a x=\"1></a>",
        L"<a/><b/>",
        L"text<a/>",
        L"<a><b x=\"1\" x=\"2\"/></a>",
        L"<?xml version=\"1.0\"?>",
    };
    for (const wchar_t* text : bad) {
        SCOPED_TRACE(CString(text).ToUtf8());
        // A fresh document for each text, so a root could come only from the text being refused.
        CXmlDocument doc;
        CString error;
        EXPECT_FALSE(doc.LoadXml(text, &error));
        EXPECT_FALSE(error.IsEmpty());
        // Asked through HasElementRoot because GetElementRoot would create the root whose absence
        // is being checked.
        EXPECT_FALSE(doc.HasElementRoot());
    }
}

TEST(CXmlDocumentTest, ARepeatedAttributeIsReportedWhereItStands) {
    TempDir dir;
    struct Case {
        const char* bytes;
        // Counted from 0 at the start of the file, with a byte order mark included: the first
        // case's 9 becomes 12 behind the three bytes of the mark. Each ideograph here counts three
        // bytes. An equals sign or a tag end inside a quoted value must not mislead the count, as
        // in the second and last cases.
        int offset; // of the repeated name, in bytes
    };
    const Case cases[] = {
        {"<a x=\"1\" x=\"2\"/>", 9},
        {"<r><b y='1' z=\"x=y\" y = \"3\"/></r>", 20},
        {"<r>\n  <项 名=\"一\" 值=\"二\"\n     名=\"三\"></项></r>", 36},
        {"\xEF\xBB\xBF<a x=\"1\"\tx=\"2\"/>", 12},
        {"<?xml version=\"1.0\"?>\n<a b=\"/>\" c=\"\" b=\"\"/>", 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        TempDir::Write(dir.Path("dup.xml"), c.bytes);
        CXmlDocument doc;
        CString error;
        EXPECT_FALSE(doc.LoadFile(dir.File("dup.xml"), &error));
        EXPECT_EQ(error.ToUtf8(),
                  CString::Formatted(L"duplicate attribute at offset %d", c.offset).ToUtf8());
    }
}

TEST(CXmlDocumentTest, LoadsUtf8WithAndWithoutBomAndUtf16WithBom) {
    TempDir dir;
    const std::string body = "<配置><项 name=\"综合单价价差\" value=\"15\"/></配置>";
    std::string utf16 = "\xFF\xFE";
    const CString wide = CString::FromUtf8(body);
    // Writes each character low byte first, to match the FF FE mark: the less-than sign, U+003C,
    // becomes 3C 00. Two bytes are enough because every character in the body lies below U+10000
    // and needs no surrogate pair.
    for (const wchar_t c : wide.view()) {
        utf16 += static_cast<char>(c & 0xFF);
        utf16 += static_cast<char>(c >> 8);
    }
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"plain.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + body},
        {"bom.xml", "\xEF\xBB\xBF" + body},
        {"utf16.xml", utf16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir::Write(dir.Path(c.name), c.bytes);
        CXmlDocument doc;
        ASSERT_TRUE(doc.LoadFile(dir.File(c.name)));
        EXPECT_EQ(doc.GetElementRoot().GetChildElement(L"项").GetAttrValue(L"name"),
                  CString(L"综合单价价差"));
    }
    CXmlDocument missing;
    CString error;
    EXPECT_FALSE(missing.LoadFile(dir.File("absent.xml"), &error));
    // The message has to name the file that could not be read.
    EXPECT_NE(error.Find(L"absent.xml"), -1);
}

TEST(CXmlDocumentTest, SavesIndentedUtf8AndReadsBackThroughEitherSeparator) {
    TempDir dir;
    CXmlDocument doc;
    ASSERT_TRUE(
        doc.LoadXml(L"<通用><项 name=\"综合单价价差\" value=\"15\"/><说明>文本</说明></通用>"));
    CString path = dir.File("通用配置.xml");
    // Saving and loading both use the backslash form, while the check of the bytes between them
    // reads the file by its ordinary path. This shows that the backslash was taken as a separator
    // and not as part of a file name.
    path.Replace(L'/', L'\\');
    ASSERT_TRUE(doc.SaveFile(path));
    EXPECT_EQ(TempDir::Read(dir.Path("通用配置.xml")),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<通用>\n  <项 name=\"综合单价价差\" "
              "value=\"15\"/>\n  <说明>文本</说明>\n</通用>\n");
    CXmlDocument back;
    ASSERT_TRUE(back.LoadFile(path));
    // The indentation added by saving must not come back as text, or the reloaded document would
    // differ from the one that was saved.
    EXPECT_EQ(back.GetXmlString(), doc.GetXmlString());
}

TEST(CXmlDocumentTest, FailedSaveLeavesTheOldFileIntact) {
    TempDir dir;
    const std::string old = "<old/>";
    TempDir::Write(dir.Path("project.tqd9"), old);
    CXmlDocument doc;
    doc.GetElementRoot().SetElementName(L"QxProject");
    {
        // The failure ends with this block, so the save at the end of the test runs normally.
        const orvane::commkit::CFailingWrites failing;
        CString error;
        EXPECT_FALSE(doc.SaveFile(dir.File("project.tqd9"), &error));
        EXPECT_FALSE(error.IsEmpty());
    }
    EXPECT_EQ(TempDir::Read(dir.Path("project.tqd9")), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path("")),
                            std::filesystem::directory_iterator()),
              1); // no temporary file left behind
    // The failed save must not have harmed the document in memory: the same one is saved again and
    // its root is found in the file.
    EXPECT_TRUE(doc.SaveFile(dir.File("project.tqd9")));
    EXPECT_NE(TempDir::Read(dir.Path("project.tqd9")).find("<QxProject/>"), std::string::npos);
}

TEST(CXmlDocumentTest, HandlesDeepTreesWithoutRecursing) {
    CXmlDocument doc;
    CXmlElement node = doc.GetElementRoot();
    // Each step goes one level deeper, giving 20000 elements below the root. Code that called
    // itself once per level would risk running out of stack at this depth.
    for (int i = 0; i < 20000; ++i) {
        node = node.AddChildElement(L"n");
    }
    const CString text = doc.GetXmlString();
    // The root and the 19999 elements that have a child take a start and an end tag, seven
    // characters together. The innermost is self-closing and takes four, which makes 140004.
    EXPECT_EQ(text.GetLength(), 4 + 20000 * 7);
    CXmlDocument back;
    ASSERT_TRUE(back.LoadXml(text));
    CXmlDocument copy;
    // Loading, copying and writing each have to manage the full depth, so the tree passes through
    // all three before the texts are compared.
    copy.GetElementRoot().CopyFrom(back.GetElementRoot());
    EXPECT_EQ(copy.GetXmlString(), text);
}
