// XMDX: element trees survive the binary round trip; damaged buffers are refused cleanly.
#include "orvane/CMemoryDataReadStream.h"
#include "orvane/CMemoryDataWriteStream.h"
#include "orvane/CXmdxDocumentReader.h"
#include "orvane/CXmdxDocumentWriter.h"

#include <gtest/gtest.h>

using namespace orvane::access;

namespace {

// Sends element trees through the XMDX writer and reader over memory streams, then feeds the
// reader damaged bytes. Encode and EncodeText produce the bytes, and Decode folds both outcomes of
// a read into one string: XML starting with "<", or an error starting with "!". The tests can
// therefore judge a result by its first character. A reader starts at the stream's current
// position, so documents can follow one another in one stream.
const wchar_t* const kComponent =
    L"<Component category=\"保护帽\" name=\"C20\"><SubItem name=\"s1\" type=\"保护帽\" "
    L"segment=\"1\"><Param name=\"基数\" value=\"3\"/><Attribute name=\"已分摊组件集合\" "
    L"value=\"{A};{B};\"/><Note>a&lt;b &amp; &quot;c&quot;</Note></SubItem><_ x=\"\"/><Empty/>"
    L"</Component>";

std::string Encode(const CXmlElement& root) {
    CMemoryDataWriteStream stream;
    CXmdxDocumentWriter writer(stream);
    EXPECT_TRUE(writer.Write(root));
    return stream.GetBytes();
}

std::string EncodeText(const wchar_t* xml) {
    CXmlDocument doc;
    EXPECT_TRUE(doc.LoadXml(xml));
    return Encode(doc.GetElementRoot());
}

// Reads `bytes` back; the XML text of the tree, or the error prefixed with "!".
CString Decode(const std::string& bytes) {
    CMemoryDataReadStream stream(bytes.data(), bytes.size());
    CXmdxDocumentReader reader(stream);
    CString error;
    // A refused read must leave a null root and a message, so a caller cannot mistake part of a
    // tree for a result.
    if (!reader.Read(&error)) {
        EXPECT_TRUE(reader.GetElementRoot().IsNull());
        EXPECT_FALSE(error.IsEmpty());
        return L"!" + error;
    }
    return reader.GetElementRoot().GetXmlString();
}

// Taking int lets callers list values such as 0xFF, which would be a narrowing error in a list of
// signed char.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (const int v : values) {
        out += static_cast<char>(v);
    }
    return out;
}

} // namespace

TEST(XmdxTest, RoundTripKeepsNamesAttributeOrderTextAndChildren) {
    CXmlDocument doc;
    ASSERT_TRUE(doc.LoadXml(kComponent));
    const CXmlElement root = doc.GetElementRoot();
    // XML text cannot hold an element without a name, so the sample carries "_" as its second
    // child and the name is cleared after parsing.
    root.GetChildElements()[1].SetElementName(L""); // an unnamed element stays unnamed
    EXPECT_EQ(Decode(Encode(root)), doc.GetXmlString());

    CMemoryDataWriteStream stream;
    CXmdxDocumentWriter writer(stream);
    // The writer also owns a root that can be filled in place, and Write without an argument
    // encodes that one.
    CXmlElement built = writer.GetElementRoot();
    built.SetElementName(L"Storage");
    built.AddChildElement(L"子项").SetAttrValue(L"值", L"1.50");
    ASSERT_TRUE(writer.Write());
    CMemoryDataReadStream in(stream.GetData(), stream.GetSize());
    CXmdxDocumentReader reader(in);
    ASSERT_TRUE(reader.Read());
    EXPECT_EQ(reader.GetElementRoot().GetChildElement(L"子项").GetAttrValue(L"值"),
              CString(L"1.50"));
    // Nothing may be left over: the reader has to stop exactly at the end of its document, which
    // reading several in a row depends on.
    EXPECT_EQ(in.GetRemaining(), 0u);
}

TEST(XmdxTest, ReadsDocumentsOneAfterAnother) {
    const std::string both = EncodeText(L"<a n=\"1\"/>") + EncodeText(L"<b><c/></b>");
    CMemoryDataReadStream stream(both);
    CXmdxDocumentReader first(stream);
    ASSERT_TRUE(first.Read());
    EXPECT_EQ(first.GetElementRoot().GetXmlString(), CString(L"<a n=\"1\"/>"));
    CXmdxDocumentReader second(stream);
    ASSERT_TRUE(second.Read());
    EXPECT_EQ(second.GetElementRoot().GetXmlString(), CString(L"<b><c/></b>"));
    EXPECT_FALSE(second.Read()); // nothing left
}

TEST(XmdxTest, RefusesEveryTruncationOfADocument) {
    const std::string bytes = EncodeText(kComponent);
    // The loop stops short of the full size, so every proper prefix, the empty one included, has
    // to be refused.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_EQ(Decode(bytes.substr(0, length)).Left(1), CString(L"!"));
    }
}

// Every byte changed to a few telling values: the read refuses with a reason and no tree, or
// gives a whole tree, which writes back to bytes that read as the same tree. An over-read shows
// under the sanitizers, and outside them as a tree that does not read back alike.
TEST(XmdxTest, ChangedBytesGiveATreeOrAnErrorNeverAnOverRead) {
    const std::string bytes = EncodeText(kComponent);
    const unsigned char replacements[] = {0x00, 0x01, 0x02, 0x7F, 0x80, 0xFF};
    int trees = 0;
    int errors = 0;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        for (const unsigned char value : replacements) {
            SCOPED_TRACE(testing::Message() << "byte " << at << " = " << int{value});
            std::string changed = bytes;
            changed[at] = static_cast<char>(value);
            CMemoryDataReadStream stream(changed.data(), changed.size());
            CXmdxDocumentReader reader(stream);
            CString error;
            if (!reader.Read(&error)) {
                ++errors;
                EXPECT_TRUE(reader.GetElementRoot().IsNull());
                EXPECT_FALSE(error.IsEmpty());
                continue;
            }
            ++trees;
            EXPECT_LE(stream.GetRemaining(), changed.size());
            const std::string again = Encode(reader.GetElementRoot());
            EXPECT_EQ(Decode(again), reader.GetElementRoot().GetXmlString());
            EXPECT_EQ(Encode(reader.GetElementRoot()), again);
        }
    }
    // Both outcomes happen, so the check above looked at both.
    EXPECT_GT(trees, 0);
    EXPECT_GT(errors, 0);
}

TEST(XmdxTest, RefusesCorruptBuffers) {
    // "XMDX", version 1, then the name table and the root element.
    const std::string head = Bytes({'X', 'M', 'D', 'X', 1});
    struct Case {
        const char* what;
        const wchar_t* reason;
        std::string bytes;
    };
    // Numbers carry seven bits a byte, lowest first, with the high bit meaning that more follow.
    // So 0x80 0x80 0x04 is 4 * 2^14 = 65536, far more than the single byte left, and 0x81 0x00 is
    // 1 written in two bytes, which is refused as overlong. In the "missing child" case three
    // bytes remain, while the smallest element takes four, so the count itself is refused.
    const Case cases[] = {
        {"empty buffer", L"not an XMDX document", ""},
        {"wrong magic", L"not an XMDX document",
         Bytes({'X', 'M', 'L', 'X', 1, 1, 1, 'a', 0, 0, 0, 0})},
        {"unknown version", L"unknown XMDX version",
         Bytes({'X', 'M', 'D', 'X', 2, 1, 1, 'a', 0, 0, 0, 0})},
        {"name count beyond the end", L"name count beyond the end",
         head + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F})},
        {"name length beyond the end", L"text length beyond the end",
         head + Bytes({1, 0x80, 0x80, 0x04, 'a'})},
        {"number longer than five bytes", L"number beyond 32 bits",
         head + Bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x01})},
        {"number beyond 32 bits", L"number beyond 32 bits",
         head + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x7F})},
        {"overlong number", L"overlong number", head + Bytes({0x81, 0x00, 'a', 0, 0, 0, 0})},
        {"name index out of range", L"name index out of range",
         head + Bytes({1, 1, 'a', 1, 0, 0, 0})},
        {"attribute count beyond the end", L"attribute count beyond the end",
         head + Bytes({1, 1, 'a', 0, 0xFF, 0xFF, 0x03, 0, 0})},
        {"child count beyond the end", L"child count beyond the end",
         head + Bytes({1, 1, 'a', 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F})},
        {"text length beyond the end", L"text length beyond the end",
         head + Bytes({1, 1, 'a', 0, 0, 0x7F, 0})},
        {"NUL inside a name", L"NUL inside a text", head + Bytes({1, 2, 'a', 0, 0, 0, 0, 0})},
        {"repeated attribute", L"repeated attribute",
         head + Bytes({1, 1, 'a', 0, 2, 0, 1, 'x', 0, 1, 'y', 0, 0})},
        {"name repeated in the table", L"repeated name",
         head + Bytes({2, 1, 'x', 1, 'x', 0, 0, 0, 0})},
        {"missing child", L"child count beyond the end",
         head + Bytes({1, 1, 'a', 0, 0, 0, 1, 0, 0, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CString result = Decode(c.bytes);
        EXPECT_EQ(result.Left(1), CString(L"!"));
        EXPECT_NE(result.Find(c.reason), -1) << result.ToUtf8();
    }
    // Read in order: one name, "a"; the root uses name 0 and has one attribute, name 0 with the
    // one-byte value "x"; no text; one child, which is name 0 with no attributes, text or
    // children.
    EXPECT_EQ(Decode(head + Bytes({1, 1, 'a', 0, 1, 0, 1, 'x', 0, 1, 0, 0, 0, 0})),
              CString(L"<a a=\"x\"><a/></a>")); // the well-formed neighbour of the cases above
}

TEST(XmdxTest, EnforcesTheNestingLimitOnBothSides) {
    CXmlDocument doc;
    CXmlElement node = doc.GetElementRoot();
    node.SetElementName(L"n");
    // The root is level 1, so starting at 1 gives exactly kMaxXmdxDepth levels, the deepest tree
    // that is still accepted.
    for (int depth = 1; depth < kMaxXmdxDepth; ++depth) {
        node = node.AddChildElement(L"n");
    }
    const std::string deepest = Encode(doc.GetElementRoot());
    EXPECT_EQ(Decode(deepest).Left(1), CString(L"<"));

    node.AddChildElement(L"n");
    CMemoryDataWriteStream stream;
    CXmdxDocumentWriter writer(stream);
    EXPECT_FALSE(writer.Write(doc.GetElementRoot()));
    // The refusal must leave the stream empty rather than holding the start of a document.
    EXPECT_EQ(stream.GetSize(), 0u);

    // A hand-made document one level deeper than allowed: "n" nested with one child each.
    std::string tooDeep = Bytes({'X', 'M', 'D', 'X', 1, 1, 1, 'n'});
    // The writer refuses such a tree, so the bytes are laid out by hand. The loop runs
    // kMaxXmdxDepth + 1 times, and each element has a child count of 1 except the last, which ends
    // the chain with 0.
    for (int depth = 0; depth <= kMaxXmdxDepth; ++depth) {
        tooDeep += Bytes({0, 0, 0, depth < kMaxXmdxDepth ? 1 : 0});
    }
    EXPECT_NE(Decode(tooDeep).Find(L"deep"), -1);
}

TEST(XmdxTest, ReadStreamNeverReadsPastItsEnd) {
    CMemoryDataReadStream stream(std::string("abc"));
    char out[4] = {};
    // A read is all or nothing: asking for 4 of 3 bytes fails without moving the position, so the
    // next read still gets "abc". A read of zero bytes succeeds even at the end.
    EXPECT_FALSE(stream.Read(out, 4));
    EXPECT_EQ(stream.GetPosition(), 0u);
    EXPECT_TRUE(stream.Read(out, 3));
    EXPECT_FALSE(stream.Read(out, 1));
    EXPECT_TRUE(stream.Read(out, 0));
    EXPECT_EQ(std::string(out), "abc");
}
