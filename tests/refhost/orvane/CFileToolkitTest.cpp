// Paths with either separator, file existence, the GUIDs and the host log.
#include "orvane/CFileToolkit.h"

#include "TempDir.h"
#include "orvane/CBLog.h"
#include "orvane/CLibToolkit.h"
#include "refhost/orvane/HostLog.h"
#include "refhost/orvane/TestSeams.h"
#include "refhost/platform/Paths.h"

#include <gtest/gtest.h>
#include <regex>
#include <set>

using namespace orvane::commkit;

TEST(CFileToolkitTest, DirectoryEndsWithTheSeparatorAsWritten) {
    // The path is cut after its last separator, of whichever kind: "/data\sub/a.gsp9" is cut after
    // the second slash and the backslash stays as it is. Directory and name joined give back the
    // path in each case, so a path ending in a separator has an empty name.
    struct Case {
        const wchar_t* path;
        const wchar_t* directory;
        const wchar_t* name;
    };
    const Case cases[] = {
        {L"/data/工程/a.tqd9", L"/data/工程/", L"a.tqd9"},
        {L"C:\\data\\a.tqd9", L"C:\\data\\", L"a.tqd9"},
        {L"/data\\sub/a.gsp9", L"/data\\sub/", L"a.gsp9"},
        {L"/data/sub\\", L"/data/sub\\", L""},
        {L"a.tqd9", L"", L"a.tqd9"},
        {L"", L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.path).ToUtf8());
        EXPECT_EQ(CFileToolkit::GetFileDirectory(c.path), CString(c.directory));
        EXPECT_EQ(CFileToolkit::GetFileName(c.path), CString(c.name));
    }
}

TEST(CFileToolkitTest, FileExistAcceptsBothSeparatorsAndRefusesFolders) {
    TempDir dir;
    std::filesystem::create_directories(dir.Path("概算转清单配置"));
    TempDir::Write(dir.Path("概算转清单配置") /
                       refhost::platform::PathFromUtf8("概算转清单配置.xml"),
                   "<GSToBillConfig/>");
    EXPECT_TRUE(CFileToolkit::FileExist(dir.Folder() + L"概算转清单配置\\概算转清单配置.xml"));
    EXPECT_TRUE(CFileToolkit::FileExist(dir.Folder() + L"概算转清单配置/概算转清单配置.xml"));
    EXPECT_FALSE(CFileToolkit::FileExist(dir.Folder() + L"概算转清单配置\\缺少.xml"));
    EXPECT_FALSE(CFileToolkit::FileExist(dir.Folder())); // a folder is not a file
    EXPECT_FALSE(CFileToolkit::FileExist(L""));
    EXPECT_TRUE(CFileToolkit::DirectoryExist(dir.Folder() + L"概算转清单配置\\"));
}

// One file is the same whatever the name it is reached by; two files with equal bytes are not.
TEST(CFileToolkitTest, SameFileKnowsAFileByEveryNameOfIt) {
    TempDir dir;
    TempDir::Write(dir.Path("a.gsp9"), "x");
    TempDir::Write(dir.Path("copy.gsp9"), "x");
    std::filesystem::create_directories(dir.Path("sub"));
    std::filesystem::create_symlink("a.gsp9", dir.Path("link.gsp9"));
    std::filesystem::create_hard_link(dir.Path("a.gsp9"), dir.Path("hard.gsp9"));
    const CString a = dir.Folder() + L"a.gsp9";
    const struct {
        CString other;
        bool same;
    } cases[] = {
        {a, true},
        {dir.Folder() + L"./a.gsp9", true},
        {dir.Folder() + L"sub/../a.gsp9", true},
        {dir.Folder() + L"sub\\..\\a.gsp9", true},
        {dir.Folder() + L"link.gsp9", true},
        {dir.Folder() + L"hard.gsp9", true},
        {dir.Folder() + L"copy.gsp9", false},
        {dir.Folder() + L"missing.gsp9", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.other.ToUtf8());
        EXPECT_EQ(CFileToolkit::SameFile(a, c.other), c.same);
        EXPECT_EQ(CFileToolkit::SameFile(c.other, a), c.same);
    }
    EXPECT_FALSE(
        CFileToolkit::SameFile(dir.Folder() + L"missing.gsp9", dir.Folder() + L"missing.gsp9"))
        << "no file is no file";
}

TEST(CFileToolkitTest, AtomicWriteReplacesOrKeepsTheOldContent) {
    TempDir dir;
    const CString path = dir.Folder() + L"sub\\file.txt";
    // The folder has to be made first, because the write does not create missing ones: the attempt
    // below to write into "missing" is refused.
    ASSERT_TRUE(CFileToolkit::CreateDirectories(dir.Folder() + L"sub"));
    ASSERT_TRUE(CFileToolkit::WriteFileAtomic(path, "first"));
    std::string bytes;
    ASSERT_TRUE(CFileToolkit::ReadFileBytes(path, bytes));
    EXPECT_EQ(bytes, "first");
    {
        const CFailingWrites failing;
        EXPECT_FALSE(CFileToolkit::WriteFileAtomic(path, "second"));
    }
    // The buffer still holds "first" from the earlier read. The read has to replace what is there,
    // as appending would give "firstfirst".
    ASSERT_TRUE(CFileToolkit::ReadFileBytes(path, bytes));
    EXPECT_EQ(bytes, "first");
    // A folder standing at the file's name is refused, naming the file.
    std::filesystem::create_directories(dir.Path("sub") / "folder.txt");
    CString error;
    EXPECT_FALSE(CFileToolkit::WriteFileAtomic(dir.Folder() + L"sub/folder.txt", "third", &error));
    EXPECT_NE(error.Find(L"folder.txt"), -1);
    EXPECT_FALSE(CFileToolkit::WriteFileAtomic(dir.Folder() + L"missing/x.txt", "x"));
    // Nothing but the file and the folder is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path("sub")),
                            std::filesystem::directory_iterator()),
              2);
}

TEST(CLibToolkitTest, GuidsAreBracedUpperHexRandomAndSeedable) {
    // Besides braces and upper-case digits, the pattern fixes the version digit as 4 and the
    // variant digit as 8, 9, A or B, the standard marks of a random GUID.
    const std::wregex form(
        L"\\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\\}");
    std::set<CString> seen;
    for (int i = 0; i < 100; ++i) {
        const CString guid = CLibToolkit::CreateGuid();
        EXPECT_TRUE(std::regex_match(guid.str(), form)) << guid.ToUtf8();
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 100u);

    SeedGuids(42);
    const CString first = CLibToolkit::CreateGuid();
    // Two values are taken so that seeding again is shown to repeat the sequence and not just its
    // first GUID.
    const CString second = CLibToolkit::CreateGuid();
    SeedGuids(42);
    EXPECT_EQ(CLibToolkit::CreateGuid(), first);
    EXPECT_EQ(CLibToolkit::CreateGuid(), second);
    SeedGuids(43);
    EXPECT_NE(CLibToolkit::CreateGuid(), first);
    // The seed acts beyond this test, so it is taken back here; otherwise later tests in the
    // process would draw from a fixed sequence.
    UnseedGuids();
}

TEST(CBLogTest, AppendsOneUtf8LinePerCallToHostLog) {
    TempDir dir;
    // The test does not create the logs folder, so writing the log has to.
    SetLogFolder(dir.Folder() + L"logs");
    EXPECT_EQ(GetLogFilePath(), dir.Folder() + L"logs/host.log");
    CBLog::WriteLog(0, L"/x/概算转清单配置\\概算转清单配置.xml文件不存在！");
    // The line break inside the message has to become a space, or one call would take up two lines
    // of the log.
    CBLog::WriteLog(2, L"two\nlines");
    SetLogFolder(L"");
    // Each line is the number, a tab, the message and a line end. The backslash in the first
    // message is kept, since it is text here and not a path to open.
    EXPECT_EQ(TempDir::Read(dir.Path("logs") / "host.log"),
              "0\t/x/概算转清单配置\\概算转清单配置.xml文件不存在！\n2\ttwo lines\n");
}
