// Text beyond the basic plane (U+20000, an Extension B ideograph of personal and place names,
// and U+1F600) through conversions, cuts, formatting, saved files and their paths: the same
// results where wchar_t is UTF-32 (Linux) and where it is UTF-16 (Windows).
#include "orvane/CFileToolkit.h"
#include "orvane/CString.h"
#include "orvane/CXmlDocument.h"
#include "orvane/CXmlElement.h"
#include "refhost/orvane/WideText.h"
#include "tests/refhost/orvane/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using orvane::commkit::CFileToolkit;

constexpr char kExtensionB[] = "\xF0\xA0\x80\x80"; // U+20000
constexpr char kSmile[] = "\xF0\x9F\x98\x80";      // U+1F600

// The code points of a wide text, pairs read as one.
std::vector<char32_t> CodePoints(const CString& text) {
    std::vector<char32_t> points;
    const std::wstring_view units = text.view();
    for (std::size_t i = 0; i < units.size();) {
        points.push_back(orvane::commkit::NextCodePoint(units, i));
    }
    return points;
}

struct CTextCase {
    const char* what;
    std::string utf8;
    std::vector<char32_t> points;
};

const std::vector<CTextCase>& Names() {
    static const std::vector<CTextCase> cases = {
        {"a name with U+20000", std::string("张") + kExtensionB + "华", {0x5F20, 0x20000, 0x534E}},
        {"a code ending in U+1F600",
         std::string("010101003001") + kSmile,
         {'0', '1', '0', '1', '0', '1', '0', '0', '3', '0', '0', '1', 0x1F600}},
        {"both side by side", std::string(kExtensionB) + kSmile, {0x20000, 0x1F600}},
        {"only the basic plane",
         "概算转清单配置",
         {0x6982, 0x7B97, 0x8F6C, 0x6E05, 0x5355, 0x914D, 0x7F6E}},
    };
    return cases;
}

TEST(SupplementaryTextTest, Utf8RoundTripsAndReadsAsWholeCodePoints) {
    for (const CTextCase& c : Names()) {
        SCOPED_TRACE(c.what);
        const CString text = CString::FromUtf8(c.utf8);
        EXPECT_EQ(text.ToUtf8(), c.utf8);
        EXPECT_EQ(CodePoints(text), c.points);
        // A pair takes two units where wchar_t has 16 bits, one unit otherwise.
        std::size_t units = 0;
        for (const char32_t point : c.points) {
            units += point > 0xFFFF && sizeof(wchar_t) == 2 ? 2 : 1;
        }
        EXPECT_EQ(static_cast<std::size_t>(text.GetLength()), units);
    }
}

TEST(SupplementaryTextTest, UnpairedHalvesBecomeReplacementCharacters) {
    if (sizeof(wchar_t) != 2) {
        GTEST_SKIP() << "wchar_t holds whole code points here";
    }
    const wchar_t high[] = {L'a', static_cast<wchar_t>(0xD840), L'b', 0};
    const wchar_t low[] = {static_cast<wchar_t>(0xDC00), L'c', 0};
    EXPECT_EQ(CString(high).ToUtf8(), "a\xEF\xBF\xBD"
                                      "b");
    EXPECT_EQ(CString(low).ToUtf8(), "\xEF\xBF\xBD"
                                     "c");
}

TEST(SupplementaryTextTest, CutsNeverPartAPairAndLeftPlusMidIsTheText) {
    for (const CTextCase& c : Names()) {
        SCOPED_TRACE(c.what);
        const CString text = CString::FromUtf8(c.utf8);
        for (int n = 0; n <= text.GetLength(); ++n) {
            SCOPED_TRACE(n);
            const std::string left = text.Left(n).ToUtf8();
            const std::string mid = text.Mid(n).ToUtf8();
            const std::string right = text.Right(n).ToUtf8();
            EXPECT_EQ(left + mid, c.utf8);
            EXPECT_LE(text.Left(n).GetLength(), n);
            EXPECT_LE(text.Right(n).GetLength(), n);
            EXPECT_TRUE(c.utf8.starts_with(left));
            EXPECT_TRUE(c.utf8.ends_with(right));
            EXPECT_EQ(left.find("\xEF\xBF\xBD"), std::string::npos);
            EXPECT_EQ(mid.find("\xEF\xBF\xBD"), std::string::npos);
            EXPECT_EQ(right.find("\xEF\xBF\xBD"), std::string::npos);
        }
    }
}

TEST(SupplementaryTextTest, FormatPutsWholeCodePoints) {
    const CString name = CString::FromUtf8(std::string("张") + kExtensionB + "华");
    struct CFormatCase {
        const char* what;
        CString formatted;
        std::string expected;
    };
    const CFormatCase cases[] = {
        {"%s", CString::Formatted(L"[%s]", name), "[" + name.ToUtf8() + "]"},
        {"%c with a code point past U+FFFF", CString::Formatted(L"%c%c", 0x1F600, 0x20000),
         std::string(kSmile) + kExtensionB},
        {"%-6s pads by units", CString::Formatted(L"%-6s|", CString::FromUtf8(kSmile)),
         std::string(kSmile) + std::string(sizeof(wchar_t) == 2 ? 4 : 5, ' ') + "|"},
        {"%.1s keeps no half pair", CString::Formatted(L"%.1s", CString::FromUtf8(kSmile)),
         sizeof(wchar_t) == 2 ? std::string() : std::string(kSmile)},
    };
    for (const CFormatCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.formatted.ToUtf8(), c.expected);
    }
}

TEST(SupplementaryTextTest, FilesInFoldersNamedBeyondTheBasicPlaneAreWrittenFoundAndReplaced) {
    TempDir dir;
    const std::string folderName = std::string("概算") + kExtensionB + kSmile;
    const CString folder = dir.Folder() + CString::FromUtf8(folderName);
    ASSERT_TRUE(CFileToolkit::CreateDirectories(folder));
    EXPECT_TRUE(CFileToolkit::DirectoryExist(folder));
    const CString file = folder + L"/" + CString::FromUtf8(std::string(kSmile) + ".tqd9");

    CString error;
    ASSERT_TRUE(CFileToolkit::WriteFileAtomic(file, "first", &error)) << error.ToUtf8();
    // The second write replaces the file, as a save over an existing project does.
    ASSERT_TRUE(CFileToolkit::WriteFileAtomic(file, "second", &error)) << error.ToUtf8();
    EXPECT_TRUE(CFileToolkit::FileExist(file));
    std::string bytes;
    ASSERT_TRUE(CFileToolkit::ReadFileBytes(file, bytes, &error)) << error.ToUtf8();
    EXPECT_EQ(bytes, "second");
    // The system sees the same names, with no narrow step on the way.
    EXPECT_EQ(TempDir::Read(dir.Path((folderName + "/" + kSmile + ".tqd9").c_str())), "second");

    // One file however its path is written, and two files apart.
    const CString other = folder + L"/" + CString::FromUtf8(std::string(kExtensionB) + ".tqd9");
    ASSERT_TRUE(CFileToolkit::WriteFileAtomic(other, "other", &error)) << error.ToUtf8();
    CString backslashed = file;
    backslashed.Replace(L'/', L'\\');
    EXPECT_TRUE(CFileToolkit::SameFile(file, backslashed));
    EXPECT_FALSE(CFileToolkit::SameFile(file, other));
}

TEST(SupplementaryTextTest, XmlDocumentsKeepTheTextsTheySave) {
    TempDir dir;
    const CString name = CString::FromUtf8(std::string("张") + kExtensionB + "华" + kSmile);
    const CString path = dir.File((std::string(kExtensionB) + ".xml").c_str());
    {
        orvane::access::CXmlDocument document;
        orvane::access::CXmlElement root = document.GetElementRoot();
        root.SetElementName(L"项目");
        root.SetAttrValue(L"名称", name);
        root.SetText(name);
        CString error;
        ASSERT_TRUE(document.SaveFile(path, &error)) << error.ToUtf8();
    }
    EXPECT_NE(
        TempDir::Read(dir.Path((std::string(kExtensionB) + ".xml").c_str())).find(name.ToUtf8()),
        std::string::npos);
    orvane::access::CXmlDocument document;
    CString error;
    ASSERT_TRUE(document.LoadFile(path, &error)) << error.ToUtf8();
    const orvane::access::CXmlElement root = document.GetElementRoot();
    EXPECT_EQ(root.GetAttrValue(L"名称"), name);
    EXPECT_EQ(root.GetText(), name);
}

} // namespace
