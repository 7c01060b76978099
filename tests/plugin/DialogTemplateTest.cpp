// The two dialog templates read back from the library, control by control.
#include "PluginTestSupport.h"
#include "refhost/platform/Libraries.h"
#include "refhost/vendrel/resources/CResourceModule.h"

#include <gtest/gtest.h>

namespace {

using refhost::resources::CDialogRect;
using refhost::resources::CDialogTemplate;
using refhost::resources::ControlKind;

// One expected control. The id cannot serve as a key, because several rows of a table share -1, so
// rows are matched by their position.
struct CControlRow {
    int id;
    ControlKind kind;
    const wchar_t* text;
    CDialogRect rect;
    bool visible;
};

// Found as plug-in code names its own module: by an address inside the library (its entry
// as the library itself holds it; a program's own &createObject may be a jump to it).
CDialogTemplate Template(unsigned id) {
    namespace platform = refhost::platform;
    const platform::LibraryHandle library = platform::LoadedLibrary(plugintest::TestingLibrary());
    const void* entry = library ? platform::FindSymbol(library, "createObject") : nullptr;
    platform::CloseLibrary(library);
    const auto module = refhost::resources::CResourceModule::FromAddress(entry);
    std::string error;
    auto dialog = module.FindDialog(id, &error);
    EXPECT_TRUE(dialog) << error;
    return dialog.value_or(CDialogTemplate{});
}

void ExpectControls(const CDialogTemplate& dialog, const std::vector<CControlRow>& rows) {
    // This has to be fatal: the loop is bounded by the rows but also indexes the dialog's
    // controls. It ends only this helper, so the calling test goes on.
    ASSERT_EQ(dialog.controls.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& control = dialog.controls[i];
        EXPECT_EQ(control.id, rows[i].id);
        EXPECT_EQ(control.kind, rows[i].kind);
        EXPECT_EQ(control.text, rows[i].text);
        EXPECT_EQ(control.rect, rows[i].rect);
        EXPECT_EQ(control.IsVisible(), rows[i].visible);
        // Being enabled is not a column of the table; it is required of every control compared.
        EXPECT_TRUE(control.IsEnabled());
    }
}

TEST(DialogTemplateTest, ReferenceProjectDialog129) {
    const CDialogTemplate dialog = Template(129);
    EXPECT_EQ(dialog.caption, L"对话框");
    EXPECT_EQ(dialog.fontName, L"MS Shell Dlg");
    EXPECT_EQ(dialog.fontPointSize, 8);
    EXPECT_EQ(dialog.rect.width, 375);
    EXPECT_EQ(dialog.rect.height, 176);
    ExpectControls(
        dialog,
        {
            {1001, ControlKind::Static, L"", {3, 1, 372, 39}, true},
            {1013, ControlKind::Static, L"当前定位项目划分为：", {8, 47, 367, 14}, true},
            {-1, ControlKind::Static, L"请导入参照工程", {8, 62, 367, 14}, true},
            {1004, ControlKind::Edit, L"", {8, 79, 280, 14}, true},
            {1002, ControlKind::PushButton, L"浏览(&B)...", {294, 79, 56, 14}, true},
            {-1, ControlKind::GroupBox, L"判定规则", {9, 98, 358, 52}, true},
            {1003, ControlKind::AutoCheckBox, L"综合单价价差在 ± ", {27, 112, 94, 14}, true},
            {1006, ControlKind::Edit, L"", {122, 112, 30, 14}, true},
            {1015, ControlKind::Static, L"%以内，套取项目特征值", {155, 115, 206, 11}, true},
            {1007, ControlKind::AutoCheckBox, L"覆盖已有项目特征值", {27, 132, 155, 10}, true},
            {1012,
             ControlKind::Static,
             L"*工程类型不匹配，请选择[工程类型]的工程。",
             {5, 159, 249, 10},
             false},
            {1008, ControlKind::PushButton, L"确定", {262, 157, 50, 14}, true},
            {1009, ControlKind::PushButton, L"取消", {318, 157, 50, 14}, true},
        });
    // Read-only, auto-scroll and border are not in the table, so the two edits are looked up by
    // id. They differ on purpose: 1004 is read-only and borderless, 1006 is writable, bordered and
    // right-aligned.
    const auto* path = dialog.FindControl(1004);
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(path->IsReadOnly());
    EXPECT_TRUE(path->IsAutoHScroll());
    EXPECT_FALSE(path->HasBorder());
    const auto* percent = dialog.FindControl(1006);
    ASSERT_NE(percent, nullptr);
    EXPECT_TRUE(percent->HasBorder());
    EXPECT_TRUE(percent->IsRightAligned());
    EXPECT_TRUE(percent->IsAutoHScroll());
    EXPECT_FALSE(percent->IsReadOnly());
}

TEST(DialogTemplateTest, ExtractionResultMessage130) {
    const CDialogTemplate dialog = Template(130);
    EXPECT_EQ(dialog.caption, L"提示");
    EXPECT_EQ(dialog.fontName, L"MS Shell Dlg");
    EXPECT_EQ(dialog.fontPointSize, 8);
    EXPECT_EQ(dialog.rect.width, 320);
    EXPECT_EQ(dialog.rect.height, 80);
    // Rows follow the stored order, not the reading order: 1010 comes first, yet it starts at x
    // 105, just where the text before it ends (8 + 97).
    ExpectControls(dialog,
                   {
                       {1010, ControlKind::Static, L"26", {105, 8, 16, 12}, true},
                       {-1, ControlKind::Static, L"此次合计匹配并套取了", {8, 8, 97, 12}, true},
                       {-1, ControlKind::Static, L"条清单。", {124, 8, 184, 12}, true},
                       {-1,
                        ControlKind::Static,
                        L"套取到项目特征的清单，在工程量列表中将以",
                        {8, 24, 178, 14},
                        true},
                       {1011, ControlKind::Static, L"绿色", {186, 24, 24, 14}, true},
                       {-1, ControlKind::Static, L"背景色突出显示。", {210, 24, 104, 14}, true},
                       {-1,
                        ControlKind::Static,
                        L"您可能还需要针对当前工程的工况对项目特征值进行一定调整。",
                        {7, 39, 307, 14},
                        true},
                       {1, ControlKind::DefPushButton, L"确定", {264, 59, 50, 14}, true},
                   });
}

} // namespace
