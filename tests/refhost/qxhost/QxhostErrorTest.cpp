// Errors as a user meets them: one line on standard error, the exit status, nothing written.
#include "QxhostRun.h"

#include <functional>
#include <regex>
#include <sstream>
#include <sys/stat.h>

using namespace qxhosttest;

namespace {

TEST(QxhostErrorTest, AFailingScriptLineNamesItsFileAndLineAndStopsTheRun) {
    struct Case {
        const char* name;
        const char* script;
        int status;
        const char* error;
    };
    const Case cases[] = {
        // Wrong usage is 2.
        {"unknown command", "status\nlst\necho never", 2,
         "session.qxs:2: unknown command \"lst\"; did you mean `list`?\n"},
        {"missing argument", "locate", 2, "session.qxs:1: usage: locate PATH|CODE\n"},
        {"open quote", "\n\necho \"open", 2, "session.qxs:3: a quote is not closed\n"},
        {"bad drop place", "locate 1.1.1\ntab 8\ndrag 3 --onto moon", 2,
         "session.qxs:3: usage: drag N...|--selected [--onto bill|self]\n"},
        // A command that does not resolve is 1.
        {"no such node", "locate 9.9", 1,
         "session.qxs:1: no division or bill item 9.9 (see `tree`)\n"},
        {"no such tab", "tab 洗衣", 1, "session.qxs:1: no shown tab 洗衣 (see `tabs`)\n"},
        {"no list", "list", 1, "session.qxs:1: the tab \"清单\" has no list\n"},
        {"no row", "locate 1.1.1\ntab 8\nselect 99", 1,
         "session.qxs:3: no row 99 (the list has 7 rows)\n"},
        {"no box to answer", "answer OK", 1, "session.qxs:1: no message box is open\n"},
        {"dialog command outside", "click 确定", 1,
         "session.qxs:1: no dialog is open for `click`\n"},
        {"failed expectation", "status\nexpect nonsense", 1,
         "session.qxs:2: expected \"nonsense\" in the previous output\n"},
        {"unsaved quit", "locate 1.1.1\ntab 8\ndblclick 3\nquit", 1,
         "session.qxs:4: a project has unsaved changes: `save` first, or `quit --discard` / "
         "`close --discard`\n"},
        {"unsaved end", "locate 1.1.1\ntab 8\ndblclick 3", 1,
         "session.qxs:3: the input ended with unsaved changes; they are not saved\n"},
        {"discarded", "locate 1.1.1\ntab 8\ndblclick 3\nquit --discard\necho never", 0, ""},
        // A dialog line that fails names its own line; a dialog left open is 3.
        {"bad dialog line", "unconverted\ntab 1\nclick 关闭", 1,
         "session.qxs:3: the dialog \"录入未转换组件\" has no control 关闭\n"},
        {"dialog left open", "unconverted\ntab 2", 3,
         "session.qxs:2: the dialog \"录入未转换组件\" was left open\n"},
        {"box left unanswered", "locate 1.1.1\ntab 8\ndrag id:F001", 3,
         "session.qxs:3: the message box \"录入概算工程量\" was left open\n"},
        {"box given another command", "locate 1.1.1\ntab 8\ndrag id:F001\nlist", 2, nullptr},
    };
    CWorkFolder work;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CResult result = work.Script(c.script);
        EXPECT_EQ(result.status, c.status) << result.err;
        if (c.error) {
            EXPECT_EQ(result.err, c.error);
        } else {
            EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
            EXPECT_TRUE(result.err.starts_with("session.qxs:")) << result.err;
        }
        EXPECT_FALSE(Has(result.out, "never"));
    }
    EXPECT_EQ(TempDir::Read(work.Path("substation-bill.tqd9")),
              TempDir::Read(Examples() / "substation-bill.tqd9"));
}

TEST(QxhostErrorTest, AnAmbiguousCodeListsItsCandidates) {
    CWorkFolder work;
    std::string bill = TempDir::Read(work.Path("substation-bill.tqd9"));
    const std::string other = "code=\"010501003001\"";
    ASSERT_NE(bill.find(other), std::string::npos);
    bill.replace(bill.find(other), other.size(), "code=\"010101003001\"");
    TempDir::Write(work.Path("twice.tqd9"), bill);
    const CResult result = work.Script("locate 010101003001\n", "twice.tqd9");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "session.qxs:1: the code 010101003001 is ambiguous: 1.1.1 010101003001  "
                          "挖基坑土方  [m3]; 1.1.2 010101003001  独立基础  [m3]\n");
}

TEST(QxhostErrorTest, ProjectsAndPlugInsThatDoNotOpenGiveOneLineAndChangeNothing) {
    CWorkFolder work;
    TempDir::Write(work.Path("damaged.tqd9"), "<QxProject version=\"1\"><Header");
    const std::string broken =
        std::string(QX_BINARY_DIR) + "/bin/libqx_test_bundle_broken_manifest.so";
    struct Case {
        const char* name;
        std::string args;
        int status;
        std::string errorStart;
        // a FIFO, a device, a symbolic link or a name past 255 bytes: what Windows has not
        bool unixOnly = false;
    };
    const Case cases[] = {
        {"damaged project", "open damaged.tqd9", 1, "qxhost: cannot open damaged.tqd9: "},
        {"missing project", "open nothere.tqd9", 1,
         "qxhost: cannot open nothere.tqd9: the file does not exist"},
        {"missing plug-in", "open substation-bill.tqd9 --plugin nothere.so", 1,
         "qxhost: the plug-in nothere.so does not exist"},
        {"plug-in that does not load", "open substation-bill.tqd9 --plugin " + broken, 1,
         "qxhost: the plug-in does not load: cannot load bundle " + broken},
        {"missing script", "open substation-bill.tqd9 --script nothere.qxs", 1,
         "qxhost: cannot read the script nothere.qxs"},
        {"script that is a folder", "open substation-bill.tqd9 --script assist", 1,
         "qxhost: cannot read the script assist: it is a folder\n"},
        {"script that is a FIFO", "open substation-bill.tqd9 --script fifo", 1,
         "qxhost: cannot read the script fifo: it is not a regular file\n", true},
        {"script that is a device", "open substation-bill.tqd9 --script /dev/zero", 1,
         "qxhost: cannot read the script /dev/zero: it is not a regular file\n", true},
        {"plug-in that is a device", "open substation-bill.tqd9 --plugin /dev/zero", 1,
         "qxhost: the plug-in does not load: cannot load bundle /dev/zero: it is not a regular "
         "file\n",
         true},
        {"plug-in that is a FIFO", "plugin-info fifo", 1,
         "qxhost: cannot load bundle fifo: it is not a regular file\n", true},
        {"project in a symlink loop", "open loop/bill.tqd9", 1,
         "qxhost: cannot open loop/bill.tqd9: Too many levels of symbolic links\n", true},
        {"project name too long", "open " + std::string(300, 'n') + ".tqd9", 1,
         "qxhost: cannot open " + std::string(300, 'n') + ".tqd9: File name too long\n", true},
        {"project that is a folder", "open assist", 1,
         "qxhost: cannot open assist: it is a folder"},
        {"project that is a device", "open /dev/zero", 1,
         "qxhost: cannot open /dev/zero: it is not a regular file\n", true},
        {"project that is a FIFO", "open fifo", 1,
         "qxhost: cannot open fifo: it is not a regular file\n", true},
        // Wrong usage of the program itself: one line, the nearest command suggested.
        {"no project named", "open", 2, "qxhost: BILL is required (see `qxhost --help`)\n"},
        {"unknown option", "open substation-bill.tqd9 --frobnicate", 2,
         "qxhost: The following argument was not expected: --frobnicate (see `qxhost --help`)\n"},
        {"unknown command", "bogus", 2,
         "qxhost: unknown command \"bogus\"; `qxhost --help` lists them\n"},
        {"mistyped command", "opne substation-bill.tqd9", 2,
         "qxhost: unknown command \"opne\"; did you mean `open`?\n"},
        {"no command", "", 2, "qxhost: a command is required: "},
        // The demo refuses what would fail it only at its end, before anything runs.
        {"demo under --json", "--json demo", 2,
         "qxhost: --json does not apply to demo: its scripts check the text it prints\n"},
        {"demo kept in a file", "demo --keep substation-bill.tqd9", 2,
         "qxhost: --keep substation-bill.tqd9 is not a folder\n"},
        {"demo pictures into a file", "demo --pictures substation-bill.tqd9", 2,
         "qxhost: --pictures substation-bill.tqd9 is not a folder\n"},
        {"unknown option and no command", "--frobnicate", 2,
         "qxhost: The following argument was not expected: --frobnicate (see `qxhost --help`)\n"},
    };
    ASSERT_EQ(::mkfifo(work.Path("fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("loop", work.Path("loop"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.unixOnly && WindowsProgram()) {
            continue;
        }
        const CResult result = work.Run(c.args);
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_TRUE(result.err.starts_with(c.errorStart)) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_EQ(result.out, "");
    }
    EXPECT_EQ(TempDir::Read(work.Path("damaged.tqd9")), "<QxProject version=\"1\"><Header");
    EXPECT_FALSE(std::filesystem::exists(work.Path("nothere.tqd9")));
}

TEST(QxhostErrorTest, TheVersionAndAWrongLogFolderAreTheProgramsOwnLines) {
    CWorkFolder work;
    const CResult version = work.Run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(std::regex_match(version.out, std::regex("qxhost [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << version.out;
    // The runs of a work folder log into its folder `log`; here it is a file.
    CWorkFolder fileAsLog;
    TempDir::Write(fileAsLog.Path("log"), "");
    const CResult log = fileAsLog.Run("open substation-bill.tqd9");
    EXPECT_EQ(log.status, 2);
    EXPECT_EQ(log.err, "qxhost: --log-dir log is not a folder\n");
}

TEST(QxhostErrorTest, PipedInputIsAScriptWithoutBanner) {
    struct Case {
        const char* name;
        std::string input;
        int status;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {"ends normally", "status\nexpect projects open: 1\nquit\n", 0, "projects open: 1", ""},
        {"stops at an unknown command", "status\nlst\necho never\n", 2, "projects open: 1",
         "stdin:2: unknown command \"lst\"; did you mean `list`?\n"},
        {"stops at a failing line", "locate 9.9\necho never\n", 1, "",
         "stdin:1: no division or bill item 9.9 (see `tree`)\n"},
        {"fails with unsaved changes", "locate 1.1.1\ntab 8\ndblclick 3\n", 1, "rows: 6",
         "stdin:3: the input ended with unsaved changes; they are not saved\n"},
        {"refuses a line without end", std::string(70000, 'x'), 2, "",
         "stdin:1: the line is longer than 65536 bytes\n"},
        // Thirty thousand parts of a tree number are read without recursion.
        {"a huge tree number",
         "locate 1" +
             [] {
                 std::string parts;
                 for (int i = 0; i < 30000; ++i) {
                     parts += ".1";
                 }
                 return parts;
             }() +
             "\n",
         1, "", "stdin:1: no division or bill item 1.1.1"},
    };
    CWorkFolder work;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CResult result = work.Run("open substation-bill.tqd9", c.input);
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_TRUE(result.err.starts_with(c.err)) << result.err.substr(0, 200);
        EXPECT_TRUE(Has(result.out, c.out)) << result.out;
        EXPECT_FALSE(Has(result.out, "qxhost shell")) << result.out;
        EXPECT_FALSE(Has(result.out, "never")) << result.out;
    }
    // `--script -` is standard input too.
    const CResult dash = work.Run("open substation-bill.tqd9 --script -", "lst\n");
    EXPECT_EQ(dash.status, 2);
    EXPECT_EQ(dash.err, "stdin:1: unknown command \"lst\"; did you mean `list`?\n");
}

TEST(QxhostErrorTest, WhatMakesAListEmptyIsSaidAtOpenAndKeptInTheHostLog) {
    namespace fs = std::filesystem;
    const std::string config = "assist/概算转清单配置/";
    struct Case {
        const char* name;
        std::function<void(const CWorkFolder&)> damage;
        const char* bill;
        std::string lines;
    };
    // Paths the plug-in builds with `\` read with this system's separator at the terminal.
    const Case cases[] = {
        {"no assistant-data folder",
         [](const CWorkFolder& work) { fs::remove_all(work.Path("assist")); },
         "substation-bill.tqd9",
         "qxhost: the assistant-data folder assist/ does not exist\n"
         "qxhost: assist/概算转清单配置/概算转清单配置.xml文件不存在！\n"},
        {"a file read later",
         [&](const CWorkFolder& work) {
             fs::remove(work.Path("").string() + config + "通用配置.xml");
         },
         "substation-bill.tqd9",
         "qxhost: " + config +
             "通用配置.xml does not exist: the import dialog starts with its default price band\n"},
        {"a list style that is not there",
         [&](const CWorkFolder& work) {
             const std::string file = work.Path("").string() + config + "概算转清单配置.xml";
             std::string text = TempDir::Read(file);
             text.replace(text.find("概算工程量录入"), std::string("概算工程量录入").size(),
                          "别的");
             TempDir::Write(file, text);
         },
         "substation-bill.tqd9",
         "qxhost: list style \"概算工程量录入\" not found in "
         "assist/概算转清单配置/概算转清单配置.xml\n"},
        {"a list file that does not parse",
         [&](const CWorkFolder& work) {
             TempDir::Write(work.Path("").string() + config + "概算转清单配置.xml", "<broken");
         },
         "substation-bill.tqd9",
         "qxhost: list styles not loaded: assist/概算转清单配置/概算转清单配置.xml: "},
        {"an estimate that is missing",
         [](const CWorkFolder& work) { fs::remove(work.Path("substation-estimate.gsp9")); },
         "substation-bill.tqd9", "qxhost: estimate of \""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWorkFolder work;
        c.damage(work);
        const CResult result = work.Script("hostlog\n", c.bill);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_TRUE(result.err.starts_with(c.lines)) << result.err;
        // Each line said is a line of the host log.
        std::istringstream said(result.err);
        for (std::string line; std::getline(said, line);) {
            EXPECT_TRUE(Has(result.out, "\t" + line.substr(std::string("qxhost: ").size()) + "\n"))
                << line << "\n"
                << result.out;
        }
    }
}

} // namespace
