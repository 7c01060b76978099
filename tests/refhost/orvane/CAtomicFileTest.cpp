// Replacing a file all at once: what is refused, what is kept, what is left behind.
#include "refhost/orvane/CAtomicFile.h"

#include "TempDir.h"
#include "refhost/orvane/TestSeams.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using orvane::commkit::CAtomicFile;
namespace fs = std::filesystem;

namespace {

// Names in the folder other than `except`.
std::vector<std::string> Leftovers(const fs::path& folder, std::set<std::string> except) {
    // The iterator gives dot files too and skips only the entries for the folder itself and its
    // parent, so a hidden temporary file would be reported. The order of the names is unspecified,
    // which does not matter to callers that expect none.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!except.count(name)) {
            names.push_back(name);
        }
    }
    return names;
}

// Uses lstat so that a symbolic link reports its own type and not that of the file it names. The
// struct starts zeroed, so a path where nothing stands gives 0, which the first test reads as
// nothing there before.
mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode;
}

} // namespace

TEST(CAtomicFileTest, WhatStandsAtTheTargetDecidesWhetherItIsReplaced) {
    // A target may be replaced when it is absent or is a regular file, reached directly or through
    // a link. Anything else, a link to nothing included, has to be refused and left standing.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make; // makes `target` (and whatever it names)
        bool written;
    };
    const Case cases[] = {
        {"nothing", [](const fs::path&) {}, true},
        {"a regular file", [](const fs::path& t) { TempDir::Write(t, "old"); }, true},
        {"a symbolic link to a regular file",
         [](const fs::path& t) {
             // The link text is relative, so it resolves against the link's own folder and works
             // wherever the tests are run from.
             TempDir::Write(t.parent_path() / "real", "old");
             fs::create_symlink("real", t);
         },
         true},
        {"a FIFO", [](const fs::path& t) { ::mkfifo(t.c_str(), 0644); }, false},
        {"a folder", [](const fs::path& t) { fs::create_directory(t); }, false},
        {"a dangling symbolic link", [](const fs::path& t) { fs::create_symlink("missing", t); },
         false},
        {"a symbolic link to a FIFO",
         [](const fs::path& t) {
             ::mkfifo((t.parent_path() / "fifo").c_str(), 0644);
             fs::create_symlink("fifo", t);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh folder, so what one case makes or leaves behind cannot change the
        // outcome of the next.
        TempDir dir;
        const fs::path target = dir.Path("target");
        c.make(target);
        const mode_t typeBefore = ModeOf(target) & S_IFMT;
        CString error;
        EXPECT_EQ(CAtomicFile::WriteWhole(CString::FromUtf8(target.string()), "new", &error),
                  c.written);
        // Whatever stood at the name is still of its kind; a link still is a link.
        if (typeBefore != 0) {
            EXPECT_EQ(ModeOf(target) & S_IFMT, typeBefore);
        }
        if (c.written) {
            // Reading follows a link while ModeOf does not. For the link case the two checks
            // together show that the new bytes went to the file it names and the link itself was
            // not replaced.
            EXPECT_EQ(TempDir::Read(target), "new");
            EXPECT_TRUE(error.IsEmpty());
        } else {
            EXPECT_NE(error.Find(L"target: not a regular file"), -1) << error.ToUtf8();
        }
        // The list holds every name the cases themselves may create, so any other name would be a
        // temporary file left behind by a write or a refusal.
        EXPECT_EQ(Leftovers(dir.Path(""), {"target", "real", "fifo"}), std::vector<std::string>{});
    }
}

TEST(CAtomicFileTest, TheOldFilesPermissionsAreKeptAndANewFileFollowsTheUmask) {
    TempDir dir;
    const fs::path target = dir.Path("p.tqd9");
    // Under the usual umask 022, so bits the umask would take away must come from the old file.
    const mode_t usual = ::umask(022);
    for (const mode_t mode : {0600, 0640, 0604, 0755, 0664, 0666, 0775}) {
        SCOPED_TRACE(mode);
        TempDir::Write(target, "old");
        ::chmod(target.c_str(), mode);
        ASSERT_TRUE(CAtomicFile::WriteWhole(CString::FromUtf8(target.string()), "new"));
        EXPECT_EQ(ModeOf(target) & 07777, mode);
    }
    ::umask(usual);
    const mode_t mask = ::umask(027);
    ASSERT_TRUE(CAtomicFile::WriteWhole(CString::FromUtf8(dir.Path("fresh").string()), "x"));
    ::umask(mask);
    EXPECT_EQ(ModeOf(dir.Path("fresh")) & 07777, 0640u);
}

TEST(CAtomicFileTest, PreparedBytesReplaceTheFileOnlyOnCommit) {
    TempDir dir;
    const fs::path target = dir.Path("bill.tqd9");
    TempDir::Write(target, "old");
    std::set<std::string> temps;
    // Discarding goes first because both rounds expect "old" at the target until their end; after
    // a commit the file would hold "new".
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit);
        CAtomicFile file(CString::FromUtf8(target.string()));
        ASSERT_TRUE(file.Prepare());
        ASSERT_TRUE(file.Write("ne"));
        // Two writes show that the pieces are joined in order: "ne" and "w" have to arrive as
        // "new".
        ASSERT_TRUE(file.Write("w"));
        // The temporary file sits beside the target under a name nobody could guess.
        const fs::path temp = file.TempPath();
        // A file can be renamed over another only within one file system, so the temporary file
        // must not move to some general temporary folder.
        EXPECT_EQ(temp.parent_path(), target.parent_path());
        EXPECT_EQ(temp.filename().string().rfind("bill.tqd9.~tmp", 0), 0u);
        // The name has to go on for at least nine characters after the fixed part: that part is 14
        // long and the whole must exceed 22.
        EXPECT_GT(temp.filename().string().size(), std::string("bill.tqd9.~tmp").size() + 8);
        temps.insert(temp.string());
        EXPECT_EQ(TempDir::Read(target), "old");
        if (commit) {
            EXPECT_TRUE(file.Commit());
            EXPECT_EQ(TempDir::Read(target), "new");
        } else {
            file.Discard();
            EXPECT_EQ(TempDir::Read(target), "old");
        }
        // Commit and discard have to end in the same state: no temporary file, nothing prepared,
        // and a further commit refused.
        EXPECT_FALSE(fs::exists(temp));
        EXPECT_FALSE(file.IsPrepared());
        EXPECT_FALSE(file.Commit()); // nothing left to commit
    }
    // Two different names show that the second round did not reuse the first one's, although that
    // was free again by then.
    EXPECT_EQ(temps.size(), 2u);
    {
        // Given up without a word: the destructor discards.
        CAtomicFile file(CString::FromUtf8(target.string()));
        ASSERT_TRUE(file.Prepare());
        ASSERT_TRUE(file.Write("lost"));
    }
    // The content comes from the round that committed; "lost" was written only to the temporary
    // file and must not reach the target.
    EXPECT_EQ(TempDir::Read(target), "new");
    EXPECT_EQ(Leftovers(dir.Path(""), {"bill.tqd9"}), std::vector<std::string>{});
}

TEST(CAtomicFileTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    TempDir dir;
    const fs::path target = dir.Path("p.gsp9");
    TempDir::Write(target, "old");
    // Injected: half the bytes reach the temporary file, then the write fails.
    {
        // The failure lasts as long as this object lives. The block ends before the fork, so the
        // child fails through the size limit and not through the injection.
        const orvane::commkit::CFailingWrites failing;
        CString error;
        EXPECT_FALSE(CAtomicFile::WriteWhole(CString::FromUtf8(target.string()), "new", &error));
        EXPECT_NE(error.Find(L"p.gsp9: write failed"), -1) << error.ToUtf8();
    }
    // Past the file-size limit: in a child, so the limit stays there. The signal that would end
    // the process is ignored and the write reports the error.
    const pid_t child = ::fork();
    // The child reports through its exit status: 0 when the write was refused with the expected
    // message, 1 when it succeeded, 2 when it failed with another message. It leaves with _exit so
    // that it neither runs the remaining tests nor flushes output buffered by the parent a second
    // time.
    if (child == 0) {
        // The limit of 1024 bytes lies below the 4096 written, so the failure comes in the middle
        // of the data and not at opening the file.
        const rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        CString error;
        const bool ok = CAtomicFile::WriteWhole(CString::FromUtf8(target.string()),
                                                std::string(4096, 'x'), &error);
        ::_exit(ok ? 1 : error.Find(L"File too large") >= 0 ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by the size-limit signal is caught here, since the exit status means
    // something only for a process that ended by itself.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The child worked on the same folder, so this and the next check cover both failures at once.
    EXPECT_EQ(TempDir::Read(target), "old");
    EXPECT_EQ(Leftovers(dir.Path(""), {"p.gsp9"}), std::vector<std::string>{});
}

// Each system call of the replacement failing, as a full disk, a lost device or a target on
// another file system would make it fail.
TEST(CAtomicFileTest, AFailedStepIsReportedAndLeavesNoTemporaryBehind) {
    using orvane::commkit::FileStep;
    struct Case {
        const char* step;
        FileStep which;
        int code;
        bool committed;
        const char* content; // of the target afterwards
    };
    const Case cases[] = {
        {"mode", FileStep::Mode, EPERM, false, "old"},
        {"data sync", FileStep::Sync, EIO, false, "old"},
        {"rename", FileStep::Rename, EXDEV, false, "old"},
        // The rename is done: the new bytes are there, the caller hears they may not last.
        {"close", FileStep::Close, EIO, false, "new"},
        {"folder sync", FileStep::FolderSync, EIO, false, "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        TempDir dir;
        const fs::path target = dir.Path("target");
        TempDir::Write(target, "old");
        CString error;
        {
            const orvane::commkit::CFailingStep failing(c.which, c.code);
            EXPECT_EQ(CAtomicFile::WriteWhole(CString::FromUtf8(target.string()), "new", &error),
                      c.committed);
        }
        EXPECT_NE(error.Find(CString::FromUtf8("target: " + std::string(std::strerror(c.code)))),
                  -1)
            << error.ToUtf8();
        EXPECT_EQ(TempDir::Read(target), c.content);
        EXPECT_EQ(Leftovers(dir.Path(""), {"target"}), std::vector<std::string>{});
        // The failure lasts as long as the seam: the next write goes through.
        EXPECT_TRUE(CAtomicFile::WriteWhole(CString::FromUtf8(target.string()), "again"));
        EXPECT_EQ(TempDir::Read(target), "again");
    }
}

// The owner and group of the old file go over to the new one where the process may set them
// (as root); where it may not, the file is still written, with the process's own.
TEST(CAtomicFileTest, TheOldFilesOwnerIsKeptWherePermitted) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may give a file to another user";
    }
    TempDir dir;
    const fs::path target = dir.Path("owned");
    for (const bool permitted : {true, false}) {
        SCOPED_TRACE(permitted);
        TempDir::Write(target, "old");
        ASSERT_EQ(::chown(target.c_str(), 4321, 4322), 0);
        {
            const orvane::commkit::CFailingStep failing(orvane::commkit::FileStep::Owner,
                                                        permitted ? 0 : EPERM);
            ASSERT_TRUE(CAtomicFile::WriteWhole(CString::FromUtf8(target.string()), "new"));
        }
        struct stat info {};
        ASSERT_EQ(::stat(target.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, permitted ? 4321u : ::geteuid());
        EXPECT_EQ(info.st_gid, permitted ? 4322u : ::getegid());
        EXPECT_EQ(TempDir::Read(target), "new");
    }
}
