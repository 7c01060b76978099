// The project reader's scan of plain files against the general parser's reading of the same
// bytes: what the scan takes it must read exactly as the parser does, and what it leaves goes
// to the parser.
#include "refhost/model/XmlTree.h"

#include "refhost/model/CBillProject.h"
#include "refhost/model/CRawElement.h"
#include "refhost/orvane/XmlAccess.h"
#include "tests/refhost/model/ModelTestSupport.h"
#include "tests/refhost/model/XmlTreeDump.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

using namespace refhost::model;

namespace {

// The general parser's tree of `bytes`, or "" when it refuses them.
std::string ParsedTree(std::string bytes) {
    pugi::xml_document document;
    CString error;
    // The by-value parameter gives the in-place parse a buffer of its own, so the case's bytes,
    // which the test also hands to the scan, stay as they were written. Both the buffer and the
    // document live until the dump is done.
    if (!orvane::access::ParseXmlInPlace(document, bytes, &error) || !document.document_element()) {
        // A dump of a tree with a root is never empty, since it starts with the root's markup. So
        // if a case is marked as scanned but the parser refuses its bytes, the comparison with ""
        // fails instead of passing by chance.
        return "";
    }
    CXmlTree tree;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and cannot
    // stand in a function that returns a string.
    EXPECT_TRUE(tree.Copy(document.document_element()));
    return qxtest::DumpXmlTree(tree);
}

// One input and the side that has to read it. The bytes are a std::string rather than a C string
// so that a NUL can stand inside them: the NUL case gives its length, 12, explicitly, or the text
// would end after the x.
struct ScanCase {
    const char* what;
    std::string bytes;
    bool scanned; // taken by the scan, or left to the general parser
};

class XmlTreeScanTest : public ::testing::TestWithParam<ScanCase> {};

// For a case marked as scanned, the dump of the scan's tree has to equal the dump of the parser's
// tree. For the others the parser is not asked, so the table says nothing about whether it would
// accept them.
TEST_P(XmlTreeScanTest, TakesOnlyWhatItReadsAsTheParserDoes) {
    const ScanCase& c = GetParam();
    CXmlTree tree;
    // The limit passed here is the one the nesting cases are built from, so they follow it when
    // the constant changes. ASSERT stops the case before trees from an unexpected outcome are
    // compared.
    ASSERT_EQ(tree.Scan(c.bytes, kMaxNestingDepth), c.scanned) << c.what;
    if (c.scanned) {
        EXPECT_EQ(qxtest::DumpXmlTree(tree), ParsedTree(c.bytes)) << c.what;
    } else {
        // A refusal has to leave no root, even when the reason shows only after elements were
        // read, as with the missing end tag at the very end of the unclosed element case.
        EXPECT_FALSE(tree.Root()) << c.what;
    }
}

// Wraps inner in depth elements named e. Whatever element inner holds stands one level deeper:
// with the self-closing f inside, kMaxNestingDepth - 1 wrappers reach the limit exactly and
// kMaxNestingDepth wrappers pass it by one.
std::string Nested(int depth, const std::string& inner = "") {
    std::string open;
    std::string close;
    for (int i = 0; i < depth; ++i) {
        open += "<e>";
        close = "</e>" + close;
    }
    return open + inner + close;
}

const ScanCase kScanCases[] = {
    {"a saved file's form",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QxProject version=\"1\">\n  <Header "
     "kind=\"3\"/>\n  <Nodes>\n    <Layer kind=\"64\" name=\"专业\"/>\n  </Nodes>\n</QxProject>\n",
     true},
    {"no declaration, single quotes, spaces about =", "<a x = 'say \"hi\"' y=\"it's\"><b/></a>",
     true},
    {"predefined entities and character references",
     "<a v=\"&lt;&amp;&gt;&quot;&apos; &#65;&#x42;&#xe9;&#27700;&#x1F600;&#10;&#9;\">t &amp; "
     "&#x4e2d;</a>",
     true},
    {"first text kept with its white space, later texts and tabs or newlines in text",
     "<a>\n  <b/>  first\tline\nnext <c/> second </a>", true},
    {"a declaration naming utf-8 in lower case", "<?xml version='1.0' encoding='utf-8'?><a/>",
     true},
    {"a declaration without encoding", "<?xml version=\"1.0\"?>\n<a/>", true},
    {"nesting at the limit", Nested(kMaxNestingDepth), true},
    {"an empty value and an end tag with space", "<a v=\"\"></a >", true},
    {"names of every allowed byte", "<_a:b-c.9 é中=\"1\" x.y-z_:0=\"2\"/>", true},
    // The parser guesses the encoding from the declaration only, and stops at its first '?'.
    {"a question mark in the declaration before a Latin-1 encoding",
     "<?xml version=\"1.0?\" encoding=\"latin1\"?><a v=\"é\"/>", true},
    {"an attribute named encoding after a plain declaration",
     "<?xml version=\"1.0\"?><a encoding=\"latin1\" v=\"é\"/>", true},
    {"the highest references and leading zeros within the digit limits",
     "<a v=\"&#x10FFFF;&#1114111;&#x00FFFF;&#x0000e9;\">&#0000065;</a>", true},
    {"a first text that is white space from a reference", "<a>&#32;<b/>x</a>", true},
    {"a self-closing element at the limit", Nested(kMaxNestingDepth - 1, "<f/>"), true},
    {"the other quote after a reference, in values of either quote and in text",
     "<a v=\"&amp;'x\" w='&lt;\"y'>&gt;\"z'</a>", true},

    {"nesting past the limit", Nested(kMaxNestingDepth + 1), false},
    {"a self-closing element past the limit", Nested(kMaxNestingDepth, "<f/>"), false},
    // The parser reads any number of digits, wrapping at 32 bits; the scan leaves such files.
    {"a reference with more digits than the scan reads", "<a>&#x0000041;&#00000065;</a>", false},
    {"a reference wrapping past 32 bits", "<a>&#x100000041;</a>", false},
    {"a comment", "<a><!-- c --></a>", false},
    {"a CDATA section", "<a><![CDATA[x]]></a>", false},
    {"a processing instruction", "<a><?pi x?></a>", false},
    {"a DOCTYPE", "<!DOCTYPE a><a/>", false},
    {"carriage returns", "<a>\r\n<b/>\r\n</a>", false},
    {"a tab in an attribute value", "<a v=\"x\ty\"/>", false},
    {"a newline in an attribute value", "<a v=\"x\ny\"/>", false},
    {"an entity the parser leaves as it stands", "<a v=\"&nbsp;\"/>", false},
    {"a reference to NUL", "<a v=\"x&#0;y\"/>", false},
    {"a reference to a surrogate", "<a v=\"&#xD800;\"/>", false},
    {"a reference past U+10FFFF", "<a v=\"&#x110000;\"/>", false},
    {"a reference with X", "<a v=\"&#X41;\"/>", false},
    {"a reference without ;", "<a v=\"&#65\"/>", false},
    {"a Latin-1 declaration", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a v=\"\xe9\"/>",
     false},
    {"a byte order mark", "\xef\xbb\xbf<a/>", false},
    {"a repeated attribute name", "<a v=\"1\" w=\"2\" v=\"3\"/>", false},
    {"an over-long UTF-8 form", "<a v=\"\xc0\xaf\"/>", false},
    {"a stray continuation byte", "<a>\x80</a>", false},
    {"a truncated character at the end of a value", "<a v=\"\xe4\xb8\"/>", false},
    {"a NUL inside the file", std::string("<a v=\"x\0y\"/>", 12), false},
    {"text beside the root", "x<a/>", false},
    {"two roots", "<a/><b/>", false},
    {"no element", "  \n", false},
    {"an unclosed element", "<a><b></b>", false},
    {"a mismatched end tag", "<a></ab>", false},
    {"attributes without space between them", "<a x=\"1\"y=\"2\"/>", false},
    {"a less-than sign in a value", "<a v=\"<\"/>", false},
    {"a name starting with a digit", "<1a/>", false},
    {"a truncated character in a name", "<a\xe4\xb8 v=\"1\"/>", false},
    {"a truncated character after the other quote", "<a v=\"'\xe4\"/>", false},
    {"a reference without a name", "<a v=\"&;\"/>", false},
    {"an attribute name without =", "<a v \"1\"/>", false},
    {"a value without quotes", "<a v= 1/>", false},
    {"a slash that does not end the tag", "<a/ >", false},
    {"an end tag first", "</a>", false},
    {"an end tag of another name", "<a></b>", false},
    {"a less-than sign at the end", "<a>x<", false},
    {"a truncated character after a reference", "<a v=\"&amp;\xe4\"/>", false},
    {"a less-than sign after a reference", "<a v='&amp;<'/>", false},
    {"a truncated character after a reference in text", "<a>&amp;\xe4\xb8</a>", false},
};

// Named by their place in the table: the default name prints the case's bytes, pointers too, and
// so differs between the run that lists the cases and the one that runs them.
INSTANTIATE_TEST_SUITE_P(Cases, XmlTreeScanTest, ::testing::ValuesIn(kScanCases),
                         [](const ::testing::TestParamInfo<ScanCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

// A project the scan leaves to the general parser opens to the same project as its plain form.
TEST(XmlTreeScanTest, AFileTheScanLeavesOpensAsItsPlainFormDoes) {
    const modeltest::CScratchDir folder;
    const std::string plain =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QxProject version=\"1\">\n  <Header "
        "kind=\"3\" style=\"1\" billSpecType=\"0\" identifier=\"{X}\"/>\n  <Nodes>\n    <Layer "
        "kind=\"64\" code=\"1\" name=\"专业&amp;\"/>\n  </Nodes>\n</QxProject>\n";
    std::string general = plain;
    // Turns each line end into CR LF. Inserting at the newline moves it one place on, so the
    // search resumes two places on: a newline at 5 becomes CR at 5 and LF at 6, and the search
    // continues at 7. Resuming at 6 would find the same newline for ever.
    for (std::size_t at = general.find('\n'); at != std::string::npos;
         at = general.find('\n', at + 2)) {
        general.insert(at, "\r");
    }
    // Carriage returns and comments are each enough, by the table above, to make the scan leave a
    // file; this text has both.
    general.insert(general.find("<Nodes>"), "<!-- written by hand -->");
    CXmlTree tree;
    // These two checks make sure the files really take different ways in. If the scan took both,
    // the comparison at the end would prove nothing about the general parser.
    ASSERT_TRUE(tree.Scan(plain, kMaxNestingDepth));
    ASSERT_FALSE(tree.Scan(general, kMaxNestingDepth));

    CBillProject a;
    CBillProject b;
    modeltest::WriteBytes(folder.File("plain.gsp9"), plain);
    modeltest::WriteBytes(folder.File("general.gsp9"), general);
    ASSERT_TRUE(a.OpenProjectFile(folder.File("plain.gsp9"), L"", 0, 0));
    ASSERT_TRUE(b.OpenProjectFile(folder.File("general.gsp9"), L"", 0, 0))
        << b.GetLastError().ToUtf8();
    // Neither the carriage returns nor the comment may show in the project, and the escaped
    // ampersand in the layer's name has to come out alike from both readers.
    EXPECT_EQ(a.ToXmlText(), b.ToXmlText());
}

} // namespace
