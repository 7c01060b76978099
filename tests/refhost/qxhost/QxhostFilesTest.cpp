// What qxhost does to the files it is given: a project open in one process is refused by
// another, a file changed behind a session's back is not overwritten, pictures and saves never
// replace what is not a regular file, keep permissions and fail cleanly past the size limit.
#include "QxhostRun.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace qxhosttest;
namespace fs = std::filesystem;

namespace {

constexpr char kBill[] = "substation-bill.tqd9";
constexpr char kEstimate[] = "substation-estimate.gsp9";
constexpr char kLock[] = "substation-bill.tqd9.~lock";

// A qxhost started in the work folder that reads its commands from us through a pipe, line by
// line as they come (a script: its first failing line ends it), and keeps the project open
// until its input ends.
class CSession {
public:
    CSession(const CWorkFolder& work, const std::string& args, rlim_t fileSizeLimit = 0)
        : m_work(work) {
        std::signal(SIGPIPE, SIG_IGN);
        int fds[2];
        if (::pipe(fds) != 0) {
            return;
        }
        // The Windows program starts through its command prefix, by the shell.
        std::vector<std::string> words = {Qxhost()};
        if (WindowsProgram()) {
            words = {"/bin/sh", "-c", "exec " + QxhostCommand() + " \"$@\"", "qxhost"};
        }
        for (const char* word : {"--assist-dir", "assist", "--log-dir", "log"}) {
            words.push_back(word);
        }
        std::istringstream split(args);
        for (std::string word; split >> word;) {
            words.push_back(word);
        }
        const std::string out = (work.Path("session.out")).string();
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(fds[0], 0);
            ::close(fds[0]);
            ::close(fds[1]);
            const int file = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(file, 1);
            ::dup2(file, 2);
            if (fileSizeLimit > 0) {
                const rlimit limit{fileSizeLimit, fileSizeLimit};
                ::setrlimit(RLIMIT_FSIZE, &limit);
                // A coverage build's counters, cut off at the limit, would spoil the build's.
                ::setenv("GCOV_PREFIX", (work.Folder() + "counters").c_str(), 1);
            }
            if (::chdir(work.Folder().c_str()) != 0) {
                ::_exit(127);
            }
            ::setenv("LANG", "C", 1);
            ::setenv("LC_ALL", "C", 1);
            std::vector<char*> argv;
            for (std::string& word : words) {
                argv.push_back(word.data());
            }
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(fds[0]);
        m_input = fds[1];
    }
    ~CSession() {
        if (m_pid > 0 && m_status == kRunning) {
            Kill();
        }
    }

    // The process number the session's lock names: ours on Linux, and under Wine the Windows
    // program's own, which Wine numbers apart from Linux.
    const std::string& LockOwner() const { return m_owner; }
    void Send(const std::string& lines) {
        [[maybe_unused]] const ssize_t n = ::write(m_input, lines.data(), lines.size());
    }
    // True once the session holds the project: its lock file names it.
    bool WaitForLock() {
        const std::string owner = std::to_string(m_pid) + " ";
        for (int i = 0; i < 500; ++i) {
            const std::string lock = TempDir::Read(m_work.Path(kLock));
            if (lock.starts_with(owner) || (WindowsProgram() && lock.find(' ') != lock.npos)) {
                m_owner = lock.substr(0, lock.find(' '));
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // True once the session has printed `text`.
    bool WaitForOutput(const std::string& text) const {
        for (int i = 0; i < 500; ++i) {
            if (Output().find(text) != std::string::npos) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // Ends the input and waits: the exit status.
    int Finish() {
        CloseInput();
        int raw = 0;
        ::waitpid(m_pid, &raw, 0);
        m_status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return m_status;
    }
    // Ends it as a crash would: no chance to clean up.
    void Kill() {
        ::kill(m_pid, SIGKILL);
        Finish();
    }
    std::string Output() const {
        const std::string output = TempDir::Read(m_work.Path("session.out"));
        return WindowsProgram() ? LinuxPaths(output) : output;
    }

private:
    static constexpr int kRunning = -2;
    void CloseInput() {
        if (m_input >= 0) {
            ::close(m_input);
            m_input = -1;
        }
    }

    const CWorkFolder& m_work;
    pid_t m_pid = -1;
    int m_input = -1;
    int m_status = kRunning;
    std::string m_owner;
};

std::string HostName() {
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode;
}

// Names in the folder that a save or a picture left behind.
std::vector<std::string> Temporaries(const CWorkFolder& work) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(work.Folder())) {
        const std::string name = entry.path().filename().string();
        if (name.find(".~tmp") != std::string::npos) {
            names.push_back(name);
        }
    }
    return names;
}

} // namespace

TEST(QxhostFilesTest, AProjectOpenInOneProcessIsRefusedByAnotherUntilTheFirstClosesOrDies) {
    CWorkFolder work;
    TempDir::Write(work.Path("status.qxs"), "status\n");
    const std::string second = std::string("open ") + kBill + " --script status.qxs";
    // `close` then `quit` as a person ends, and a crash that leaves the lock file behind.
    for (const bool crash : {false, true}) {
        SCOPED_TRACE(crash ? "the first dies" : "the first closes");
        CSession first(work, std::string("open ") + kBill);
        ASSERT_TRUE(first.WaitForLock()) << first.Output();

        const CResult refused = work.Run(second);
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.err, std::string("qxhost: cannot open ") + kBill + ": project file \"" +
                                   work.Path(kBill).string() +
                                   "\" is open in another program: process " + first.LockOwner() +
                                   " on host " + HostName() + "\n");
        // Another name of the same file leads to the same lock.
        const CResult spelled = work.Run(std::string("open ./") + kBill + " --script status.qxs");
        EXPECT_EQ(spelled.status, 1);

        if (crash) {
            first.Kill();
            EXPECT_TRUE(fs::exists(work.Path(kLock))); // stale: taken over below
        } else {
            first.Send("close\nquit\n");
            EXPECT_EQ(first.Finish(), 0) << first.Output();
            EXPECT_FALSE(fs::exists(work.Path(kLock)));
        }
        const CResult accepted = work.Run(second);
        EXPECT_EQ(accepted.status, 0) << accepted.err;
        EXPECT_TRUE(Has(accepted.out, kBill)) << accepted.out;
        EXPECT_FALSE(fs::exists(work.Path(kLock)));
    }
}

// What stands at the lock file's name, or what the file system offers, decides how a project
// opens: refused, taken over on request, read-only (saving refused, the planted thing kept), or
// with the change check alone; each says why.
TEST(QxhostFilesTest, LocksAsDesktopProgramsDoThem) {
    enum class Plant { ForeignHost, Link, Folder, None, Held };
    const struct {
        const char* name;
        Plant plant;
        const char* options;
        int status;
        const char* says;
        bool planted; // the planted lock is still there afterwards
    } cases[] = {
        {"a lock of another host", Plant::ForeignHost, "", 1,
         "is locked by process 4242 on host elsewhere.example, which cannot be asked from here "
         "whether it still runs; if it does not, open the project with --take-lock",
         true},
        {"a lock of another host, taken over", Plant::ForeignHost, "--take-lock ", 0,
         "took over the lock of project file", false},
        {"a symbolic link planted at the lock's name", Plant::Link, "", 1,
         "is a symbolic link, which qxhost never makes: project file", true},
        {"a folder planted at the lock's name", Plant::Folder, "", 1,
         "is a folder, which qxhost never makes: project file", true},
        {"a file system without locks", Plant::None, "", 0,
         "cannot be locked on its file system (No locks available)", false},
        {"a lock held by a program that writes no owner", Plant::Held, "", 1,
         "\" is open in another program: owner unknown\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A symbolic link is what Windows has not; the shim that fails locks loads into the
        // Linux program only, and flock's lock is not the one the Windows program takes.
        if (WindowsProgram() &&
            (c.plant == Plant::Link || c.plant == Plant::None || c.plant == Plant::Held)) {
            continue;
        }
        CWorkFolder work;
        const fs::path lock = work.Path(kLock);
        switch (c.plant) {
        case Plant::ForeignHost:
            TempDir::Write(lock, "4242 elsewhere.example\n");
            break;
        case Plant::Link:
            fs::create_symlink("planted-target", lock);
            break;
        case Plant::Folder:
            fs::create_directory(lock);
            break;
        case Plant::None:
            work.SetEnvironment(Preload() + " QX_FLOCK_ERRNO=" + std::to_string(ENOLCK));
            break;
        case Plant::Held:
            work.RunUnder(std::string("flock ") + kLock);
            break;
        }
        TempDir::Write(work.Path("session.qxs"), "status\nsave\nquit\n");
        const CResult result =
            work.Run(std::string(c.options) + "open " + kBill + " --script session.qxs");
        EXPECT_EQ(result.status, c.status) << result.err << result.out;
        EXPECT_TRUE(Has(result.err, c.says)) << result.err;
        if (c.plant == Plant::Link || c.plant == Plant::Folder) {
            // Open all the same; only the save under its own name is refused.
            EXPECT_TRUE(Has(result.out, "projects open: 1")) << result.out;
            EXPECT_TRUE(
                Has(result.out + result.err, "it is open read-only, since its lock file is"))
                << result.out << result.err;
            EXPECT_FALSE(fs::exists(work.Path("planted-target")));
        }
        EXPECT_EQ(fs::exists(fs::symlink_status(lock)), c.planted);
        if (c.plant == Plant::ForeignHost && c.planted) {
            EXPECT_EQ(TempDir::Read(lock), "4242 elsewhere.example\n");
        }
    }
}

// Two names of one file (a hard link) are one project for two processes as well.
TEST(QxhostFilesTest, AHardLinkOfAProjectOpenElsewhereIsRefused) {
    CWorkFolder work;
    fs::create_hard_link(work.Path(kBill), work.Path("linked.tqd9"));
    CSession first(work, std::string("open ") + kBill);
    ASSERT_TRUE(first.WaitForLock()) << first.Output();
    TempDir::Write(work.Path("status.qxs"), "status\n");
    const CResult refused = work.Run("open linked.tqd9 --script status.qxs");
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(Has(refused.err, "is open in another program under another name (a hard link to "
                                 "the same file)"))
        << refused.err;
    EXPECT_FALSE(fs::exists(work.Path("linked.tqd9.~lock")));
    first.Send("quit\n");
    EXPECT_EQ(first.Finish(), 0) << first.Output();
}

// Without --assist-dir the session works on the user's own copy of the assistant data, made from
// the bundled one once, so settings written back never touch the installed files.
TEST(QxhostFilesTest, WithoutAnAssistantDataFolderTheSessionWorksOnTheUsersCopy) {
    CWorkFolder work;
    const std::string run = "cd '" + work.Folder() + "' && XDG_CONFIG_HOME='" + work.Folder() +
                            "config' LANG=C '" + Qxhost() + "' --log-dir log open " + kBill +
                            " --script /dev/null 2>&1; cat log/host.log";
    const fs::path copy = work.Path("config/qxhost/assist");
    const std::string first = CommandOutput(run);
    EXPECT_TRUE(Has(first, "the assistant-data folder " + copy.string() + " was made from"))
        << first;
    EXPECT_TRUE(fs::is_regular_file(copy / "概算转清单配置/通用配置.xml"));
    TempDir::Write(copy / "mine.txt", "kept");
    fs::remove(work.Path("log/host.log"));
    const std::string second = CommandOutput(run);
    EXPECT_FALSE(Has(second, "was made from")) << second;
    EXPECT_EQ(TempDir::Read(copy / "mine.txt"), "kept");
    // Where no copy can be made (the configuration folder is a file), the bundled data is used
    // and the host log says so.
    TempDir::Write(work.Path("plain"), "");
    fs::remove(work.Path("log/host.log"));
    const std::string third = CommandOutput(
        "cd '" + work.Folder() + "' && XDG_CONFIG_HOME='" + work.Folder() + "plain' LANG=C '" +
        Qxhost() + "' --log-dir log open " + kBill + " --script /dev/null 2>&1; cat log/host.log");
    EXPECT_TRUE(Has(third, "cannot make the assistant-data folder " + work.Folder() +
                               "plain/qxhost/assist (Not a directory): the bundled one is used, "
                               "and written"))
        << third;
}

TEST(QxhostFilesTest, OneProcessOpensAFileOnceWhateverItsName) {
    CWorkFolder work;
    fs::create_hard_link(work.Path(kBill), work.Path("linked.tqd9"));
    fs::create_symlink(kBill, work.Path("symlink.tqd9"));
    for (const char* other : {"linked.tqd9", "symlink.tqd9", "./substation-bill.tqd9"}) {
        SCOPED_TRACE(other);
        const CResult result = work.Script(std::string("open ") + other + "\nquit\n");
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(Has(result.err, "工程已在编辑器中打开")) << result.err;
    }
}

TEST(QxhostFilesTest, AFileChangedBehindTheSessionsBackIsNotOverwritten) {
    CWorkFolder work;
    CSession session(work, std::string("open ") + kBill);
    ASSERT_TRUE(session.WaitForLock()) << session.Output();
    session.Send("locate 1.1.1\ntab 建筑概算工程量\nselect id:YT1-5\ninsert\nbill\n");
    // The lock is taken before the file is read: the session has read it once it shows it.
    ASSERT_TRUE(session.WaitForOutput("resources: 1")) << session.Output();

    // Another program writes the file meanwhile.
    std::string other = TempDir::Read(work.Path(kBill));
    const std::string from = "220kV某输变电工程", to = "220kV另一个程序写的名称";
    other.replace(other.find(from), from.size(), to);
    TempDir::Write(work.Path(kBill), other);

    // Piped input is a script: the failed save ends it, with its status.
    session.Send("save\nanswer OK\nquit --discard\n");
    EXPECT_EQ(session.Finish(), 1);
    const std::string output = session.Output();
    EXPECT_TRUE(Has(output, "stdin:6: saving " + work.Path(kBill).string() + " failed")) << output;
    EXPECT_TRUE(Has(output, "工程保存失败：cannot save project file \"" +
                                work.Path(kBill).string() +
                                "\": the file was changed on disk by another program since it was "
                                "read; it was not overwritten"))
        << output;
    // The other program's file is as it wrote it, and the session's entry is not in it.
    EXPECT_EQ(TempDir::Read(work.Path(kBill)), other);
    EXPECT_TRUE(Has(output, "resources: 1")) << output;
    EXPECT_EQ(Temporaries(work), std::vector<std::string>{});
}

TEST(QxhostFilesTest, APictureReplacesOnlyARegularFileOrTheFileALinkNames) {
    CWorkFolder work;
    ASSERT_EQ(::mkfifo(work.Path("fifo.svg").c_str(), 0644), 0);
    TempDir::Write(work.Path("real.svg"), "old");
    fs::create_symlink("real.svg", work.Path("link.svg"));
    TempDir::Write(work.Path("plain.svg"), "old");
    fs::create_directory(work.Path("folder.svg"));
    struct Case {
        const char* target;
        bool written;
        const char* holder; // the file that holds the picture afterwards
        fs::file_type type; // what stands at the target's name afterwards
        // a FIFO or a symbolic link: what Windows has not
        bool unixOnly = false;
    };
    const Case cases[] = {
        {"fifo.svg", false, nullptr, fs::file_type::fifo, true},
        {"folder.svg", false, nullptr, fs::file_type::directory},
        {"link.svg", true, "real.svg", fs::file_type::symlink, true},
        {"plain.svg", true, "plain.svg", fs::file_type::regular},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        if (c.unixOnly && WindowsProgram()) {
            continue;
        }
        const CResult result = work.Script(std::string("show --svg ") + c.target + "\nquit\n");
        EXPECT_EQ(result.status, c.written ? 0 : 1) << result.err;
        EXPECT_EQ(fs::symlink_status(work.Path(c.target)).type(), c.type);
        if (c.written) {
            EXPECT_TRUE(TempDir::Read(work.Path(c.holder)).starts_with("<svg")) << c.holder;
        } else {
            EXPECT_TRUE(Has(result.err, work.Path(c.target).string() + ": not a regular file"))
                << result.err;
        }
    }
    EXPECT_EQ(Temporaries(work), std::vector<std::string>{});
}

TEST(QxhostFilesTest, SavingKeepsThePermissionsOfBothProjectFiles) {
    CWorkFolder work;
    for (const char* file : {kBill, kEstimate}) {
        fs::permissions(work.Path(file), fs::perms::owner_read | fs::perms::owner_write);
    }
    const CResult result = work.Script("locate 1.1.1\ntab 建筑概算工程量\nselect id:YT1-5\n"
                                       "insert\nsave\nquit\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(Has(TempDir::Read(work.Path(kEstimate)), "手动录入")); // both were written
    for (const char* file : {kBill, kEstimate}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(ModeOf(work.Path(file)) & 07777, 0600u);
    }
}

TEST(QxhostFilesTest, ASaveBeyondTheFileSizeLimitFailsAndLeavesTheOldFiles) {
    CWorkFolder work;
    TempDir::Write(work.Path("save.qxs"), "save\n");
    const std::string bill = TempDir::Read(work.Path(kBill));
    const std::string estimate = TempDir::Read(work.Path(kEstimate));
    // Below either file's size, above what qxhost writes besides.
    CSession session(work, std::string("open ") + kBill + " --script save.qxs", 4096);
    EXPECT_EQ(session.Finish(), 1);
    // The reason names the file once.
    const std::string named = "cannot save project file \"" + work.Path(kBill).string() + "\"";
    EXPECT_TRUE(Has(session.Output(), named + ": File too large")) << session.Output();
    EXPECT_TRUE(Has(TempDir::Read(work.Path("log/host.log")), named + ": File too large"));
    EXPECT_EQ(TempDir::Read(work.Path(kBill)), bill);
    EXPECT_EQ(TempDir::Read(work.Path(kEstimate)), estimate);
    EXPECT_EQ(Temporaries(work), std::vector<std::string>{});
}

TEST(QxhostFilesTest, RepeatedHeaderAttributesRoundTripByteForByte) {
    CWorkFolder work;
    std::string text = TempDir::Read(work.Path(kBill));
    // A second 版本 after the first, and a repeated name with an attribute of its own at the end.
    const std::string edition = "    <Attribute name=\"版本\" value=\"2014版\"/>\n";
    const std::size_t at = text.find(edition);
    ASSERT_NE(at, std::string::npos);
    text.insert(at + edition.size(), "    <Attribute name=\"版本\" value=\"2011版\"/>\n");
    const std::size_t headerEnd = text.find("  </Header>");
    text.insert(headerEnd, "    <Attribute name=\"工程名称\" value=\"旧名称\" note=\"改名前\"/>\n");
    TempDir::Write(work.Path(kBill), text);

    const CResult result = work.Script("tabs\nsave\nquit\n");
    ASSERT_EQ(result.status, 0) << result.err;
    // The first of a name is the one read.
    EXPECT_TRUE(Has(result.out, "client editor: 建筑概算工程量录入_2014版")) << result.out;
    EXPECT_EQ(TempDir::Read(work.Path(kBill)), text);
}
