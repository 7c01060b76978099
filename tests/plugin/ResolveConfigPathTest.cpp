// Configuration paths through the installed sibling plug-ins.
#include "ResolveConfigPath.h"

#include "refhost/model/CModelSettings.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using refhost::model::CModelSettings;

// Exercises ResolveConfigPath on a scratch tree that holds an assistant data folder and a plug-ins
// folder. SetUp points the static CModelSettings at both, the tests create empty plug-in folders
// to stand for installed plug-ins, and the result is compared with the same relative path under
// the expected folder. TearDown resets the settings before it deletes the tree they name.
class ResolveConfigPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of one another's tree.
        root =
            std::filesystem::temp_directory_path() / ("qx_resolve_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "assist");
        std::filesystem::create_directories(root / "plugins");
        CModelSettings::SetAssistDir(CString::FromUtf8((root / "assist").string() + "/"));
        CModelSettings::SetPluginsDir(CString::FromUtf8((root / "plugins").string() + "/"));
    }
    void TearDown() override {
        CModelSettings::Reset();
        std::filesystem::remove_all(root);
    }
    CString Plugin(const char* name) const {
        return CString::FromUtf8((root / "plugins" / name).string() + "/");
    }
    std::filesystem::path root;
};

TEST_F(ResolveConfigPathTest, PicksOstrelquantThenKelvanquantThenOurOwnThenTheDefault) {
    const CString relative = L"概算转清单配置\\概算转清单配置.xml";
    const CString defaultPath = CString::FromUtf8((root / "assist").string() + "/") + relative;
    struct Case {
        std::vector<const char*> installed;
        const char* winner; // null: the default path
    };
    const Case cases[] = {
        {{}, nullptr},
        {{"Calvorin"}, "Calvorin"},
        {{"Kelvanquant"}, "Kelvanquant"},
        {{"Ostrelquant"}, "Ostrelquant"},
        {{"Calvorin", "Kelvanquant"}, "Kelvanquant"},
        {{"Kelvanquant", "Ostrelquant"}, "Ostrelquant"},
        {{"Calvorin", "Kelvanquant", "Ostrelquant"}, "Ostrelquant"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.winner ? c.winner : "none");
        // Starting from an empty folder matters: the Ostrelquant left by the fourth case would
        // otherwise win the fifth, where Kelvanquant is expected.
        std::filesystem::remove_all(root / "plugins");
        std::filesystem::create_directories(root / "plugins");
        for (const char* name : c.installed) {
            std::filesystem::create_directories(root / "plugins" / name);
        }
        EXPECT_EQ(ResolveConfigPath(defaultPath),
                  c.winner ? Plugin(c.winner) + relative : defaultPath);
    }
}

TEST_F(ResolveConfigPathTest, PathOutsideTheAssistantDataStaysAsItIs) {
    // The plug-in that wins over the others is present, so the unchanged result comes from the
    // path and not from a lack of candidates.
    std::filesystem::create_directories(root / "plugins" / "Ostrelquant");
    EXPECT_EQ(ResolveConfigPath(L"/elsewhere/概算转清单配置\\通用配置.xml"),
              L"/elsewhere/概算转清单配置\\通用配置.xml");
}

} // namespace
