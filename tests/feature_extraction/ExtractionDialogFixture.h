// The plug-in loaded with a conversion context, a temporary assistant-data folder and reference
// project files, for driving the extraction dialogs as a user would.
#pragma once

#include "CQxBillGsQuantityInputRCPPlugin.h"
#include "refhost/model/CGsToBillConvertService.h"
#include "refhost/model/CModelSettings.h"
#include "refhost/model/CProjectBuilder.h"
#include "refhost/platform/Files.h"
#include "refhost/platform/Paths.h"
#include "refhost/vendrel/loader/CBundle.h"
#include "refhost/vendrel/swt/InteractionDriver.h"
#include "vendrel/framework/IObject.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace extraction_fixtures {

// Gives each dialog test its own temporary folder, configuration file and loaded plug-in, and
// keeps the current and linked projects in memory. SetUp registers the conversion service before
// it starts the bundle, then hands the service raw pointers to both projects, which the fixture
// goes on owning. A test that rebuilds a project must therefore call SetConvertContext again and
// fetch the located node anew. SaveReference writes the project files a test chooses in the
// dialog, while WriteConfig and ReadConfig reach the percent setting on disk.
class CConvertService : public sof::framework::IObject,
                        public refhost::model::CGsToBillConvertService {};

inline std::filesystem::path TestingLibrary() {
    const char* binary = std::getenv("QX_BINARY_DIR");
    return std::filesystem::path(binary ? binary : ".") / "bin" /
           "" QX_LIBRARY_PREFIX "QxBillGsQuantityInputTesting" QX_LIBRARY_SUFFIX;
}

// Binary mode keeps the bytes as they are, so texts read before and after a run can be compared
// exactly. A file that cannot be opened gives an empty string.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Current project: style 1, specification "2014版", a building root with division "土方工程"
// (the located node) holding two bill items without features. Linked estimate: type 1.
class ExtractionDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = refhost::platform::MakeTemporaryFolder("extraction-");
        std::filesystem::create_directories(ConfigPath().parent_path());
        std::filesystem::create_directories(m_folder / "plugins");
        refhost::model::CModelSettings::SetAssistDir(CString::FromUtf8(m_folder.string() + "/"));
        refhost::model::CModelSettings::SetPluginsDir(
            CString::FromUtf8((m_folder / "plugins").string()));
        WriteConfig(R"(<?xml version="1.0" encoding="UTF-8"?>
<通用配置>
  <Item name="其他" value="1"/>
  <Item name="综合单价价差" value="15"/>
</通用配置>
)");
        std::string error;
        bundle = refhost::CBundle::Load(TestingLibrary(), &error);
        // A failed load leaves SetUp here, yet TearDown still runs, which is why it tests
        // `convert` and `bundle` for null.
        ASSERT_TRUE(bundle) << error;
        convert = std::make_shared<CConvertService>();
        bundle->GetContext().GetRegistry().RegisterService(L"quxeno.osgi.igstobillconvertservice",
                                                           convert);
        bundle->Start();

        current = CurrentBuilder().Take();
        // Points into the tree owned by `current`, so it dangles as soon as `current` is replaced.
        located = current->GetTopNodeAt(0)->GetChildList()->GetNodeAt(0);
        refhost::model::CProjectBuilder linkedBuilder;
        linkedBuilder.Kind(3).BillSpecType(1);
        linked = linkedBuilder.Take();
        convert->SetConvertContext(current.get(), linked.get());
        rcp::swt::refhost::ClearRecords();
    }
    void TearDown() override {
        // The service must let go of the projects before the members owning them are destroyed.
        if (convert) {
            convert->SetConvertContext(nullptr, nullptr);
        }
        if (bundle) {
            bundle->Stop();
        }
        bundle.reset();
        refhost::model::CModelSettings::Reset();
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }

    static refhost::model::CProjectBuilder CurrentBuilder() {
        refhost::model::CProjectBuilder builder;
        builder.Style(1).BillSpecType(0).HeaderAttribute(L"清单规范", L"2014版");
        refhost::model::CItemLayerNode* root = builder.AddRoot(64, L"1", L"建筑工程");
        refhost::model::CItemLayerNode* division = builder.AddLayer(root, L"1.1", L"土方工程");
        builder.AddBillItem(division, L"010101003001", L"挖基坑土方", L"m3", L"100");
        builder.AddBillItem(division, L"010501003001", L"独立基础", L"m3", L"600");
        return builder;
    }

    // A reference like the current project, with features on matching items at the prices
    // given, saved under `name`.
    CString SaveReference(const char* name, int style = 1, const wchar_t* specification = L"2014版",
                          const wchar_t* projectType = L"清单计价") {
        refhost::model::CProjectBuilder builder;
        builder.Style(style).HeaderAttribute(L"清单规范", specification);
        builder.HeaderAttribute(L"工程类型", projectType);
        refhost::model::CItemLayerNode* division =
            builder.AddLayer(builder.AddRoot(64, L"1", L"建筑工程"), L"1.1", L"土方");
        // The codes share their first nine digits with the current items and differ in the last
        // three. Against 100, the prices 150 and 105 are 50 % and 5 % off; against 600, 640 is 6.7
        // % off. The farther price stands first, so a choice by order gives 远 and a choice by
        // price gives 近.
        const struct {
            const wchar_t* code;
            const wchar_t* price;
            const wchar_t* value;
        } items[] = {{L"010101003002", L"150", L"远"},
                     {L"010101003003", L"105", L"近"},
                     {L"010501003002", L"640", L"C30"}};
        for (const auto& item : items) {
            builder.AddFeature(builder.AddBillItem(division, item.code, L"项", L"m3", item.price),
                               L"特征", item.value);
        }
        const CString path = File(name);
        EXPECT_TRUE(builder.Take()->SaveProject(path));
        return path;
    }

    CString File(const char* name) const { return CString::FromUtf8((m_folder / name).string()); }
    std::filesystem::path ConfigPath() const {
        return m_folder / refhost::platform::PathFromUtf8("概算转清单配置") /
               refhost::platform::PathFromUtf8("通用配置.xml");
    }
    void WriteConfig(const std::string& text) const { std::ofstream(ConfigPath()) << text; }
    std::string ReadConfig() const { return ReadFile(ConfigPath()); }

    std::filesystem::path m_folder;
    std::unique_ptr<refhost::CBundle> bundle;
    std::shared_ptr<CConvertService> convert;
    std::unique_ptr<refhost::model::CBillProject> current;
    std::unique_ptr<refhost::model::CBillProject> linked;
    ZjQdProjectLib::IItemLayerNode* located = nullptr;
};

} // namespace extraction_fixtures
