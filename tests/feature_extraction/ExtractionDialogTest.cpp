// The reference project import dialog and the result message, driven as a user would.
#include "CGsUnConvExtractCharacter.h"
#include "ExtractionDialogFixture.h"
#include "model/EnumTexts.h"
#include "model/IItemBillNode.h"
#include "model/NodeLists.h"
#include "refhost/model/COpenFileRegistry.h"
#include "refhost/vendrel/swt/ScriptedDriver.h"
#include "refhost/vendrel/swt/WidgetFinder.h"
#include "refhost/vendrel/workbench/CWorkbench.h"
#include "vendrel/swt/widgets/Button.h"
#include "vendrel/swt/widgets/ImageTitle.h"
#include "vendrel/swt/widgets/Label.h"
#include "vendrel/swt/widgets/Shell.h"
#include "vendrel/swt/widgets/Text.h"

#include <functional>

using extraction_fixtures::ExtractionDialogTest;
using rcp::application::Window;
using rcp::swt::refhost::Click;
using rcp::swt::refhost::FindById;
using rcp::swt::refhost::MessageBoxes;
using rcp::swt::refhost::OpenFileDialogs;
using rcp::swt::refhost::ScriptedDriver;
using rcp::swt::widgets::Button;
using rcp::swt::widgets::Control;
using rcp::swt::widgets::Label;
using rcp::swt::widgets::Text;

namespace {

// Runs the import dialog from a script: a test queues window handlers, file choices and box
// answers on a ScriptedDriver, calls open(), which plays them, and then expects verify() to report
// nothing. Handlers reach the controls by number: 1002 chooses the reference, 1004 shows its path,
// 1006 holds the percent, 1008 is OK, 1009 is Cancel and 1012 is the notice. Values needed after
// the window has closed are captured inside the handlers. Tests that run several cases clear the
// records or rebuild the project wherever an earlier round would show through.
constexpr wchar_t kDialogTitle[] = L"项目特征值套取-导入参照工程";
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A missing control is recorded as a failure with its number, and null is returned. ASSERT cannot
// be used here because the function returns a value.
template <class T> T* Widget(Window& window, int id) {
    T* found = FindById<T>(*window.getShell(), id);
    EXPECT_NE(found, nullptr) << "control " << id;
    return found;
}

// Joins all features of the bill item at `index` as name=value|, then appends the mark attribute.
// One feature 特征 with value 近 and the mark TRUE give "特征=近|TRUE"; an item with neither gives an
// empty string. The node at `index` must be a bill item.
CString FirstFeatures(ZjQdProjectLib::IItemLayerNode* division, int index) {
    auto* item =
        dynamic_cast<ZjQdProjectLib::IItemBillNode*>(division->GetBillItemList()->GetAt(index));
    CString text;
    for (int i = 0; i < item->GetFeatureCount(); ++i) {
        text += item->GetFeature(i)->GetFeatureName() + L"=" +
                item->GetFeature(i)->GetFeatureValue() + L"|";
    }
    return text + item->GetExtendAttribute(L"项目特征值套取标记", CString());
}

// Opens the dialog on `located`, chooses `path`, lets `adjust` work on the dialog, presses OK
// and closes the result message; returns the count it showed (its colour in `countColour`).
CString RunWithReference(ZjQdProjectLib::IItemLayerNode* located, const CString& path,
                         const std::function<void(Window&)>& adjust = {},
                         COLORREF* countColour = nullptr) {
    // Filled by the second handler while open() runs; it stays empty if the result message never
    // appears.
    CString count;
    ScriptedDriver driver;
    driver.onWindow([&](Window& window) {
        Click(Widget<Button>(window, 1002));
        // Runs after the reference is chosen and before OK, so a percent typed here is the one the
        // run uses and writes back.
        if (adjust) {
            adjust(window);
        }
        EXPECT_TRUE(Click(Widget<Button>(window, 1008)));
    });
    // The title separates the result message from the dialog, whose handler above accepts a window
    // of any title.
    driver.chooseFile(path).onWindow(L"提示", [&](Window& window) {
        count = Widget<Label>(window, 1010)->getText();
        if (countColour != nullptr) {
            *countColour = Widget<Label>(window, 1010)->getForeground();
        }
        EXPECT_TRUE(Click(Widget<Button>(window, 1)));
    });
    CGsUnConvExtractCharacter dialog(nullptr, located);
    dialog.open();
    EXPECT_TRUE(driver.verify().empty());
    EXPECT_FALSE(dialog.isOpen());
    return count;
}

TEST_F(ExtractionDialogTest, OpensWithTheLocatedDivisionAndTheRulesOfTheTemplate) {
    // A value other than 15 shows that the field is filled from the file and not from the
    // fallback.
    WriteConfig(R"(<c><Item name="综合单价价差" value="12.5"/></c>)");
    ScriptedDriver driver;
    driver.onWindow(kDialogTitle, [](Window& window) {
        auto* location = Widget<Label>(window, 1013);
        EXPECT_EQ(location->getText(), CString(L"当前定位项目划分为：土方工程"));
        EXPECT_EQ(location->getForeground(), kRed);
        EXPECT_EQ(Widget<Text>(window, 1004)->getText(), CString());
        EXPECT_EQ(Widget<Text>(window, 1006)->getText(), CString(L"12.5"));
        EXPECT_TRUE(Widget<Button>(window, 1003)->getSelection());
        EXPECT_FALSE(Widget<Button>(window, 1007)->getSelection());
        EXPECT_FALSE(Widget<Button>(window, 1008)->getEnabled());
        EXPECT_TRUE(Widget<Button>(window, 1009)->getEnabled());
        auto* notice = Widget<Label>(window, 1012);
        EXPECT_FALSE(notice->getVisible());
        EXPECT_EQ(notice->getText(), CString());
        EXPECT_EQ(notice->getForeground(), kRed);
        auto* banner =
            rcp::swt::refhost::FindByType<rcp::swt::widgets::ImageTitle>(*window.getShell());
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->getTitle(), CString(L"项目特征值套取"));
        EXPECT_EQ(banner->getSubTitle(),
                  CString(L"以清单编码和单位为依据，并根据判定规则的设置，套取参照工程中清单的项"
                          L"目特征值。"));
        EXPECT_EQ(banner->getIcon(), LoadSystemIcon(IDI_INFORMATION));
        // The banner takes exactly the place of control 1001 in the template.
        EXPECT_EQ(banner->getBounds(), Widget<Control>(window, 1001)->getBounds());
        // The custom edit lets only a decimal of two places in.
        auto* percent = Widget<Text>(window, 1006);
        EXPECT_FALSE(percent->userReplaceText(L"abc"));
        EXPECT_FALSE(percent->userReplaceText(L"1.234"));
        EXPECT_TRUE(percent->userReplaceText(L"20.25"));
        EXPECT_TRUE(Click(Widget<Button>(window, 1009)));
    });
    // Read after WriteConfig and before the dialog opens, so the 20.25 typed ahead of Cancel would
    // show up as a difference.
    const std::string before = ReadConfig();
    CGsUnConvExtractCharacter dialog(nullptr, located);
    dialog.open();
    EXPECT_TRUE(driver.verify().empty());
    EXPECT_EQ(ReadConfig(), before) << "Cancel saves nothing";
    EXPECT_EQ(FirstFeatures(located, 0), CString());
}

TEST_F(ExtractionDialogTest, FileFilterFollowsTheLinkedProjectsSpecificationType) {
    struct FilterCase {
        int linkedType;
        const wchar_t* filter;
        int length; // as the dialog records it: up to the NUL that ends the pairs
    };
    // Type 1 asks for kqd9 files, type 0 for tqd9, and 7 leaves the pattern empty. The length 23
    // is 14 characters of label, a NUL, 6 of pattern and two NULs; 10 is 8 characters of label and
    // two NULs.
    const FilterCase cases[] = {{1, L"清单工程文件(*.kqd9)\0*.kqd9\0\0", 23},
                                {0, L"清单工程文件(*.tqd9)\0*.tqd9\0\0", 23},
                                {7, L"清单工程文件()\0\0\0", 10}};
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.linkedType);
        refhost::model::CProjectBuilder linkedBuilder;
        linkedBuilder.Kind(3).BillSpecType(c.linkedType);
        // The assignment destroys the project the service still points to, so the new pointer has
        // to be handed over before a dialog opens.
        linked = linkedBuilder.Take();
        convert->SetConvertContext(current.get(), linked.get());
        // Each round expects exactly one recorded file dialog, so the record of the round before
        // must go.
        rcp::swt::refhost::ClearRecords();
        ScriptedDriver driver;
        // The shell is reachable only inside the handler, so its handle is kept for the owner
        // check after the dialog has closed.
        HWND dialogHandle = 0;
        driver.onWindow([&](Window& window) {
            dialogHandle = window.getShell()->getHandle();
            EXPECT_TRUE(Click(Widget<Button>(window, 1002)));
            EXPECT_EQ(Widget<Text>(window, 1004)->getText(), CString()) << "cancel changes nothing";
            Click(Widget<Button>(window, 1009));
        });
        driver.cancelFile();
        CGsUnConvExtractCharacter dialog(nullptr, located);
        dialog.open();
        EXPECT_TRUE(driver.verify().empty());
        ASSERT_EQ(OpenFileDialogs().size(), 1u);
        const auto& request = OpenFileDialogs()[0];
        // The explicit length is needed because the filter contains NULs, at the first of which a
        // plain conversion would stop.
        EXPECT_EQ(request.filter, CString(c.filter, c.length));
        EXPECT_EQ(request.title, CString(L"导入参照工程文件"));
        EXPECT_EQ(request.owner, dialogHandle);
        EXPECT_EQ(request.maxFile, 260u);
        EXPECT_EQ(request.initialName, CString());
    }
}

// One reference file and the state the dialog must show after choosing it. `okEnabled` and
// `noticeVisible` are separate because a notice need not block the run: the quantity-only
// reference shows one and still leaves OK enabled.
struct ReferenceCase {
    const char* name;
    int style;
    const wchar_t* specification;
    const wchar_t* projectType;
    bool okEnabled;
    bool noticeVisible;
    // May contain %s, which the test fills in before comparing.
    const wchar_t* notice;
    COLORREF colour;
    // Expected for the three controls 1003, 1006 and 1015 together.
    bool priceRuleEnabled;
};

TEST_F(ExtractionDialogTest, ChecksTheReferenceAgainstTheCurrentProject) {
    // Each later row changes one property of the first, so the expected notice can be traced to a
    // single cause: the style, the specification or the project type. Red goes with the notices
    // that block OK, blue with the one that does not.
    const ReferenceCase cases[] = {
        {"same", 1, L"2014版", L"清单计价", true, false, L"", kRed, true},
        {"other style", 2, L"2014版", L"清单计价", false, true, L"*工程类型不匹配，请导入[%s]。",
         kRed, true},
        {"other specification", 1, L"2011版", L"清单计价", false, true,
         L"*清单规范不匹配,请导入 [2014版]清单规范的工程。", kRed, true},
        {"quantity-only", 1, L"2014版", L"工程量清单", true, true,
         L"*导入工程为工程量清单，不可设置综合单价浮动比例为匹配条件。", kBlue, false},
    };
    for (const ReferenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CString path =
            SaveReference("reference.tqd9", c.style, c.specification, c.projectType);
        CString expectedNotice = c.notice;
        // Only the row with another style has a placeholder. The text put in belongs to style 1,
        // the style of the current project, because the notice names what is required and not what
        // was chosen.
        if (c.style != 1) {
            expectedNotice = CString::Formatted(c.notice, bpBillPrjStyleEnumToText(1));
        }
        ScriptedDriver driver;
        driver.onWindow([&](Window& window) {
            EXPECT_TRUE(Click(Widget<Button>(window, 1002)));
            EXPECT_EQ(Widget<Text>(window, 1004)->getText(), path);
            EXPECT_EQ(Widget<Button>(window, 1008)->getEnabled(), c.okEnabled);
            auto* notice = Widget<Label>(window, 1012);
            EXPECT_EQ(notice->getVisible(), c.noticeVisible);
            EXPECT_EQ(notice->getText(), expectedNotice);
            EXPECT_EQ(notice->getForeground(), c.colour);
            for (int id : {1003, 1006, 1015}) {
                EXPECT_EQ(Widget<Control>(window, id)->getEnabled(), c.priceRuleEnabled) << id;
            }
            Click(Widget<Button>(window, 1009));
        });
        driver.chooseFile(path);
        CGsUnConvExtractCharacter dialog(nullptr, located);
        dialog.open();
        EXPECT_TRUE(driver.verify().empty());
        // The verdict on a readable reference appears in the notice label alone, without a message
        // box.
        EXPECT_TRUE(MessageBoxes().empty());
    }
}

TEST_F(ExtractionDialogTest, ChoosingAgainReplacesTheVerdict) {
    const CString rejected = SaveReference("rejected.tqd9", 1, L"2011版");
    const CString accepted = SaveReference("accepted.tqd9");
    ScriptedDriver driver;
    driver.onWindow([&](Window& window) {
        // Fetched once and used across all four choices, so the checks see the same controls
        // change state.
        auto* ok = Widget<Button>(window, 1008);
        auto* notice = Widget<Label>(window, 1012);
        Click(Widget<Button>(window, 1002));
        EXPECT_FALSE(ok->getEnabled());
        EXPECT_TRUE(notice->getVisible());
        Click(Widget<Button>(window, 1002));
        EXPECT_TRUE(ok->getEnabled());
        EXPECT_FALSE(notice->getVisible());
        EXPECT_EQ(notice->getText(), CString());
        // Rejecting a file after an accepted one shows that OK is switched off again and not just
        // left off from the start.
        Click(Widget<Button>(window, 1002));
        EXPECT_FALSE(ok->getEnabled());
        EXPECT_EQ(Widget<Text>(window, 1004)->getText(), rejected);
        Click(Widget<Button>(window, 1002)); // a path that does not exist changes nothing
        EXPECT_EQ(Widget<Text>(window, 1004)->getText(), rejected);
        Click(Widget<Button>(window, 1009));
    });
    // The answers are used up in this order, one for each click on 1002 above, so clicks and files
    // have to be changed together.
    driver.chooseFile(rejected).chooseFile(accepted).chooseFile(rejected).chooseFile(
        File("missing.tqd9"));
    CGsUnConvExtractCharacter dialog(nullptr, located);
    dialog.open();
    EXPECT_TRUE(driver.verify().empty());
}

TEST_F(ExtractionDialogTest, FilesThatWillNotOpenAreToldAndKeepOkDisabled) {
    const CString occupied = SaveReference("occupied.tqd9");
    const CString damaged = File("damaged.tqd9");
    // Breaks off inside the Header tag, so the file exists but cannot be parsed.
    std::ofstream(damaged.ToUtf8()) << "<QxProject version=\"1\"><Header";
    // The file itself is complete and would be accepted; its entry in the registry is what makes
    // it count as occupied.
    refhost::model::COpenFileRegistry::Register(occupied);
    struct OpenCase {
        CString path;
        const wchar_t* message;
    };
    const OpenCase cases[] = {
        {occupied, L"文件为只读或已被占用，无法打开此工程!"},
        {damaged, L"参照工程文件版本过低，无法继续操作，请重新导入并确定升级工程版本！"}};
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.path.ToUtf8());
        rcp::swt::refhost::ClearRecords();
        ScriptedDriver driver;
        HWND dialogHandle = 0;
        driver.onWindow([&](Window& window) {
            dialogHandle = window.getShell()->getHandle();
            Click(Widget<Button>(window, 1002));
            EXPECT_FALSE(Widget<Button>(window, 1008)->getEnabled());
            // Unlike a path that does not exist, a file that fails to open still has its path
            // shown, and the focus moves to that field.
            EXPECT_EQ(Widget<Text>(window, 1004)->getText(), c.path);
            EXPECT_TRUE(Widget<Text>(window, 1004)->isFocusControl());
            Click(Widget<Button>(window, 1009));
        });
        // The answer is for the warning box, which appears while the handler's click on 1002 is
        // still being processed.
        driver.chooseFile(c.path).answer(IDOK);
        CGsUnConvExtractCharacter dialog(nullptr, located);
        dialog.open();
        EXPECT_TRUE(driver.verify().empty());
        ASSERT_EQ(MessageBoxes().size(), 1u);
        EXPECT_EQ(MessageBoxes()[0].caption, CString(L"提示"));
        EXPECT_EQ(MessageBoxes()[0].text, CString(c.message));
        EXPECT_EQ(MessageBoxes()[0].icon(), MB_ICONWARNING);
        EXPECT_EQ(MessageBoxes()[0].owner, dialogHandle);
        EXPECT_TRUE(MessageBoxes()[0].toolkit) << "a box of the host toolkit";
    }
    // The registry is not part of the fixture, so the entry has to be taken out here or it would
    // outlast the test.
    refhost::model::COpenFileRegistry::Unregister(occupied);
}

TEST_F(ExtractionDialogTest, OkRunsShowsTheCountAndWritesThePercentBack) {
    const CString path = SaveReference("reference.tqd9");
    COLORREF countColour = 0;
    const CString count = RunWithReference(
        located, path,
        [](Window& window) { EXPECT_TRUE(Widget<Text>(window, 1006)->userReplaceText(L"10")); },
        &countColour);
    // 100 against 105 (5 %) and 150; 600 against 640 (6.7 %).
    EXPECT_EQ(count, CString(L"2"));
    EXPECT_EQ(countColour, kRed);
    // 近 is taken although 远 comes first in the reference: at 150 the latter is 50 % off and falls
    // outside the band of 10.
    EXPECT_EQ(FirstFeatures(located, 0), CString(L"特征=近|TRUE"));
    EXPECT_EQ(FirstFeatures(located, 1), CString(L"特征=C30|TRUE"));
    const std::string config = ReadConfig();
    EXPECT_NE(config.find(R"(name="综合单价价差" value="10")"), std::string::npos) << config;
    // The second entry written by SetUp must survive the saving of the percent.
    EXPECT_NE(config.find(R"(name="其他" value="1")"), std::string::npos) << config;
}

// A workbench whose window is not open has no active editor: the run asks nothing first.
TEST_F(ExtractionDialogTest, AWorkbenchWithoutItsWindowIsAskedNothingBeforeTheRun) {
    refhost::workbench::CWorkbench workbench;
    const CString count =
        RunWithReference(located, SaveReference("reference.tqd9"), [](Window& window) {
            EXPECT_TRUE(Widget<Text>(window, 1006)->userReplaceText(L"10"));
        });
    EXPECT_EQ(count, CString(L"2"));
    EXPECT_EQ(FirstFeatures(located, 0), CString(L"特征=近|TRUE"));
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(ExtractionDialogTest, PercentTextDecidesTheBand) {
    struct PercentCase {
        const char* name;
        const char* configValue; // what the field shows at open
        const wchar_t* typed;    // typed over it, or null
        bool overwrite;
        const char* count;
    };
    // With 5, the price 105 is exactly 5 % above 100 and is refused, so the band is strict and is
    // measured from the current price; measured from 105 the difference would be 4.8 % and would
    // pass. With 6 it is accepted, while 640 against 600, at 6.7 %, is not. An empty entry falls
    // back to 15, which takes both.
    const PercentCase cases[] = {
        {"band 5 is strict", "15", L"5", false, "0"},
        {"band 6 takes 105", "15", L"6", false, "1"},
        {"letters from the file give band 0", "abc", nullptr, false, "0"},
        {"0 takes nothing", "15", L"0", false, "0"},
        {"empty entry keeps 15", "", nullptr, false, "2"},
    };
    for (const PercentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A run leaves features and marks on the items, so each row starts from a new project. The
        // located node and the context point into the old one and must be renewed with it.
        current = CurrentBuilder().Take();
        located = current->GetTopNodeAt(0)->GetChildList()->GetNodeAt(0);
        convert->SetConvertContext(current.get(), linked.get());
        // The percent field is filled when the dialog opens, so the file has to be written before
        // that.
        WriteConfig(std::string(R"(<c><Item name="综合单价价差" value=")") + c.configValue +
                    R"("/></c>)");
        CString field;
        const CString count =
            RunWithReference(located, SaveReference("reference.tqd9"), [&](Window& window) {
                if (c.typed != nullptr) {
                    EXPECT_TRUE(Widget<Text>(window, 1006)->userReplaceText(c.typed));
                }
                // Read after any typing, because this is the text OK writes to the file, even
                // where it is not a number.
                field = Widget<Text>(window, 1006)->getText();
            });
        EXPECT_EQ(count, CString::FromUtf8(c.count));
        EXPECT_NE(ReadConfig().find("value=\"" + field.ToUtf8() + "\""), std::string::npos);
    }
}

// Only the first entry named "综合单价价差" counts, for reading and for writing back; a file
// without it is still saved after a run.
TEST_F(ExtractionDialogTest, OnlyTheFirstPercentEntryIsReadAndWritten) {
    struct EntryCase {
        const char* name;
        const char* config;
        const char* shown;    // in the percent field at open
        const char* expected; // in the file after a run that typed 8 over it
    };
    // In the first row the search does not pass on to the 20: the empty entry counts as found and
    // the field shows 15. In the last row no entry is added; the typed 8 serves the run and is not
    // saved.
    const EntryCase cases[] = {
        {"an empty first entry stops the search",
         R"(<c><Item name="综合单价价差" value=""/><Item name="综合单价价差" value="20"/></c>)",
         "15", R"(<Item name="综合单价价差" value="8"/><Item name="综合单价价差" value="20"/>)"},
        {"the second entry keeps its value",
         R"(<c><Item name="综合单价价差" value="12"/><Item name="综合单价价差" value="20"/></c>)",
         "12", R"(<Item name="综合单价价差" value="8"/><Item name="综合单价价差" value="20"/>)"},
        {"without the entry the file is saved as it was", R"(<c><Item name="其他" value="1"/></c>)",
         "15", R"(<Item name="其他" value="1"/>)"},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        current = CurrentBuilder().Take();
        located = current->GetTopNodeAt(0)->GetChildList()->GetNodeAt(0);
        convert->SetConvertContext(current.get(), linked.get());
        WriteConfig(c.config);
        CString shown;
        RunWithReference(located, SaveReference("reference.tqd9"), [&](Window& window) {
            auto* percent = Widget<Text>(window, 1006);
            shown = percent->getText();
            EXPECT_TRUE(percent->userReplaceText(L"8"));
        });
        EXPECT_EQ(shown, CString::FromUtf8(c.shown));
        std::string config = ReadConfig();
        // The texts written above have no XML declaration, so finding one at position 0 proves
        // that the dialog rewrote the file.
        EXPECT_EQ(config.rfind("<?xml", 0), 0u) << "written by the dialog: " << config;
        // Blanks and line breaks are dropped from both texts, so indentation and the spacing
        // inside tags do not matter to the comparison.
        std::erase_if(config, [](char ch) { return ch == ' ' || ch == '\n' || ch == '\t'; });
        std::string expected = c.expected;
        std::erase_if(expected, [](char ch) { return ch == ' '; });
        EXPECT_NE(config.find(expected), std::string::npos) << config;
    }
}

TEST_F(ExtractionDialogTest, QuantityOnlyReferenceTakesTheFirstCandidate) {
    const CString path = SaveReference("quantity.tqd9", 1, L"2014版", L"工程量清单");
    // The price rule is off for such a reference, so the price no longer decides: the first item
    // takes 远 at 150 although 105 is nearer.
    EXPECT_EQ(RunWithReference(located, path), CString(L"2"));
    EXPECT_EQ(FirstFeatures(located, 0), CString(L"特征=远|TRUE")) << "first in walk order";
}

TEST_F(ExtractionDialogTest, MissingConfigurationKeeps15AndIsNotCreated) {
    // SetUp has written the file, so it must be removed before the dialog opens. The fallback of
    // 15 then accepts 105 and 640 and refuses 150, which gives the count of 2.
    std::filesystem::remove(ConfigPath());
    CString field;
    EXPECT_EQ(
        RunWithReference(located, SaveReference("reference.tqd9"),
                         [&](Window& window) { field = Widget<Text>(window, 1006)->getText(); }),
        CString(L"2"));
    EXPECT_EQ(field, CString(L"15"));
    EXPECT_FALSE(std::filesystem::exists(ConfigPath()));
}

TEST_F(ExtractionDialogTest, WithoutCurrentProjectTheNoticeShowsEmptyAndOkStaysDisabled) {
    // `located` stays usable because the fixture, not the service, owns the project. The label can
    // still name the division, but there is nothing to check the reference against.
    convert->SetConvertContext(nullptr, nullptr);
    const CString path = SaveReference("reference.tqd9");
    ScriptedDriver driver;
    driver.onWindow([&](Window& window) {
        EXPECT_EQ(Widget<Label>(window, 1013)->getText(), CString(L"当前定位项目划分为：土方工程"));
        Click(Widget<Button>(window, 1002));
        auto* notice = Widget<Label>(window, 1012);
        EXPECT_TRUE(notice->getVisible());
        EXPECT_EQ(notice->getText(), CString());
        EXPECT_FALSE(Widget<Button>(window, 1008)->getEnabled());
        Click(Widget<Button>(window, 1009));
    });
    driver.chooseFile(path);
    CGsUnConvExtractCharacter dialog(nullptr, located);
    dialog.open();
    EXPECT_TRUE(driver.verify().empty());
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(ExtractionDialogTest, WithoutConversionServiceTheLocationKeepsItsTemplateText) {
    convert->SetConvertContext(nullptr, nullptr);
    // With an empty context alone the label still names the division, as the test before this one
    // shows. Stopping the bundle is what reduces it to its prefix.
    bundle->Stop();
    ScriptedDriver driver;
    driver.onWindow([&](Window& window) {
        EXPECT_EQ(Widget<Label>(window, 1013)->getText(), CString(L"当前定位项目划分为："));
        Click(Widget<Button>(window, 1009));
    });
    CGsUnConvExtractCharacter dialog(nullptr, located);
    dialog.open();
    EXPECT_TRUE(driver.verify().empty());
}

} // namespace
