// The production library in a process that links no plug-in: its exports and its load.
#include "PluginTestSupport.h"
#include "refhost/vendrel/loader/CBundle.h"
#include "vendrel/framework/IObject.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// Runs the command through the shell and returns what it wrote to standard output; error output is
// included only if the command redirects it. The status is what pclose reports, a wait status and
// not a plain exit code, so callers compare it with zero. When popen fails, status is left alone,
// which is why callers start it at -1.
std::string RunCommand(const std::string& command, int* status = nullptr) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return output;
    }
    char buffer[4096];
    // Zero bytes end the loop, and n is passed to append because the buffer is not
    // null-terminated.
    while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) {
        output.append(buffer, n);
    }
    const int code = pclose(pipe);
    if (status) {
        *status = code;
    }
    return output;
}

TEST(ProductionLibraryTest, ExportsExactlyTheEntryAndTheResourceLookup) {
    int status = -1;
    // A pipeline's status is that of its last command, awk, so a failing nm can still give 0. It
    // would then leave the symbol set empty, and the comparison below would catch it.
    const std::string output = RunCommand(
        "nm -D --defined-only " + plugintest::ProductionLibrary() + " | awk '{print $3}'", &status);
    ASSERT_EQ(status, 0);
    std::set<std::string> symbols;
    std::size_t start = 0;
    // Splits at line ends: for "createObject\n" the end is 12 and the next start 13. The set makes
    // the order in which nm prints the names irrelevant.
    for (std::size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
        if (end > start) {
            symbols.insert(output.substr(start, end - start));
        }
    }
    EXPECT_EQ(symbols, (std::set<std::string>{"createObject", "vendrelFindResource"}));
}

// The log is read from before the library is loaded: registrations in table order, then the
// loader's creation of the activator.
TEST(ProductionLibraryTest, LoadingLogsTheRegistrationsThenTheActivatorsCreation) {
    refhost::ClearLogRecords();
    ASSERT_TRUE(plugintest::CreationLog().empty());
    std::string error;
    auto bundle = refhost::CBundle::Load(plugintest::ProductionLibrary(), &error);
    ASSERT_TRUE(bundle) << error;
    // The full expectation is 47 lines: 37 for the registrations and ten for creating the
    // activator from a found key.
    std::vector<plugintest::CLine> expected = plugintest::LoadSequence();
    for (const auto& line :
         plugintest::CreateSequence(L"rcp::core::app::QxBillGsQuantityInput", true)) {
        expected.push_back(line);
    }
    EXPECT_EQ(plugintest::CreationLog(), expected);
    // Started and stopped after the comparison, so whatever these calls log cannot disturb it.
    bundle->Start();
    bundle->Stop();
}

// A library unloaded and loaded again registers afresh: the map went with the first load.
TEST(ProductionLibraryTest, ReloadingCreatesTheFactoryMapAgain) {
    std::string error;
    auto bundle = refhost::CBundle::Load(plugintest::ProductionLibrary(), &error);
    ASSERT_TRUE(bundle) << error;
    // The bundle is released before the log is cleared, so the lines read later come from the
    // second load.
    bundle.reset();
    refhost::ClearLogRecords();
    bundle = refhost::CBundle::Load(plugintest::ProductionLibrary(), &error);
    ASSERT_TRUE(bundle) << error;
    const auto log = plugintest::CreationLog();
    const auto load = plugintest::LoadSequence();
    // Stops the test when the log is too short; otherwise begin() + load.size() below would run
    // past its end. Just the first 37 lines are compared, because the activator's creation follows
    // them.
    ASSERT_GE(log.size(), load.size());
    EXPECT_EQ(std::vector<plugintest::CLine>(log.begin(), log.begin() + load.size()), load);
}

std::string Qxhost() {
    return plugintest::BinDir() + "/qxhost";
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    // The search resumes one character after the last match, so overlapping matches count too:
    // "aa" occurs twice in "aaa".
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

// As a person runs it: the plug-in beside the program, the whole manifest, nine objects.
TEST(PluginInfoTest, PrintsTheWholeManifestAndCreatesNineObjects) {
    int status = -1;
    const std::string output = RunCommand(Qxhost() + " plugin-info", &status);
    EXPECT_EQ(status, 0) << output;
    // Texts that end in a newline also fix where the printed line ends; the one for the CJxGs
    // panel stops earlier and leaves the rest of its line open.
    for (const char* line : {
             "  Name:           quxeno.rcp.plugin.QxBillGsQuantityInput\n",
             "  Symbolic name:  quxeno.rcp.plugin.QxBillGsQuantityInput\n",
             "  Version:        1.0.0.1\n",
             "  Activator:      rcp::core::app::QxBillGsQuantityInput\n",
             "Action sets (3)\n",
             "\"项目特征值套取(&Q)\"  menu dlxlquantitymenu/quantityfirstgroup\n",
             "Tab panels (9)\n",
             "  架线预算工程量  class ResourceInputPanels.CJxGsQuantityInputPanel  id "
             "qx.ResourceInput.CJxYsQuantityInputPanel",
             "Client editors (42)\n",
             "  通信概算工程量录入_2014版_采购材料_采购设备  (title \"资源录入\", button \"插入\", "
             "drag yes)\n",
             "Objects (9)\n",
         }) {
        EXPECT_NE(output.find(line), std::string::npos) << line;
    }
    // The two leading spaces keep this from matching "NOT created", which has a single space
    // before the word.
    EXPECT_EQ(Count(output, "  created      "), 9u);
    EXPECT_EQ(Count(output, "NOT created"), 0u);
    EXPECT_EQ(Count(output, "    qx.ResourceInput.BillPanel  search yes  single no\n"), 42u);
}

TEST(PluginInfoTest, RefusedLibraryFailsWithTheLoadersReason) {
    struct Case {
        std::string library;
        std::string reason;
    };
    const Case cases[] = {
        {plugintest::BinDir() + "/" QX_LIBRARY_PREFIX
                                "qx_test_bundle_broken_manifest" QX_LIBRARY_SUFFIX,
         ": the manifest does not parse: "},
        {plugintest::BinDir() + "/" QX_LIBRARY_PREFIX "qx_test_bundle_no_entry" QX_LIBRARY_SUFFIX,
         ": it exports no createObject"},
        {plugintest::BinDir() + "/" QX_LIBRARY_PREFIX "qx_no_such_plugin" QX_LIBRARY_SUFFIX, ": "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        int status = -1;
        const std::string output =
            RunCommand(Qxhost() + " plugin-info " + c.library + " 2>&1", &status);
        EXPECT_NE(status, 0);
        EXPECT_EQ(output.rfind("qxhost: cannot load bundle " + c.library + c.reason, 0), 0u)
            << output;
    }
}

TEST(PluginInfoTest, HelpExplainsEveryCommand) {
    int status = -1;
    const std::string output = RunCommand(Qxhost() + " --help", &status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(output.find("plugin-info"), std::string::npos);
    EXPECT_NE(output.find("--assist-dir"), std::string::npos);
    for (const char* option : {"--version", "--plugins-dir", "--log-dir", "--json"}) {
        EXPECT_NE(output.find(std::string("  ") + option + " "), std::string::npos) << option;
    }
    RunCommand(Qxhost() + " 2>/dev/null", &status);
    EXPECT_NE(status, 0) << "a command is required";

    // Each command is listed with what it does, and its own help begins with the same words,
    // then shows how to call it and every argument it takes.
    const struct {
        const char* command;
        std::vector<std::string> arguments;
    } commands[] = {
        {"plugin-info", {"[LIBRARY]", "LIBRARY FILE"}},
        {"open", {"BILL", "--script", "--plugin"}},
        {"demo", {"--keep", "--pictures"}},
        {"report", {"BILL", "--html", "--csv", "--json", "--strict"}},
        {"serve", {"BILL", "--port", "--gone-after"}},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        const std::string listed = std::string("\n  ") + c.command + " ";
        const std::size_t at = output.find(listed);
        ASSERT_NE(at, std::string::npos) << output;
        const std::size_t from = output.find_first_not_of(' ', at + listed.size());
        const std::string what = output.substr(from, output.find('\n', from) - from);
        EXPECT_GT(what.size(), 20u) << what;
        const std::string own = RunCommand(Qxhost() + " " + c.command + " --help", &status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(own.rfind(what, 0), 0u) << own;
        EXPECT_NE(own.find(std::string("Usage: qxhost ") + c.command + " "), std::string::npos)
            << own;
        for (const std::string& argument : c.arguments) {
            EXPECT_NE(own.find(argument), std::string::npos) << argument;
        }
    }
}

} // namespace
