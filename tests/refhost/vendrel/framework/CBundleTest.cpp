// The bundle loader: loading, the manifest, start and stop, refusals, and the resource lookup.
#include "refhost/vendrel/loader/CBundle.h"

#include "refhost/platform/Libraries.h"
#include "refhost/vendrel/framework/LogRecords.h"
#include "vendrel/framework/IObject.h"

#include <gtest/gtest.h>

namespace {

using refhost::CBundle;

std::string Library(const char* name) {
    return std::string(QX_TEST_BIN_DIR) + "/" QX_LIBRARY_PREFIX + std::string(name) +
           QX_LIBRARY_SUFFIX;
}

std::vector<std::wstring> BundleLog() {
    std::vector<std::wstring> lines;
    for (const auto& record : refhost::GetLogRecords(L"TestBundle")) {
        lines.push_back(record.message.str());
    }
    return lines;
}

class CTestService : public sof::framework::IObject {};

TEST(CBundleTest, ReadsTheManifestOfTheLibrary) {
    std::string error;
    const auto bundle = CBundle::Load(Library("qx_test_bundle"), &error);
    ASSERT_TRUE(bundle) << error;
    const refhost::CBundleManifest& manifest = bundle->GetManifest();
    EXPECT_EQ(manifest.bundleName, L"test.bundle");
    EXPECT_EQ(manifest.symbolicName, L"test.bundle.symbolic");
    EXPECT_EQ(manifest.version, L"2.3.4.5");
    EXPECT_EQ(manifest.activator, L"test.Activator");
    EXPECT_EQ(manifest.requireBundle, L"vendrel.ui");
    ASSERT_EQ(manifest.actionSets.size(), 1u);
    EXPECT_FALSE(manifest.actionSets[0].visible);
    ASSERT_EQ(manifest.actionSets[0].actions.size(), 1u);
    EXPECT_EQ(manifest.actionSets[0].actions[0].label, L"动作(&A)");
    EXPECT_EQ(manifest.actionSets[0].actions[0].menubarPath, L"m/g");
    ASSERT_EQ(manifest.tabPanels.size(), 1u);
    EXPECT_EQ(manifest.tabPanels[0].icon, L"a\\b.gif");
    // The lookups return a pointer, null when nothing matches, so the editor is checked before its
    // fields are read.
    const auto* editor = manifest.FindClientEditor(L"编辑器_");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->dlgTitle, L"资源录入");
    EXPECT_TRUE(editor->canDragInput);
    ASSERT_EQ(editor->panels.size(), 2u);
    EXPECT_TRUE(editor->panels[0].showSearch);
    EXPECT_TRUE(editor->panels[1].singleSel);
    EXPECT_EQ(manifest.FindTabPanel(L"test.panel")->name, L"面板");
}

TEST(CBundleTest, StartsWithItsOwnContextStopsAndDestroysTheActivatorOnUnload) {
    // Lines left by an earlier test in the same process would otherwise stand in front of the
    // expected ones.
    refhost::ClearLogRecords();
    std::string error;
    auto bundle = CBundle::Load(Library("qx_test_bundle"), &error);
    ASSERT_TRUE(bundle) << error;
    // The service has to be there before Start, because the activator looks it up in startup and
    // logs whether it was found.
    bundle->GetContext().GetRegistry().RegisterService(L"TestService",
                                                       std::make_shared<CTestService>());
    bundle->Start();
    EXPECT_TRUE(bundle->IsStarted());
    // One start causes one lookup, made by the activator through the bundle's own context.
    EXPECT_EQ(bundle->GetContext().GetRegistry().GetLookupCount(L"TestService"), 1);
    bundle->Stop();
    EXPECT_FALSE(bundle->IsStarted());
    bundle->Start();
    bundle.reset(); // stops a running bundle first
    // Two start and stop rounds share one activator, so "destroyed" comes once, at the end. That
    // line is written by code inside the library, so the activator has to be deleted before the
    // library is closed.
    const std::vector<std::wstring> expected = {L"startup, TestService found", L"shutdown",
                                                L"startup, TestService found", L"shutdown",
                                                L"destroyed"};
    EXPECT_EQ(BundleLog(), expected);
}

TEST(CBundleTest, CreatesObjectsThroughTheLibrarysEntry) {
    std::string error;
    const auto bundle = CBundle::Load(Library("qx_test_bundle"), &error);
    ASSERT_TRUE(bundle) << error;
    const auto first = bundle->CreateObject(L"test.Plain");
    const auto second = bundle->CreateObject(L"test.Plain");
    EXPECT_NE(first, nullptr);
    // Both objects are alive at this point, so different pointers prove that each call made a new
    // one.
    EXPECT_NE(first, second);
    // Class names compare exactly; a different first letter finds no factory.
    EXPECT_EQ(bundle->CreateObject(L"Test.Plain"), nullptr);
}

// A library the host cannot use is refused with its name and the reason, and is closed again.
TEST(CBundleTest, RefusesLibrariesItCannotUseAndLeavesNothingLoaded) {
    struct Case {
        const char* library;
        const char* reason;
    };
    const Case cases[] = {
        {"qx_test_bundle_no_entry", "it exports no createObject"},
        {"qx_test_bundle_no_manifest", "it carries no manifest (resource VENDREL 102)"},
        {"qx_test_bundle_broken_manifest", "the manifest does not parse: "},
        {"qx_test_bundle_not_activator", "the object for 'test.Plain' is not a bundle activator"},
        {"qx_test_bundle_wrong_root", "the manifest's root is 'vendrel', not 'vendrol'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        const std::string path = Library(c.library);
        std::string error;
        EXPECT_EQ(CBundle::Load(path, &error), nullptr);
        EXPECT_EQ(error.rfind("cannot load bundle " + path + ": " + c.reason, 0), 0u) << error;
        EXPECT_EQ(refhost::platform::LoadedLibrary(path), nullptr) << "still loaded";
    }
}

TEST(CBundleTest, RefusesAMissingFileNamingIt) {
    const std::string path = Library("qx_no_such_bundle");
    std::string error;
    EXPECT_EQ(CBundle::Load(path, &error), nullptr);
    EXPECT_EQ(error.rfind("cannot load bundle " + path + ": ", 0), 0u) << error;
    // The reason after the prefix is the system loader's own text, so only a part of it is
    // compared.
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

TEST(CBundleTest, LookupTakesExactLanguageThenNeutralThenAny) {
    std::string error;
    const auto bundle = CBundle::Load(Library("qx_test_bundle"), &error);
    ASSERT_TRUE(bundle) << error;
    const auto& resources = bundle->GetResources();
    struct Case {
        unsigned id;
        unsigned language;
        const wchar_t* caption; // null: not found
    };
    // Dialog 300 has a Chinese and a neutral version, so 1033 falls back to the neutral one.
    // Dialog 301 answers a request for 2052 with its English version, and 302 does not exist.
    const Case cases[] = {
        {300, 2052, L"chinese"}, {300, 1033, L"neutral"}, {300, 0, L"neutral"},
        {301, 2052, L"english"}, {302, 2052, nullptr},
    };
    for (const Case& c : cases) {
        // Puts both numbers into one trace value: id 300 with language 2052 reads 3002052.
        SCOPED_TRACE(c.id * 10000 + c.language);
        const auto bytes = resources.Find(refhost::resources::kTypeDialog, c.id, c.language);
        // ASSERT stops the test here when a resource is missing, before the empty result could be
        // dereferenced below.
        ASSERT_EQ(bytes.has_value(), c.caption != nullptr);
        if (c.caption) {
            EXPECT_EQ(refhost::resources::ParseDialogTemplate(*bytes)->caption, c.caption);
        }
    }
    EXPECT_FALSE(resources.Find(L"vendrel", 102, 2052)) << "string types compare exactly";
    EXPECT_TRUE(resources.Find(L"VENDREL", 102, 1033)) << "any language serves";
}

TEST(CBundleTest, TableIsFoundByAnAddressInsideTheLibrary) {
    std::string error;
    const auto bundle = CBundle::Load(Library("qx_test_bundle"), &error);
    ASSERT_TRUE(bundle) << error;
    void* handle = refhost::platform::LoadedLibrary(bundle->GetLibraryPath());
    ASSERT_NE(handle, nullptr);
    const void* inside = refhost::platform::FindSymbol(handle, "createObject");
    refhost::platform::CloseLibrary(handle);
    const auto module = refhost::resources::CResourceModule::FromAddress(inside);
    ASSERT_TRUE(module.IsValid());
    const auto dialog = module.FindDialog(200, &error);
    ASSERT_TRUE(dialog) << error;
    EXPECT_EQ(dialog->caption, L"对话框");
    ASSERT_NE(dialog->FindControl(1013), nullptr);
    EXPECT_EQ(dialog->FindControl(1013)->text, L"当前定位项目划分为：");
    EXPECT_FALSE(module.FindDialog(201, &error));
    EXPECT_EQ(error, "no dialog template 201 in " + bundle->GetLibraryPath());
}

} // namespace
