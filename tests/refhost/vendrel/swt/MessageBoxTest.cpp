// Message boxes and the open-file dialog: answers, owners and the record of what was shown.
#include "refhost/vendrel/swt/ScriptedDriver.h"
#include "vendrel/swt/SWT.h"
#include "vendrel/swt/Window.h"
#include "vendrel/swt/widgets/Display.h"
#include "vendrel/swt/widgets/MessageDialog.h"
#include "vendrel/swt/widgets/Shell.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

using namespace rcp::swt;
using namespace rcp::swt::widgets;
using refhost::ScriptedDriver;

TEST(MessageBoxTest, AnswersAreTheDriversWhenTheBoxHasThatButton) {
    struct Case {
        const char* name;
        UINT type;
        int given;
        int expected;
    } cases[] = {
        // Answers the box offers.
        {"ok", MB_OK | MB_ICONINFORMATION, IDOK, IDOK},
        {"yes of yes/no/cancel", MB_YESNOCANCEL | MB_ICONQUESTION, IDYES, IDYES},
        {"no of yes/no/cancel", MB_YESNOCANCEL | MB_ICONQUESTION, IDNO, IDNO},
        {"cancel of yes/no/cancel", MB_YESNOCANCEL | MB_ICONQUESTION, IDCANCEL, IDCANCEL},
        {"no of yes/no", MB_YESNO | MB_ICONQUESTION, IDNO, IDNO},
        {"cancel of ok/cancel", MB_OKCANCEL, IDCANCEL, IDCANCEL},
        // Answers it does not offer become its cancel answer.
        {"cancel to yes/no", MB_YESNO, IDCANCEL, IDNO},
        {"yes to ok", MB_OK, IDYES, IDOK},
        {"zero to yes/no/cancel", MB_YESNOCANCEL, 0, IDCANCEL},
        {"retry of retry/cancel", MB_RETRYCANCEL | MB_ICONWARNING, IDRETRY, IDRETRY},
        {"ok to retry/cancel", MB_RETRYCANCEL, IDOK, IDCANCEL},
        // A button set this host does not draw takes only OK.
        {"ok of an unknown set", 0x6, IDOK, IDOK},
        {"yes to an unknown set", 0x6, IDYES, IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDriver driver;
        refhost::ClearRecords();
        driver.answer(c.given);
        EXPECT_EQ(MessageBoxW(0, L"正文", L"提示", c.type), c.expected);
        ASSERT_EQ(refhost::MessageBoxes().size(), 1u);
        EXPECT_EQ(refhost::MessageBoxes()[0].answer, c.expected);
        EXPECT_EQ(driver.problems().empty(), c.given == c.expected);
    }
}

TEST(MessageBoxTest, RecordKeepsExactTextsIconButtonsAndOwner) {
    Shell owner(nullptr, SWT::DIALOG_TRIM | SWT::PRIMARY_MODAL);
    owner.setText(L"设置分摊量");
    owner.open();
    // This shell is never opened, so the active shell remains the owner. It can own a box just by
    // having its handle passed.
    Shell other(nullptr, SWT::DIALOG_TRIM);
    other.setText(L"别的");
    ScriptedDriver driver;
    refhost::ClearRecords();
    const CString text = L"检测到您当前工程还未保存，该功能不支持撤销，是否立即保存？";
    // An answer can be a callback that receives the box. Here it handles the first box, and the
    // two fixed answers queued next serve the other two.
    driver.answer([&](const refhost::MessageBoxRecord& box) {
        EXPECT_EQ(box.text, text); // the driver sees the box before answering
        return IDYES;
    });
    driver.answer(IDOK).answer(IDOK);
    EXPECT_EQ(MessageBoxW(0, text, L"提示", MB_YESNOCANCEL | MB_ICONQUESTION), IDYES);
    MessageBoxW(other.getHandle(), L"录入组件的话", L"录入组件", MB_OK | MB_ICONINFORMATION);
    // A null parent falls back to the active shell, as a zero handle does. Boxes raised this way
    // are marked as toolkit in the record, unlike direct MessageBoxW calls.
    MessageDialog::openWarning(nullptr, L"提示", L"文件为只读或已被占用，无法打开此工程!");
    owner.close();

    const auto& boxes = refhost::MessageBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].caption, L"提示");
    EXPECT_EQ(boxes[0].text, text);
    EXPECT_EQ(boxes[0].buttons(), MB_YESNOCANCEL);
    EXPECT_EQ(boxes[0].icon(), MB_ICONQUESTION);
    EXPECT_EQ(boxes[0].owner, owner.getHandle()); // the active shell owns unowned boxes
    EXPECT_EQ(boxes[0].ownerTitle, L"设置分摊量");
    EXPECT_FALSE(boxes[0].toolkit);
    EXPECT_EQ(boxes[1].owner, other.getHandle());
    EXPECT_EQ(boxes[1].caption, L"录入组件");
    EXPECT_EQ(boxes[1].icon(), MB_ICONINFORMATION);
    EXPECT_TRUE(boxes[2].toolkit);
    EXPECT_EQ(boxes[2].icon(), MB_ICONWARNING);
    EXPECT_EQ(boxes[2].owner, owner.getHandle());
    EXPECT_TRUE(driver.verify().empty());
}

TEST(MessageBoxTest, WithoutADriverBoxesAreCancelledAndReported) {
    refhost::ClearRecords();
    // With no driver the cancel answer is used, which for a yes/no box is No. The box is still
    // recorded, so the lists below hold both calls and one problem for each.
    EXPECT_EQ(MessageBoxW(0, L"无人", L"提示", MB_YESNO), IDNO);
    EXPECT_FALSE(MessageDialog::openQuestion(nullptr, L"提示", L"无人"));
    EXPECT_EQ(refhost::MessageBoxes().size(), 2u);
    EXPECT_EQ(refhost::Problems().size(), 2u);
    refhost::ClearRecords();
}

// Without a driver a window is closed, an open-file dialog and a drag are cancelled, and each
// is reported.
TEST(MessageBoxTest, WithoutADriverWindowsFilesAndDragsAreCancelledAndReported) {
    refhost::ClearRecords();
    rcp::application::Window window(nullptr);
    window.setShellStyle(SWT::DIALOG_TRIM | SWT::PRIMARY_MODAL);
    window.create();
    window.getShell()->setText(L"无人窗口");
    window.open();
    EXPECT_FALSE(window.isOpen());

    wchar_t name[16] = {};
    OPENFILENAMEW ofn;
    ofn.lpstrFile = name;
    ofn.nMaxFile = 16;
    ofn.lpstrTitle = L"无人选择";
    EXPECT_EQ(GetOpenFileNameW(&ofn), 0);
    EXPECT_EQ(refhost::RunDrag(refhost::DragRequest{}), HWND(0));

    const std::vector<CString>& problems = refhost::Problems();
    for (const wchar_t* told :
         {L"window \"无人窗口\" opened with no driver",
          L"open-file dialog \"无人选择\" shown with no driver", L"drag started with no driver"}) {
        SCOPED_TRACE(CString(told).ToUtf8());
        EXPECT_EQ(std::count_if(problems.begin(), problems.end(),
                                [told](const CString& problem) { return problem.Find(told) == 0; }),
                  1);
    }
    refhost::ClearRecords();
}

// The toolkit's dialogs: each with its icon and buttons, its answer from the driver.
TEST(MessageBoxTest, ToolkitDialogsShowTheirIconAndButtons) {
    ScriptedDriver driver;
    refhost::ClearRecords();
    driver.answer(IDOK).answer(IDOK).answer(IDOK).answer(IDCANCEL);
    MessageDialog::openInformation(nullptr, L"提示", L"信息");
    MessageDialog::openError(nullptr, L"错误", L"出错");
    EXPECT_TRUE(MessageDialog::openConfirm(nullptr, L"确认", L"继续吗"));
    EXPECT_FALSE(MessageDialog::openConfirm(nullptr, L"确认", L"继续吗"));
    const struct {
        UINT buttons;
        UINT icon;
    } expected[] = {{MB_OK, MB_ICONINFORMATION},
                    {MB_OK, MB_ICONERROR},
                    {MB_OKCANCEL, MB_ICONQUESTION},
                    {MB_OKCANCEL, MB_ICONQUESTION}};
    const auto& boxes = refhost::MessageBoxes();
    ASSERT_EQ(boxes.size(), std::size(expected));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(boxes[i].toolkit);
        EXPECT_EQ(boxes[i].buttons(), expected[i].buttons);
        EXPECT_EQ(boxes[i].icon(), expected[i].icon);
    }
    EXPECT_TRUE(driver.verify().empty());
}

TEST(OpenFileDialogTest, CallIsRecordedAndTheChosenPathFilled) {
    Shell owner(nullptr, SWT::DIALOG_TRIM | SWT::PRIMARY_MODAL);
    owner.setText(L"项目特征值套取-导入参照工程");
    owner.open();
    ScriptedDriver driver;
    refhost::ClearRecords();
    // The first call gets a path and the second is cancelled.
    driver.chooseFile(L"/tmp/参照.kqd9").cancelFile();

    static const wchar_t kFilter[] = L"清单工程文件(*.kqd9)\0*.kqd9\0\0";
    wchar_t name[260] = {};
    OPENFILENAMEW ofn;
    ofn.hwndOwner = GetActiveWindow();
    ofn.lpstrFilter = kFilter;
    ofn.lpstrFile = name;
    ofn.nMaxFile = 260;
    ofn.lpstrTitle = L"导入参照工程文件";
    EXPECT_EQ(GetOpenFileNameW(&ofn), 1);
    EXPECT_STREQ(name, L"/tmp/参照.kqd9");
    // Emptying the buffer first lets the check after the cancelled call show that nothing was
    // written to it.
    name[0] = 0;
    EXPECT_EQ(GetOpenFileNameW(&ofn), 0);
    EXPECT_EQ(name[0], 0);
    owner.close();

    const auto& calls = refhost::OpenFileDialogs();
    ASSERT_EQ(calls.size(), 2u);
    // The filter holds embedded nulls, so its length must be passed explicitly. The array has 24
    // characters, and leaving out the implicit terminator gives 23, which keeps the two written
    // trailing nulls.
    EXPECT_EQ(calls[0].filter, CString(kFilter, std::size(kFilter) - 1));
    // The description part is 6 characters plus the 8 of the bracketed pattern, 14 in all, and
    // ends right before the first null.
    EXPECT_EQ(calls[0].filter.Left(14), L"清单工程文件(*.kqd9)");
    EXPECT_EQ(calls[0].title, L"导入参照工程文件");
    EXPECT_EQ(calls[0].owner, owner.getHandle());
    EXPECT_EQ(calls[0].maxFile, 260u);
    EXPECT_TRUE(calls[0].chosen);
    EXPECT_FALSE(calls[1].chosen);
    EXPECT_TRUE(driver.verify().empty());
}

TEST(OpenFileDialogTest, PathLongerThanTheBufferIsRefused) {
    ScriptedDriver driver;
    refhost::ClearRecords();
    // The terminator counts against the buffer: 260 characters need 261 places and are refused,
    // while 259 need exactly 260 and fit.
    driver.chooseFile(CString(L'a', 260)).chooseFile(CString(L'b', 259));
    wchar_t name[260] = L"keep";
    OPENFILENAMEW ofn;
    ofn.lpstrFile = name;
    ofn.nMaxFile = 260;
    EXPECT_EQ(GetOpenFileNameW(&ofn), 0);
    // A refused path leaves the caller's buffer as it was, with no shortened copy in it.
    EXPECT_STREQ(name, L"keep");
    EXPECT_EQ(driver.problems().size(), 1u);
    EXPECT_EQ(GetOpenFileNameW(&ofn), 1);
    EXPECT_EQ(CString(name), CString(L'b', 259));
    EXPECT_EQ(GetOpenFileNameW(nullptr), 0);
}
