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
        {"no file dialog to answer", "file x", 1, "session.qxs:1: no open-file dialog is open\n"},
        {"a tree scroll to nowhere", "scroll tree", 2,
         "session.qxs:1: usage: scroll tree N|+N|-N|end\n"},
        {"a drag onto nothing named", "locate 1.1.1\ntab 8\ndrag 3 --onto", 2,
         "session.qxs:3: usage: drag N...|--selected [--onto bill|self]\n"},
        {"no filter to toggle", "toggle", 1,
         "session.qxs:1: the shown panel has no filter button to click\n"},
        {"a panel picture's usage", "show --bogus", 2, "session.qxs:1: usage: show [--svg FILE]\n"},
        {"help of an unknown command", "help lst", 2,
         "session.qxs:1: no command \"lst\"; did you mean `list`?\n"},
        {"features of two codes", "features a b", 2,
         "session.qxs:1: usage: features [CODE] [--json]\n"},
        {"list with no editor", "close\nlist", 1, "session.qxs:2: no bill project is open\n"},
        {"scroll past any count", "locate 1.1.1\ntab 8\nscroll +99999999999", 1,
         "session.qxs:3: cannot scroll by +99999999999\n"},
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
        {"unknown quit option", "quit --now", 2,
         "session.qxs:1: unknown option --now (only --discard)\n"},
        {"save as nothing", "save as", 2, "session.qxs:1: usage: save [as FILE]\n"},
        {"bill of two items", "bill 1.1.1 1.1.2", 2,
         "session.qxs:1: usage: bill [NUMBER|CODE] [--json]\n"},
        {"bill with none located", "bill", 1,
         "session.qxs:1: no bill item is located (see `locate`, or name one: `bill 1.1.1`)\n"},
        {"empty expectation", "expect", 2, "session.qxs:1: usage: expect [--not] TEXT...\n"},
        {"no such editor", "activate 9", 1, "session.qxs:1: no editor 9 (1 open)\n"},
        {"editor by name", "activate substation", 1,
         "session.qxs:1: no editor substation (1 open)\n"},
        // A dialog line that fails names its own line; a dialog left open is 3.
        {"bad dialog line", "unconverted\ntab 1\nclick 关闭", 1,
         "session.qxs:3: the dialog \"录入未转换组件\" has no control 关闭\n"},
        {"typing into a button", "locate 1.1\nrun 项目特征值套取\ntype 取消 x", 1,
         "session.qxs:3: 取消 is not a text field\n"},
        {"checking a button", "locate 1.1\nrun 项目特征值套取\ncheck 取消", 1,
         "session.qxs:3: 取消 is not a check box\n"},
        {"a dialog without a list", "locate 1.1\nrun 项目特征值套取\nselect 1", 1,
         "session.qxs:3: the dialog \"项目特征值套取-导入参照工程\" shows no list\n"},
        {"a dialog without tabs", "locate 1.1\nrun 项目特征值套取\ntab 1", 1,
         "session.qxs:3: the dialog has no tabs\n"},
        {"no such dialog tab", "unconverted\ntab 9", 1, "session.qxs:2: the dialog has no tab 9\n"},
        {"a row without a tick box", "unconverted\ntick 1", 1,
         "session.qxs:2: row 1 has no tick box\n"},
        {"a button the dialog's notice disables",
         "locate 1.1\nrun 项目特征值套取\nclick 浏览\nfile reference/other-style.tqd9\nclick 确定",
         1,
         "session.qxs:5: cannot click: 确定 is disabled: the dialog says "
         "\"*工程类型不匹配，请导入[变电工程]。\"\n"},
        {"clicking a label", "unconverted\nclick 组件参数", 1,
         "session.qxs:2: cannot click: 组件参数 is no button\n"},
        {"a dialog picture's usage", "unconverted\nshow --bogus", 2,
         "session.qxs:2: usage: show [--controls] [--svg FILE]\n"},
        {"dialog left open", "unconverted\ntab 2", 3,
         "session.qxs:2: the dialog \"录入未转换组件\" was left open\n"},
        {"box left unanswered", "locate 1.1.1\ntab 8\ndrag id:F001", 3,
         "session.qxs:3: the message box \"录入概算工程量\" was left open\n"},
        {"box given another command", "locate 1.1.1\ntab 8\ndrag id:F001\nlist", 2, nullptr},
        {"box given a blank line and a comment first",
         "locate 1.1.1\ntab 8\ndrag id:F001\n\n# the box asks\nanswer OK\nquit --discard", 0, ""},
        {"box given a broken line", "locate 1.1.1\ntab 8\ndrag id:F001\nanswer \"OK\nanswer OK", 2,
         "session.qxs:4: a quote is not closed\n"},
        {"box given a failing reading command", "locate 1.1.1\ntab 8\ndrag id:F001\nbill 9.9", 1,
         "session.qxs:4: no division or bill item 9.9 (see `tree`)\n"},
        {"answer in a dialog", "unconverted\nanswer OK", 1,
         "session.qxs:2: no message box is open\n"},
        {"file in a dialog", "unconverted\nfile x", 1,
         "session.qxs:2: no open-file dialog is open\n"},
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
    // A missing code would make the `find` below return npos, and `replace` would then throw
    // instead of failing with a clear message.
    ASSERT_NE(bill.find(other), std::string::npos);
    // Gives item 1.1.2 the code that item 1.1.1 already has, so that one code leads to two items.
    bill.replace(bill.find(other), other.size(), "code=\"010101003001\"");
    TempDir::Write(work.Path("twice.tqd9"), bill);
    const CResult result = work.Script("locate 010101003001\n", "twice.tqd9");
    EXPECT_EQ(result.status, 1);
    // Both candidates must stand in the one error line, separated by a semicolon, each with its
    // tree number so that the user can locate it by that instead.
    EXPECT_EQ(result.err, "session.qxs:1: the code 010101003001 is ambiguous: 1.1.1 010101003001  "
                          "挖基坑土方  [m3]; 1.1.2 010101003001  独立基础  [m3]\n");
}

TEST(QxhostErrorTest, ProjectsAndPlugInsThatDoNotOpenGiveOneLineAndChangeNothing) {
    CWorkFolder work;
    TempDir::Write(work.Path("damaged.tqd9"), "<QxProject version=\"1\"><Header");
    const std::string atLimit = std::string(250, 'b') + ".tqd9";
    std::filesystem::copy_file(work.Path("substation-bill.tqd9"), work.Path(atLimit.c_str()));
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
        {"served project that is missing", "serve nothere.tqd9", 1,
         "qxhost: cannot open nothere.tqd9: the file does not exist\n"},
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
        // The name leaves no room for the lock file's suffix.
        {"project whose lock file cannot be named", "open " + atLimit, 1,
         "qxhost: cannot open " + atLimit + ": cannot lock project file \"", true},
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
    // A link to nowhere stands at its name: no folder can be made there (a symbolic link, which
    // Windows lets only privileged users make).
    if (WindowsProgram()) {
        return;
    }
    CWorkFolder linkAsLog;
    std::filesystem::create_symlink("nowhere/log", linkAsLog.Path("log"));
    const CResult link = linkAsLog.Run("open substation-bill.tqd9");
    EXPECT_EQ(link.status, 1);
    EXPECT_EQ(link.err, "qxhost: cannot make the log folder log: File exists\n");
    EXPECT_FALSE(std::filesystem::exists(linkAsLog.Path("nowhere")));
}

// The commands come through standard input with no `--script`, so messages name `stdin` where the
// scripts above name their file.
TEST(QxhostErrorTest, PipedInputIsAScriptWithoutBanner) {
    struct Case {
        const char* name;
        std::string input;
        int status;
        std::string out;
        // A prefix of standard error. An empty one matches any text, so for such a case the exit
        // status carries the check.
        std::string err;
    };
    // The line without end has 70000 bytes, 4464 over the limit of 65536, and no newline, so it
    // has to be refused by length rather than by waiting for its end.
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
                 // The line is 8 bytes of "locate 1" plus 30000 times ".1", 60008 in all. That
                 // stays below the 65536-byte limit, so it reaches the tree lookup instead of
                 // being refused for its length. Raising the count much further would test the
                 // wrong error.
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
        // The message is cut because the huge tree number would otherwise fill the report of a
        // failure.
        EXPECT_TRUE(result.err.starts_with(c.err)) << result.err.substr(0, 200);
        EXPECT_TRUE(Has(result.out, c.out)) << result.out;
        // The shell's banner belongs to a session at a terminal and must not appear in piped
        // output.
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
    // The bill without its list of linked files.
    const auto unlink = [](const CWorkFolder& work) {
        std::string bill = TempDir::Read(work.Path("substation-bill.tqd9"));
        const std::size_t from = bill.find("<LinkedFiles>");
        const std::size_t to = bill.find("</LinkedFiles>");
        ASSERT_TRUE(from != std::string::npos && to != std::string::npos);
        bill.erase(from, to + std::string("</LinkedFiles>").size() - from);
        TempDir::Write(work.Path("substation-bill.tqd9"), bill);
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
        {"a bill that links no estimate", unlink, "substation-bill.tqd9", "qxhost: estimate of \""},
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
    // Without a linked estimate there is none to show.
    CWorkFolder work;
    unlink(work);
    const CResult estimate = work.Script("estimate\n");
    EXPECT_EQ(estimate.status, 1);
    EXPECT_TRUE(Has(estimate.err, "no linked file is marked 概算工程\n")) << estimate.err;
    EXPECT_TRUE(estimate.err.ends_with("session.qxs:1: the project has no linked estimate\n"))
        << estimate.err;
    // Its quantity list is empty: nothing to scroll, no row to select.
    const CResult empty = work.Script("locate 1.1.1\ntab 8\nscroll end\nselect all\n");
    EXPECT_EQ(empty.status, 1);
    EXPECT_TRUE(Has(empty.out, "\nno rows in view\n")) << empty.out;
    EXPECT_TRUE(empty.err.ends_with("session.qxs:4: the list has no rows to select\n"))
        << empty.err;
}

} // namespace
