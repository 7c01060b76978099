// The manifest as the host reads it from the built library.
#include "PluginTestSupport.h"
#include "refhost/vendrel/loader/CBundle.h"
#include "tests/refhost/orvane/XmlCheck.h"
#include "vendrel/framework/IObject.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <unistd.h>

namespace {

using refhost::CBundleManifest;

// Loads the built library anew for each test, since gtest makes a fresh fixture every time, and
// gives the tests the parsed manifest and the panel ids of a named editor.
class ManifestTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        bundle = refhost::CBundle::Load(plugintest::TestingLibrary(), &error);
        // A fatal failure in SetUp keeps the test body from running, so Manifest() is not reached
        // with a null bundle.
        ASSERT_TRUE(bundle) << error;
    }
    // The reference points into the bundle the fixture owns, so it must not be kept beyond the
    // test.
    const CBundleManifest& Manifest() const { return bundle->GetManifest(); }
    // Copies the ids in manifest order. An unknown editor gives an empty list, the same as an
    // editor without panels, so a comparison of two results also needs a check that they are not
    // empty.
    std::vector<std::wstring> PanelIds(const CString& editor) const {
        std::vector<std::wstring> ids;
        if (const auto* found = Manifest().FindClientEditor(editor)) {
            for (const auto& panel : found->panels) {
                ids.push_back(panel.id.str());
            }
        }
        return ids;
    }
    std::unique_ptr<refhost::CBundle> bundle;
};

TEST_F(ManifestTest, BundleHeaderAndActionSets) {
    EXPECT_EQ(Manifest().bundleName, L"quxeno.rcp.plugin.QxBillGsQuantityInput");
    EXPECT_EQ(Manifest().symbolicName, L"quxeno.rcp.plugin.QxBillGsQuantityInput");
    EXPECT_EQ(Manifest().version, L"1.0.0.1");
    EXPECT_EQ(Manifest().activator, L"rcp::core::app::QxBillGsQuantityInput");
    EXPECT_EQ(Manifest().requireBundle, L"vendrel.ui,vendrel.core.runtime");
    // Expected id and menu path of each set, in manifest order. The rest is the same for all of
    // them and is checked with fixed values in the loop.
    const std::pair<const wchar_t*, const wchar_t*> sets[] = {
        {L"vendrel.rcp.billmenu.qd.ExtractCharacterActionSet", L"quantitymenu/quantityfirstgroup"},
        {L"vendrel.rcp.billmenu.qd.XLExtractCharacterActionSet",
         L"xlquantitymenu/quantityfirstgroup"},
        {L"vendrel.rcp.billmenu.qd.DLXLExtractCharacterActionSet",
         L"dlxlquantitymenu/quantityfirstgroup"},
    };
    // Fatal, because the loop indexes actionSets by the length of the expected table.
    ASSERT_EQ(Manifest().actionSets.size(), std::size(sets));
    for (std::size_t i = 0; i < std::size(sets); ++i) {
        const auto& set = Manifest().actionSets[i];
        EXPECT_EQ(set.id, sets[i].first);
        EXPECT_EQ(set.label, L"概算转清单特有功能");
        EXPECT_FALSE(set.visible);
        // Fatal for the same reason: the lines below read actions[0].
        ASSERT_EQ(set.actions.size(), 1u);
        EXPECT_EQ(set.actions[0].id, L"vendrel.rcp.actions.qd.ExtractCharacterValue");
        EXPECT_EQ(set.actions[0].className, L"vendrel.rcp.actions.qd.ExtractCharacterValue");
        EXPECT_EQ(set.actions[0].label, L"项目特征值套取(&Q)");
        EXPECT_EQ(set.actions[0].menubarPath, sets[i].second);
    }
}

TEST_F(ManifestTest, NamesExactlyTheNineFactoryKeysAndEachCreatesAnObject) {
    // A set folds repeated names. The three action sets name one class, and the nine tab panels
    // name seven, as the two budget panels reuse the estimate classes; with the activator that
    // makes 1 + 1 + 7 = 9 keys.
    std::set<std::wstring> classes = {Manifest().activator.str()};
    for (const auto& set : Manifest().actionSets) {
        for (const auto& action : set.actions) {
            classes.insert(action.className.str());
        }
    }
    for (const auto& panel : Manifest().tabPanels) {
        classes.insert(panel.className.str());
    }
    const auto& keys = plugintest::RegisteredKeys();
    // Compared as sets, so order does not matter, but a class missing from the registered keys
    // fails just as a registered key that the manifest does not name.
    EXPECT_EQ(classes, std::set<std::wstring>(keys.begin(), keys.end()));
    for (const std::wstring& key : classes) {
        SCOPED_TRACE(CString(key).ToUtf8());
        // A key may be registered and still produce nothing, so each one is also created through
        // the bundle.
        EXPECT_NE(bundle->CreateObject(key), nullptr);
    }
}

TEST_F(ManifestTest, NineTabPanelsInOrder) {
    // Columns are the name, the icon, the stem of the class name and the stem of the id. The stems
    // differ only for the budget panels: the seventh row expects the class of CJxGs under the id
    // of CJxYs, so one class serves two panels.
    const std::wstring rows[][4] = {
        {L"建筑概算工程量", L"toolicon16\\JzGs.gif", L"CJzGs", L"CJzGs"},
        {L"余物清理建筑概算工程量", L"toolicon16\\JzGs.gif", L"CCcJzGs", L"CCcJzGs"},
        {L"安装概算工程量", L"toolicon16\\AzGs.gif", L"CAzGs", L"CAzGs"},
        {L"余物清理安装概算工程量", L"toolicon16\\AzGs.gif", L"CCcAzGs", L"CCcAzGs"},
        {L"架线概算工程量", L"toolicon16\\AzGs.gif", L"CJxGs", L"CJxGs"},
        {L"余物清理架线概算工程量", L"toolicon16\\AzGs.gif", L"CCcJxGs", L"CCcJxGs"},
        {L"架线预算工程量", L"toolicon16\\AzGs.gif", L"CJxGs", L"CJxYs"},
        {L"余物清理架线预算工程量", L"toolicon16\\AzGs.gif", L"CCcJxGs", L"CCcJxYs"},
        {L"通信概算工程量", L"toolicon16\\AzGs.gif", L"CTxGs", L"CTxGs"},
    };
    // Fatal, because tabPanels is indexed by the length of the table.
    ASSERT_EQ(Manifest().tabPanels.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        const auto& panel = Manifest().tabPanels[i];
        EXPECT_EQ(panel.name, rows[i][0]);
        EXPECT_EQ(panel.icon, rows[i][1]);
        // The stem sits between a fixed prefix and suffix: CJzGs gives
        // ResourceInputPanels.CJzGsQuantityInputPanel here and
        // qx.ResourceInput.CJzGsQuantityInputPanel for the id.
        EXPECT_EQ(panel.className, L"ResourceInputPanels." + rows[i][2] + L"QuantityInputPanel");
        EXPECT_EQ(panel.id, L"qx.ResourceInput." + rows[i][3] + L"QuantityInputPanel");
    }
}

TEST_F(ManifestTest, FortyTwoClientEditorsInDocumentOrderWithTheFixedAttributes) {
    // The order is part of the check. 18 names belong to the 2011 block, including the two that
    // end in a bare underscore, and 24 to the 2014 block, which adds the 余物清理 editors and the 架线预算
    // ones.
    const wchar_t* const names[] = {
        L"建筑概算工程量录入_2011版",
        L"建筑概算工程量录入_",
        L"建筑概算工程量录入_2011版_采购材料",
        L"建筑概算工程量录入_2011版_采购设备",
        L"建筑概算工程量录入_2011版_采购材料_采购设备",
        L"安装概算工程量录入_2011版",
        L"安装概算工程量录入_",
        L"安装概算工程量录入_2011版_采购材料",
        L"安装概算工程量录入_2011版_采购设备",
        L"安装概算工程量录入_2011版_采购材料_采购设备",
        L"架线概算工程量录入_2011版",
        L"架线概算工程量录入_2011版_采购材料",
        L"架线概算工程量录入_2011版_采购设备",
        L"架线概算工程量录入_2011版_采购材料_采购设备",
        L"通信概算工程量录入_2011版",
        L"通信概算工程量录入_2011版_采购材料",
        L"通信概算工程量录入_2011版_采购设备",
        L"通信概算工程量录入_2011版_采购材料_采购设备",
        L"建筑概算工程量录入_2014版",
        L"余物清理建筑概算工程量录入_2014版",
        L"建筑概算工程量录入_2014版_采购材料",
        L"建筑概算工程量录入_2014版_采购设备",
        L"建筑概算工程量录入_2014版_采购材料_采购设备",
        L"安装概算工程量录入_2014版",
        L"余物清理安装概算工程量录入_2014版",
        L"安装概算工程量录入_2014版_采购材料",
        L"安装概算工程量录入_2014版_采购设备",
        L"安装概算工程量录入_2014版_采购材料_采购设备",
        L"架线概算工程量录入_2014版",
        L"余物清理架线概算工程量录入_2014版",
        L"架线概算工程量录入_2014版_采购材料",
        L"架线概算工程量录入_2014版_采购设备",
        L"架线概算工程量录入_2014版_采购材料_采购设备",
        L"架线预算工程量录入_2014版",
        L"余物清理架线预算工程量录入_2014版",
        L"架线预算工程量录入_2014版_采购材料",
        L"架线预算工程量录入_2014版_采购设备",
        L"架线预算工程量录入_2014版_采购材料_采购设备",
        L"通信概算工程量录入_2014版",
        L"通信概算工程量录入_2014版_采购材料",
        L"通信概算工程量录入_2014版_采购设备",
        L"通信概算工程量录入_2014版_采购材料_采购设备",
    };
    const auto& editors = Manifest().clientEditors;
    ASSERT_EQ(editors.size(), std::size(names));
    for (std::size_t i = 0; i < std::size(names); ++i) {
        SCOPED_TRACE(CString(names[i]).ToUtf8());
        EXPECT_EQ(editors[i].name, names[i]);
        // These attributes are the same for all editors, so they are fixed values here and not
        // columns of the table.
        EXPECT_FALSE(editors[i].beModel);
        EXPECT_EQ(editors[i].dlgTitle, L"资源录入");
        EXPECT_EQ(editors[i].inputButtonText, L"插入");
        EXPECT_TRUE(editors[i].canDragInput);
    }
}

TEST_F(ManifestTest, EditorPanelsFollowTheirNames) {
    const std::wstring bill = L"qx.ResourceInput.BillPanel";
    const std::wstring ration = L"qx.ResourceInput.RationPanel";
    const std::wstring material = L"qx.ResourceInput.MaterialPanel";
    const std::wstring equipment = L"qx.ResourceInput.EquipmentPanel";
    const std::wstring cgMat = L"qx.ResourceInput.CgMatPanel";
    const std::wstring cgEquip = L"qx.ResourceInput.CgEquipPanel";
    const std::wstring collect = L"qx.ResourceInput.CollectPanel";
    // Builds the id of a quantity panel from its stem, so own(L"CJxYs") is
    // qx.ResourceInput.CJxYsQuantityInputPanel.
    const auto own = [](const wchar_t* stem) {
        return L"qx.ResourceInput." + std::wstring(stem) + L"QuantityInputPanel";
    };
    struct Case {
        const wchar_t* editor;
        std::vector<std::wstring> panels;
    };
    // One pattern runs through the cases: four host panels, then the purchase panels the name's
    // suffix asks for, material before equipment, then the collect panel, and the quantity panel
    // last. The vectors are compared whole, so a changed order fails too.
    const Case cases[] = {
        {L"建筑概算工程量录入_2011版", {bill, ration, material, equipment, collect, own(L"CJzGs")}},
        {L"安装概算工程量录入_2011版_采购材料",
         {bill, ration, material, equipment, cgMat, collect, own(L"CAzGs")}},
        {L"通信概算工程量录入_2014版_采购设备",
         {bill, ration, material, equipment, cgEquip, collect, own(L"CTxGs")}},
        {L"余物清理安装概算工程量录入_2014版",
         {bill, ration, material, equipment, collect, own(L"CCcAzGs")}},
        // The line-stringing budget editors end with the budget panels.
        {L"架线预算工程量录入_2014版", {bill, ration, material, equipment, collect, own(L"CJxYs")}},
        {L"余物清理架线预算工程量录入_2014版",
         {bill, ration, material, equipment, collect, own(L"CCcJxYs")}},
        {L"架线预算工程量录入_2014版_采购材料_采购设备",
         {bill, ration, material, equipment, cgMat, cgEquip, collect, own(L"CJxYs")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.editor).ToUtf8());
        EXPECT_EQ(PanelIds(c.editor), c.panels);
    }
    // Search is shown on the host's panels and the purchase panels only; nothing is single-select.
    for (const auto& editor : Manifest().clientEditors) {
        // Unlike the cases above, this covers every panel of every editor in the manifest.
        for (const auto& panel : editor.panels) {
            // Find gives a negative result when the text is absent. BillPanel therefore counts as
            // a host panel and must show the search, while CJzGsQuantityInputPanel and the collect
            // panel must not.
            const bool hostPanel = panel.id != collect && panel.id.Find(L"QuantityInputPanel") < 0;
            EXPECT_EQ(panel.showSearch, hostPanel) << panel.id.ToUtf8();
            EXPECT_FALSE(panel.singleSel);
        }
    }
}

TEST_F(ManifestTest, EmptyEditionEditorsListTheSamePanelsAsTheir2011Twins) {
    // 建筑 and 安装 are the two disciplines whose editor names also occur with nothing after the
    // underscore.
    for (const wchar_t* discipline : {L"建筑", L"安装"}) {
        const CString stem = CString(discipline) + L"概算工程量录入_";
        SCOPED_TRACE(stem.ToUtf8());
        // Without this, two names that are both unknown would give two empty lists and pass the
        // comparison below.
        EXPECT_FALSE(PanelIds(stem).empty());
        EXPECT_EQ(PanelIds(stem), PanelIds(stem + L"2011版"));
    }
}

// The stored form: UTF-16LE with BOM and CRLF, no declaration, and well-formed for xmllint.
TEST_F(ManifestTest, StoredFormIsUtf16WithBomAndCrlfThatXmllintAccepts) {
    const auto bytes = bundle->GetResources().Find(L"VENDREL", 102, 2052);
    ASSERT_TRUE(bytes);
    ASSERT_GE(bytes->size(), 4u);
    EXPECT_EQ((*bytes)[0], 0xFF);
    EXPECT_EQ((*bytes)[1], 0xFE);
    const auto text = refhost::resources::DecodeUtf16LeWithBom(*bytes);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Left(9), L"<vendrol>");
    EXPECT_LT(text->Find(L"<?xml"), 0);
    for (int i = 0; i < text->GetLength(); ++i) {
        if ((*text)[i] == L'\n') {
            ASSERT_TRUE(i > 0 && (*text)[i - 1] == L'\r') << "bare LF at " << i;
        }
    }
    const auto file = std::filesystem::temp_directory_path() /
                      ("qx_manifest_" + std::to_string(::getpid()) + ".xml");
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes->data()),
               static_cast<std::streamsize>(bytes->size()));
    const bool wellFormed = xmlcheck::WellFormed(file);
    std::filesystem::remove(file);
    EXPECT_TRUE(wellFormed);
}

// The committed manifest is the generator's output.
TEST(ManifestSourceTest, CommittedManifestIsTheGeneratorsOutput) {
    const std::string dir = plugintest::SourceDir() + "/resources";
    const auto output = std::filesystem::temp_directory_path() /
                        ("qx_generated_" + std::to_string(::getpid()) + ".xml");
    // The generator writes to a temporary file, so the committed manifest is only read. Because of
    // the &&, cmp runs only if the script succeeded, and the status is zero only when both do; -s
    // leaves the answer to the exit code alone.
    const std::string command = "bash " + dir + "/generate_manifest.sh > " + output.string() +
                                " && cmp -s " + output.string() + " " + dir + "/manifest.xml";
    const int status = std::system(command.c_str());
    std::filesystem::remove(output);
    EXPECT_EQ(status, 0) << "run resources/generate_manifest.sh > resources/manifest.xml";
}

} // namespace
