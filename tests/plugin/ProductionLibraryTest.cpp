// The production library in a process that links no plug-in: its exports and its load.
#include "PluginTestSupport.h"
#include "refhost/vendrel/loader/CBundle.h"
#include "vendrel/framework/IObject.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <set>

namespace {

std::string RunCommand(const std::string& command, int* status = nullptr) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return output;
    }
    char buffer[4096];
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
    const std::string output = RunCommand(
        "nm -D --defined-only " + plugintest::ProductionLibrary() + " | awk '{print $3}'", &status);
    ASSERT_EQ(status, 0);
    std::set<std::string> symbols;
    std::size_t start = 0;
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
    std::vector<plugintest::CLine> expected = plugintest::LoadSequence();
    for (const auto& line :
         plugintest::CreateSequence(L"rcp::core::app::QxBillGsQuantityInput", true)) {
        expected.push_back(line);
    }
    EXPECT_EQ(plugintest::CreationLog(), expected);
    bundle->Start();
    bundle->Stop();
}

// A library unloaded and loaded again registers afresh: the map went with the first load.
TEST(ProductionLibraryTest, ReloadingCreatesTheFactoryMapAgain) {
    std::string error;
    auto bundle = refhost::CBundle::Load(plugintest::ProductionLibrary(), &error);
    ASSERT_TRUE(bundle) << error;
    bundle.reset();
    refhost::ClearLogRecords();
    bundle = refhost::CBundle::Load(plugintest::ProductionLibrary(), &error);
    ASSERT_TRUE(bundle) << error;
    const auto log = plugintest::CreationLog();
    const auto load = plugintest::LoadSequence();
    ASSERT_GE(log.size(), load.size());
    EXPECT_EQ(std::vector<plugintest::CLine>(log.begin(), log.begin() + load.size()), load);
}

} // namespace
