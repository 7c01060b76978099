// The model toolkits: project flags, parent amounts, plug-in paths and the enumeration texts.
#include "ModelTestSupport.h"
#include "model/CPluginToolkit.h"
#include "model/CPrjInfoToolkit.h"
#include "model/EnumTexts.h"
#include "refhost/model/CModelSettings.h"
#include "refhost/model/CProjectBuilder.h"

#include <gtest/gtest.h>

using namespace refhost::model;
using bill::toolkit::CCommonToolkit;
using bill::toolkit::CConfigToolkit;
using bill::toolkit::CPluginToolkit;
using bill::toolkit::CPrjInfoToolkit;

// Covers the static helpers that answer questions about a project, an entry, a path or a code
// without holding a project themselves. Most cases are tables of input and expected result, run in
// a loop with a trace naming the row. The plug-in path test is the exception in that it depends on
// process-wide directory settings, which it sets first and resets at the end.
TEST(ToolkitTest, EstimateToBillFlagsComeFromTheHeader) {
    struct Case {
        const wchar_t* name;
        const wchar_t* value;
        bool gsToBill;
        bool ostrel;
    };
    // Only the value 是 raises a flag, and each flag has its own attribute name: the Ostrel
    // attribute does not raise the plain flag, nor the other way round.
    const Case cases[] = {
        {L"概算转清单工程", L"是", true, false},
        {L"概算转清单工程", L"否", false, false},
        {L"Ostrel概算转清单工程", L"是", false, true},
        {L"其他", L"是", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.name).ToUtf8());
        CProjectBuilder builder;
        builder.HeaderAttribute(c.name, c.value);
        auto project = builder.Take();
        EXPECT_EQ(CPrjInfoToolkit::CheckIsGsToBillProject(project.get()), c.gsToBill);
        EXPECT_EQ(CPrjInfoToolkit::BillProjectIsOsGSTOBILL(project.get()), c.ostrel);
    }
    EXPECT_FALSE(CPrjInfoToolkit::CheckIsGsToBillProject(nullptr));
    EXPECT_FALSE(CPrjInfoToolkit::BillProjectIsOsGSTOBILL(nullptr));
}

// The amount comes from the direct owner. An entry on a bill item gets the item's quantity 120, a
// child entry gets its parent entry's l of 3 and not 120, and an entry on a layer gets the 工程量
// attribute 7.5. A null entry gives 0.
TEST(ToolkitTest, ParentAmountIsTheQuantityOfWhatTheEntryBelongsTo) {
    CProjectBuilder builder;
    CItemLayerNode* root = builder.AddRoot(64, L"1", L"建筑工程", {{L"工程量", L"7.5"}});
    CItemBillNode* item =
        builder.AddBillItem(root, L"010101001001", L"挖土方", L"m3", L"1", L"120");
    CWastCore* inItem = builder.AddWastage(item, WastKind::Material, {{L"l", L"3"}});
    CWastCore* child = builder.AddChild(inItem, {{L"l", L"1"}});
    CWastCore* inLayer = builder.AddWastage(root, WastKind::Ration, {{L"l", L"2"}});
    EXPECT_DOUBLE_EQ(CPrjInfoToolkit::GetParentAmount(inItem->Node()), 120);
    EXPECT_DOUBLE_EQ(CPrjInfoToolkit::GetParentAmount(child->Node()), 3);
    EXPECT_DOUBLE_EQ(CPrjInfoToolkit::GetParentAmount(inLayer->Node()), 7.5);
    EXPECT_DOUBLE_EQ(CPrjInfoToolkit::GetParentAmount(nullptr), 0);
}

TEST(ToolkitTest, PluginPathPointsIntoAnInstalledSiblingOnlyForAssistDataFiles) {
    modeltest::CScratchDir dir;
    const CString assist = CString::FromUtf8((dir.Path() / "assist").string());
    const CString plugins = CString::FromUtf8((dir.Path() / "plugins").string());
    // Only this plug-in directory is created. The assist directory and the configuration file
    // never exist on disk, so the path rewrite cannot depend on them.
    std::filesystem::create_directories(dir.Path() / "plugins" / "Ostrelquant");
    CModelSettings::SetAssistDir(assist);
    CModelSettings::SetPluginsDir(plugins);

    // The directory was set without a trailing slash and is returned with one, so callers can
    // append a file name directly.
    EXPECT_EQ(CConfigToolkit::GetSysAssistDir(), assist + L"/");
    CString found;
    EXPECT_TRUE(CCommonToolkit::CheckExistPlugin(L"Ostrelquant", &found));
    EXPECT_EQ(found, plugins + L"/Ostrelquant/");
    struct Case {
        CString path;
        const wchar_t* name;
        CString expected;
    };
    const CString file = L"概算转清单配置\\概算转清单配置.xml";
    // The assist prefix is exchanged for the plug-in's directory and the rest is kept as written,
    // backslash included. An uninstalled plug-in or a path outside the assist directory returns
    // the input unchanged.
    const Case cases[] = {
        {assist + L"/" + file, L"Ostrelquant", plugins + L"/Ostrelquant/" + file},
        {assist + L"\\" + file, L"Ostrelquant", plugins + L"/Ostrelquant/" + file},
        {assist + L"/" + file, L"Kelvanquant", assist + L"/" + file},
        {L"/elsewhere/" + file, L"Ostrelquant", L"/elsewhere/" + file},
        // a name that is a path never leaves the plug-ins directory
        {assist + L"/" + file, L"../assist", assist + L"/" + file},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.ToUtf8());
        EXPECT_EQ(CPluginToolkit::GetPluginPath(c.path, c.name), c.expected);
    }
    // The output still holds the path found earlier, so this also shows that a failed lookup
    // clears it.
    EXPECT_FALSE(CCommonToolkit::CheckExistPlugin(L"Kelvanquant", &found));
    EXPECT_TRUE(found.IsEmpty());
    // The settings are static; without the reset, later tests in this process would see the
    // scratch directories.
    CModelSettings::Reset();
}

TEST(ToolkitTest, EnumerationTextsFollowTheirTables) {
    struct Case {
        // A plain function pointer lets one table cover several text functions that share a
        // signature.
        CString (*function)(int);
        int code;
        const wchar_t* text;
    };
    // The codes have gaps, 16 among them, so a code cannot be used as a row number. Unknown and
    // negative codes give an empty text.
    const Case cases[] = {
        {bpResTypeEnumToText, 0, L"定额"},
        {bpResTypeEnumToText, 1, L"材料"},
        {bpResTypeEnumToText, 5, L"设备"},
        {bpResTypeEnumToText, 16, L"一笔性费用"},
        {bpResTypeEnumToText, 99, L""},
        {OfferTypeEnumToText, 1, L"甲供"},
        {EquipTypeEnumToText, 0, L"需安装设备"},
        {bpBillPrjStyleEnumToText, 1, L"架空线路工程"},
        {bpBillSpeTypeEnumToText, 0, L"输变电工程工程量清单计价规范"},
        {bpBillSpeTypeEnumToText, 1, L"配电网工程工程量清单计价规范"},
        {bpBillSpeTypeEnumToText, -1, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(c.function(c.code), c.text);
    }
}

TEST(ToolkitTest, WastageEditTagsMapToTheirFields) {
    struct Case {
        const wchar_t* tag;
        int field;
    };
    // Tags must match exactly: 名称 with a trailing space is not recognised. The 0 in the last two
    // rows is the fallback passed by the loop.
    const Case cases[] = {
        {L"编码", 1}, {L"标记", 2},  {L"名称", 3},  {L"规格型号", 4}, {L"单位", 5},
        {L"数量", 8}, {L"单价", 10}, {L"名称 ", 0}, {L"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.tag).ToUtf8());
        EXPECT_EQ(TextToWastageEditEnum(c.tag, 0), c.field);
    }
    // A second fallback value shows that the argument is returned as given, and that 0 is not
    // built in.
    EXPECT_EQ(TextToWastageEditEnum(L"unknown", -7), -7);
}
