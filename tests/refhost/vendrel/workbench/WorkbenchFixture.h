// A workbench with the test plug-in loaded, and sample bill projects saved to a temporary folder.
#pragma once

#include "refhost/model/CBillProject.h"
#include "refhost/model/CProjectBuilder.h"
#include "refhost/vendrel/framework/LogRecords.h"
#include "refhost/vendrel/loader/CBundle.h"
#include "refhost/vendrel/swt/InteractionDriver.h"
#include "refhost/vendrel/workbench/CBillEditor.h"
#include "refhost/vendrel/workbench/CWorkbench.h"
#include "testplugin/TestPluginLog.h"
#include "tests/refhost/orvane/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace workbenchtest {

using refhost::model::CProjectBuilder;
using refhost::model::Values;

inline constexpr const wchar_t* kBillItemCode = L"010101001001";
inline constexpr const wchar_t* kDivisionCode = L"0101";

// A bill project of the 2011 edition with one discipline root of `kind`, one division under it
// and one bill item in that division.
inline CProjectBuilder SampleBuilder(int kind, const CString& identifier, const Values& header) {
    CProjectBuilder builder;
    builder.Identifier(identifier);
    builder.HeaderAttribute(L"版本", L"2011版");
    for (const auto& [name, value] : header) {
        builder.HeaderAttribute(name, value);
    }
    auto* root = builder.AddRoot(kind, L"01", L"专业工程");
    auto* division = builder.AddLayer(root, kDivisionCode, L"分部工程");
    builder.AddBillItem(division, kBillItemCode, L"挖土方", L"m3", L"12.5", L"3");
    return builder;
}

class WorkbenchFixture : public ::testing::Test {
protected:
    void SetUp() override {
        refhost::ClearLogRecords();
        rcp::swt::refhost::ClearRecords();
        m_workbench = std::make_unique<refhost::workbench::CWorkbench>();
        std::string error;
        ASSERT_TRUE(m_workbench->LoadBundle(std::string(QX_TEST_BIN_DIR) +
                                                "/" QX_LIBRARY_PREFIX
                                                "qx_workbench_test_plugin" QX_LIBRARY_SUFFIX,
                                            &error))
            << error;
    }
    void TearDown() override { m_workbench.reset(); }

    // Saves the builder's project under `name` in the temporary folder and returns its path.
    CString Save(CProjectBuilder& builder, const char* name) {
        const CString path = m_dir.File(name);
        EXPECT_TRUE(builder.Project().SaveProject(path));
        return path;
    }
    refhost::workbench::CBillEditor* Open(int kind, const CString& identifier,
                                          const Values& header = {}) {
        CProjectBuilder builder = SampleBuilder(kind, identifier, header);
        const std::string file = identifier.ToUtf8() + ".tqd9";
        return m_workbench->OpenBillProject(Save(builder, file.c_str()));
    }

    // The test plug-in's log lines since the last call.
    std::vector<CString> TakeLog() {
        std::vector<CString> lines;
        for (const auto& record : refhost::GetLogRecords(testplugin::kLoggerName)) {
            lines.push_back(record.message);
        }
        refhost::ClearLogRecords();
        return lines;
    }
    static bool Contains(const std::vector<CString>& lines, const CString& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    static std::ptrdiff_t IndexOf(const std::vector<CString>& lines, const CString& line) {
        const auto it = std::find(lines.begin(), lines.end(), line);
        return it == lines.end() ? -1 : it - lines.begin();
    }

    TempDir m_dir;
    std::unique_ptr<refhost::workbench::CWorkbench> m_workbench;
};

} // namespace workbenchtest
