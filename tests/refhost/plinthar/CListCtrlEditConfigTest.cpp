// List styles read from configuration files: columns, defaults, and files that cannot be used.
#include "plinthar/listctrl/CListCtrlEditConfig.h"

#include "plinthar/listctrl/CListStyleDefine.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

using plinthar::listctrl::CListColumnDefine;
using plinthar::listctrl::CListStyleDefine;

class CListCtrlEditConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's own name is part of the directory name, so tests of this fixture do not
        // overwrite each other's files.
        m_dir = std::filesystem::temp_directory_path() /
                ("plinthar-styles-" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    // Runs after a failed assertion as well, so a broken test leaves no directory behind for the
    // next run.
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // Returns the path for LoadConfigFile. Every call writes the same file name, so a second call
    // in one test replaces the first content. The stream is a temporary that closes at the end of
    // its statement, which puts the bytes on disk before the path is handed out. Binary mode keeps
    // line ends as given.
    CString Write(const std::string& utf8) {
        const std::filesystem::path path = m_dir / "styles.xml";
        std::ofstream(path, std::ios::binary) << utf8;
        return CString::FromUtf8(path.string());
    }

    std::filesystem::path m_dir;
};

// Holds two elements the reader has to pass over: Other beside the styles and Note among the
// columns. Other carries the same name as the second style, so taking it for a style would show up
// as a duplicate or a wrong count.
const char* const kTwoStyles = R"(<?xml version="1.0" encoding="utf-8"?>
<GSToBillConfig>
  <Other name="概算组件装材"/>
  <ListStyle name="清单保护帽">
    <Column name="组件类型" width="120"/>
    <Column name="分摊" title="勾选" tag="分摊" kind="check" editable="true" width="40"/>
    <Note/>
    <Column name="操作" kind="link" color="0,0,255"/>
  </ListStyle>
  <ListStyle name="概算组件装材"/>
</GSToBillConfig>)";

TEST_F(CListCtrlEditConfigTest, ReadsStylesWithTheirColumnsAndDefaults) {
    plinthar::CListCtrlEditConfig config(L"GSToBillConfig");
    ASSERT_TRUE(config.LoadConfigFile(Write(kTwoStyles))) << config.GetLastError().ToUtf8();
    EXPECT_EQ(config.GetStyleCount(), 2);

    const CListStyleDefine* style = config.GetStyleDefine(L"清单保护帽");
    ASSERT_NE(style, nullptr);
    // Three and not four, because Note takes up no index: the column after it is number 2.
    ASSERT_EQ(style->GetColumnCount(), 3);
    const CListColumnDefine& type = *style->GetColumn(0);
    EXPECT_EQ(type.title, CString(L"组件类型"));
    // This column gives neither title nor tag, and both fall back to its name. The next one has a
    // title of its own, which replaces the fallback.
    EXPECT_EQ(type.tag, CString(L"组件类型"));
    EXPECT_EQ(type.width, 120);
    EXPECT_EQ(type.kind, plinthar::listctrl::kCellKindPlain);
    EXPECT_FALSE(type.editable);
    EXPECT_FALSE(type.hasTextColor);

    const CListColumnDefine& tick = *style->GetColumn(1);
    EXPECT_EQ(tick.title, CString(L"勾选"));
    EXPECT_EQ(tick.kind, plinthar::listctrl::kCellKindCheck);
    EXPECT_TRUE(tick.editable);

    const CListColumnDefine& action = *style->GetColumn(2);
    EXPECT_EQ(action.kind, plinthar::listctrl::kCellKindAction);
    EXPECT_EQ(action.width, 80);
    EXPECT_TRUE(action.hasTextColor);
    // The file lists red, green, blue, while the stored value has red in the lowest byte:
    // "0,0,255" becomes 255 shifted left by 16, that is 0xFF0000.
    EXPECT_EQ(action.textColor, 0xFF0000u);

    EXPECT_EQ(style->GetColumnName(1), CString(L"分摊"));
    // With three columns, 3 is the first index past the end and -1 lies before the start. Both
    // give an empty name instead of failing.
    EXPECT_EQ(style->GetColumnName(3), CString());
    EXPECT_EQ(style->GetColumnName(-1), CString());
    EXPECT_EQ(style->FindColumn(L"操作"), 2);
    EXPECT_EQ(style->FindColumn(L"无"), -1);

    // A style without columns is still a valid style, so it is found and has a count of 0; null is
    // kept for names that are not defined.
    const CListStyleDefine* empty = config.GetStyleDefine(L"概算组件装材");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetColumnCount(), 0);
}

TEST_F(CListCtrlEditConfigTest, MissingStyleIsNull) {
    plinthar::CListCtrlEditConfig config(L"GSToBillConfig");
    ASSERT_TRUE(config.LoadConfigFile(Write(kTwoStyles)));
    EXPECT_EQ(config.GetStyleDefine(L"概算工程量录入"), nullptr);
    // The name ends in a blank here, which shows that names are compared exactly, without
    // trimming.
    EXPECT_EQ(config.GetStyleDefine(L"清单保护帽 "), nullptr);
}

TEST_F(CListCtrlEditConfigTest, UnusableFilesKeepNoStyleAndSayWhy) {
    struct Case {
        const char* name;
        const char* xml; // null: no file at all
        const char* reason;
    };
    // The reason is a piece of text to be found in the error, not the whole message. Each broken
    // file has one defect: for example 256 is one above the largest colour part, and "0,0" lacks
    // the third part.
    const Case cases[] = {
        {"missing file", nullptr, ""},
        {"not xml", "<GSToBillConfig><ListStyle name=\"a\">", ""},
        {"other root", "<Config><ListStyle name=\"a\"/></Config>", "root element"},
        {"style without name", "<GSToBillConfig><ListStyle/></GSToBillConfig>", "no name"},
        {"style twice",
         "<GSToBillConfig><ListStyle name=\"a\"/><ListStyle name=\"a\"/></GSToBillConfig>",
         "defined twice"},
        {"column without name",
         "<GSToBillConfig><ListStyle name=\"a\"><Column/></ListStyle></GSToBillConfig>", "no name"},
        {"bad width",
         "<GSToBillConfig><ListStyle name=\"a\"><Column name=\"c\" width=\"-5\"/></ListStyle>"
         "</GSToBillConfig>",
         "bad width"},
        {"bad kind",
         "<GSToBillConfig><ListStyle name=\"a\"><Column name=\"c\" kind=\"combo\"/></ListStyle>"
         "</GSToBillConfig>",
         "bad kind"},
        {"bad editable",
         "<GSToBillConfig><ListStyle name=\"a\"><Column name=\"c\" editable=\"yes\"/>"
         "</ListStyle></GSToBillConfig>",
         "bad editable"},
        {"bad colour",
         "<GSToBillConfig><ListStyle name=\"a\"><Column name=\"c\" color=\"0,0,256\"/>"
         "</ListStyle></GSToBillConfig>",
         "bad color"},
        {"short colour",
         "<GSToBillConfig><ListStyle name=\"a\"><Column name=\"c\" color=\"0,0\"/>"
         "</ListStyle></GSToBillConfig>",
         "bad color"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plinthar::CListCtrlEditConfig config(L"GSToBillConfig");
        // Fills the object with two good styles first. On a fresh object a count of 0 would hold
        // anyway; here it proves that a failed load also drops what was loaded before.
        ASSERT_TRUE(config.LoadConfigFile(Write(kTwoStyles)));
        const CString path =
            c.xml ? Write(c.xml) : CString::FromUtf8((m_dir / "none.xml").string());
        EXPECT_FALSE(config.LoadConfigFile(path));
        EXPECT_EQ(config.GetStyleCount(), 0);
        // Several rows define "a" correctly before the defect is met, as in the style defined
        // twice, so this shows that no half-read result is kept.
        EXPECT_EQ(config.GetStyleDefine(L"a"), nullptr);
        EXPECT_EQ(config.GetStyleDefine(L"清单保护帽"), nullptr);
        // Position 0 means the message has to begin with the path of the file that failed.
        EXPECT_EQ(config.GetLastError().Find(path), 0) << config.GetLastError().ToUtf8();
        EXPECT_GE(config.GetLastError().Find(CString::FromUtf8(c.reason)), 0)
            << config.GetLastError().ToUtf8();
    }
}

} // namespace
