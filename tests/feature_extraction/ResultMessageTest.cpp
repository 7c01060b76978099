// The extraction result message: the count in red, the colour word in green, one button.
#include "CExtractCharResultMessage.h"
#include "refhost/vendrel/swt/ScriptedDriver.h"
#include "refhost/vendrel/swt/WidgetFinder.h"
#include "vendrel/swt/widgets/Button.h"
#include "vendrel/swt/widgets/Label.h"
#include "vendrel/swt/widgets/Shell.h"

#include <gtest/gtest.h>

using rcp::application::Window;
using rcp::swt::refhost::Click;
using rcp::swt::refhost::FindById;
using rcp::swt::refhost::ScriptedDriver;
using rcp::swt::widgets::Button;
using rcp::swt::widgets::Control;
using rcp::swt::widgets::Label;

namespace {

// Opens the message once for each count and checks it from the scripted driver's handler, while
// the window is up: label texts, two colours and the default button, whose click must close the
// window. The texts gathered there are joined and compared once the window is gone. Widget finds a
// control by id and type; for a missing one it records a failure but still returns the null, so
// the test runs on.
template <class T> T* Widget(Window& window, int id) {
    T* found = FindById<T>(*window.getShell(), id);
    EXPECT_NE(found, nullptr) << "control " << id;
    return found;
}

TEST(ExtractCharResultMessageTest, ShowsTheCountInRedAndTheColourWordInGreen) {
    for (int count : {0, 26, 1234}) {
        SCOPED_TRACE(count);
        ScriptedDriver driver;
        std::vector<CString> texts;
        driver.onWindow(L"提示", [&](Window& window) {
            for (Control* control : rcp::swt::refhost::AllControls(*window.getShell())) {
                if (dynamic_cast<Label*>(control) != nullptr) {
                    // Kept in control order, since the checks after open() go by index.
                    texts.push_back(control->getText());
                }
            }
            EXPECT_EQ(Widget<Label>(window, 1010)->getForeground(), RGB(255, 0, 0));
            EXPECT_EQ(Widget<Label>(window, 1011)->getForeground(), RGB(0, 166, 0));
            EXPECT_TRUE(Widget<Button>(window, 1)->isDefaultButton());
            EXPECT_TRUE(Click(Widget<Button>(window, 1)));
            EXPECT_FALSE(window.isOpen());
        });
        CExtractCharResultMessage message(nullptr, count);
        message.open();
        EXPECT_TRUE(driver.verify().empty());
        // An ASSERT, because the indexing below needs the labels to be there.
        ASSERT_EQ(texts.size(), 7u);
        // The second label opens the sentence and the first stands inside it, hence 1, 0, 2. For
        // 26 the join must read 此次合计匹配并套取了26条清单。
        EXPECT_EQ(texts[1] + texts[0] + texts[2], CString(L"此次合计匹配并套取了") +
                                                      CString::Formatted(L"%d", count) +
                                                      L"条清单。");
        EXPECT_EQ(texts[3] + texts[4] + texts[5],
                  CString(L"套取到项目特征的清单，在工程量列表中将以绿色背景色突出显示。"));
    }
}

} // namespace
