// The bill project manager: relays to sub-listeners, capability answers, and the two events
// that open the plug-in's dialogs.
#include "CGsBillProjectManager.h"
#include "ExtractionDialogFixture.h"
#include "refhost/vendrel/swt/ScriptedDriver.h"
#include "refhost/vendrel/swt/WidgetFinder.h"
#include "vendrel/swt/Window.h"
#include "vendrel/swt/widgets/CTabFolder.h"
#include "vendrel/swt/widgets/Label.h"
#include "vendrel/swt/widgets/Shell.h"

#include <new>
#include <vector>

// The manager grows its array with the non-throwing array new; while this count is positive,
// that allocation fails (each failure lowers it), as it would when memory runs out.
static int g_failingArrayAllocations = 0;

// This replaces the operator for the whole test program, so any non-throwing array allocation uses
// up the count. A test must therefore set it directly before the call that is meant to fail.
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (g_failingArrayAllocations > 0) {
        --g_failingArrayAllocations;
        return nullptr;
    }
    try {
        // The memory comes from the ordinary array new, so the matching delete[] can release it.
        // That operator throws on failure, and an exception leaving this noexcept function would
        // end the program, hence the catch.
        return ::operator new[](size);
    } catch (...) {
        return nullptr;
    }
}

using extraction_fixtures::ExtractionDialogTest;
using rcp::application::Window;
using rcp::swt::refhost::ScriptedDriver;

namespace {

// Records what reaches it, the undone ids spelt out.
class CRecordingSubListener : public IGsBillProjectSubListener {
public:
    // What data points to depends on the event name. For "资源录入撤销" it is a vector of words, which
    // is copied into the line at once. For other names the type is not known here, so only null or
    // not null is noted.
    void OnProjectEvent(const CString& name, void* data) override {
        CString line = name + L":";
        if (name == L"资源录入撤销") {
            for (const CString& word : *static_cast<std::vector<CString>*>(data)) {
                line += L"[" + word + L"]";
            }
        } else {
            line += data == nullptr ? CString(L"null") : CString(L"data");
        }
        lines.push_back(line);
    }
    // One entry for each call, in the order the calls came, so its size is also the number of
    // notifications.
    std::vector<CString> lines;
};

TEST(BillProjectManagerTest, RelaysUndoneIdsAsWordsAndTheCloseEvent) {
    struct RelayCase {
        const wchar_t* text;
        const wchar_t* expected;
    };
    // Empty parts between semicolons are dropped, so the first text gives two words. A text
    // without any word is still relayed, with an empty list, and does not suppress the event.
    const RelayCase cases[] = {
        {L"1001;;1002;", L"资源录入撤销:[1001][1002]"},
        {L"7", L"资源录入撤销:[7]"},
        {L"", L"资源录入撤销:"},
        {L";;;", L"资源录入撤销:"},
    };
    for (const RelayCase& c : cases) {
        SCOPED_TRACE(CString(c.text).ToUtf8());
        CGsBillProjectManager manager;
        CRecordingSubListener listener;
        ASSERT_TRUE(manager.AddListener(&listener));
        // The event passes untyped data, and a plain void pointer does not accept a pointer to
        // const text.
        manager.OnSoftwareEvent(L"资源录入撤销", const_cast<wchar_t*>(c.text));
        // All ids of one text arrive in a single notification, not in one for each id.
        ASSERT_EQ(listener.lines.size(), 1u);
        EXPECT_EQ(listener.lines[0], CString(c.expected));
    }
    CGsBillProjectManager manager;
    CRecordingSubListener listener;
    manager.AddListener(&listener);
    int project = 0;
    manager.OnSoftwareEvent(L"关闭工程前", &project);
    // The trailing space makes it a different name: event names must match exactly.
    manager.OnSoftwareEvent(L"关闭工程前 ", &project); // not the event
    manager.OnSoftwareEvent(L"保存工程前", &project);  // not relayed
    EXPECT_EQ(listener.lines, std::vector<CString>{L"关闭工程前:data"});
    // Without sub-listeners nothing happens.
    CGsBillProjectManager alone;
    alone.OnSoftwareEvent(L"资源录入撤销", const_cast<wchar_t*>(L"1;2"));
    alone.OnSoftwareEvent(L"关闭工程前", &project);
}

TEST(BillProjectManagerTest, SubListenersKeepTheirOrderAndDuplicates) {
    CGsBillProjectManager manager;
    CRecordingSubListener first;
    CRecordingSubListener second;
    // Nothing has been added yet, so there is nothing to remove and the answer is false.
    EXPECT_FALSE(manager.RemoveListener(&first));
    // The capacity doubles when an addition finds the array full: 1, 2, 4, then 8 for the fifth
    // entry. The fourth still fits and leaves it at 4.
    const int capacities[] = {1, 2, 4, 4, 8};
    CRecordingSubListener* order[] = {&first, &second, &first, &second, &first};
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(manager.AddListener(order[i]));
        EXPECT_EQ(manager.GetListenerCapacity(), capacities[i]);
    }
    EXPECT_EQ(manager.GetListenerCount(), 5);
    manager.NotifyListeners(L"关闭工程前", nullptr);
    // A listener is called once for each time it was added, so first gets three calls and second
    // two from this one event.
    EXPECT_EQ(first.lines.size(), 3u);
    EXPECT_EQ(second.lines.size(), 2u);
    // A removal takes out the earliest entry of that listener and no more. From first, second,
    // first, second, first, these two calls remove the two at the front.
    EXPECT_TRUE(manager.RemoveListener(&first));
    EXPECT_TRUE(manager.RemoveListener(&second));
    EXPECT_EQ(manager.GetListenerCount(), 3); // first, second, first
    manager.NotifyListeners(L"关闭工程前", nullptr);
    // The three remaining entries add two calls for first, 3 + 2 = 5, and one for second, 2 + 1 =
    // 3.
    EXPECT_EQ(first.lines.size(), 5u);
    EXPECT_EQ(second.lines.size(), 3u);
    EXPECT_TRUE(manager.RemoveListener(&first));
    EXPECT_TRUE(manager.RemoveListener(&first));
    // Both remaining entries of first are gone after the two calls above, so the third finds none
    // and the one entry of second is left.
    EXPECT_FALSE(manager.RemoveListener(&first));
    EXPECT_EQ(manager.GetListenerCount(), 1);
}

TEST(BillProjectManagerTest, FailedGrowthLeavesTheArrayAsItWas) {
    CGsBillProjectManager manager;
    CRecordingSubListener first;
    CRecordingSubListener second;
    ASSERT_TRUE(manager.AddListener(&first));
    // Set once the first listener is in. The array is then full at capacity 1, so the next
    // addition has to allocate and meets the failure.
    g_failingArrayAllocations = 1;
    EXPECT_FALSE(manager.AddListener(&second));
    // Zero shows that the growth really used up the failure, and that none is left over for a
    // later allocation.
    EXPECT_EQ(g_failingArrayAllocations, 0);
    EXPECT_EQ(manager.GetListenerCount(), 1);
    EXPECT_EQ(manager.GetListenerCapacity(), 1);
    // The listener added earlier is still reached after the failed growth, and the refused one is
    // not.
    manager.NotifyListeners(L"关闭工程前", nullptr);
    EXPECT_EQ(first.lines.size(), 1u);
    EXPECT_TRUE(second.lines.empty());
    EXPECT_TRUE(manager.AddListener(&second)) << "the next growth succeeds";
    EXPECT_EQ(manager.GetListenerCapacity(), 2);
}

TEST(BillProjectManagerTest, AnswersBothEstimateToBillQueries) {
    CGsBillProjectManager manager;
    EXPECT_TRUE(manager.IsSupported(L"检测概算转清单模块支持", nullptr));
    EXPECT_TRUE(manager.IsSupported(L"检测Ostrel概算转清单模块支持", nullptr));
    // As with events, one extra space makes the query unknown, and the answer is false.
    EXPECT_FALSE(manager.IsSupported(L"检测概算转清单模块支持 ", nullptr));
}

TEST_F(ExtractionDialogTest, ExtractionEventOpensTheImportDialogOnTheLocatedNode) {
    CGsBillProjectManager manager;
    ScriptedDriver driver;
    manager.OnSoftwareEvent(L"项目特征值套取", nullptr); // ignored: no window step is used
    // Checked before any step is registered, so that a window opened by the event without data
    // would not be taken for the expected one.
    EXPECT_TRUE(driver.problems().empty());
    driver.onWindow(L"项目特征值套取-导入参照工程", [](Window& window) {
        // The label is found by its control id, since its text is what is being checked.
        auto* location =
            rcp::swt::refhost::FindById<rcp::swt::widgets::Label>(*window.getShell(), 1013);
        ASSERT_NE(location, nullptr);
        EXPECT_EQ(location->getText(), CString(L"当前定位项目划分为：土方工程"));
        rcp::swt::refhost::Click(rcp::swt::refhost::FindById(*window.getShell(), 1009));
    });
    // The data of this event is the located node, and the dialog names it in the label checked
    // above.
    manager.OnSoftwareEvent(L"项目特征值套取", located);
    EXPECT_TRUE(driver.verify().empty());
}

TEST_F(ExtractionDialogTest, UnconvertedEventOpensTheDialogExceptForBudgetPluginProjects) {
    struct UnConvCase {
        const wchar_t* attribute; // null: not set
        bool opens;
    };
    // A project without the attribute is treated like one with "否". Only "是" keeps the dialog from
    // opening.
    const UnConvCase cases[] = {{nullptr, true}, {L"否", true}, {L"是", false}};
    for (const UnConvCase& c : cases) {
        SCOPED_TRACE(c.attribute ? CString(c.attribute).ToUtf8() : "unset");
        refhost::model::CProjectBuilder builder = CurrentBuilder();
        if (c.attribute != nullptr) {
            builder.HeaderAttribute(L"施工图预算插件工程", c.attribute);
        }
        builder.AddSubItem(builder.AddComponent(true, L"保护帽", L"保护帽一"), L"子项", L"类型", 1,
                           {{L"基数", L"3"}});
        builder.AddSubItem(builder.AddComponent(true, L"接地装置", L"接地一"), L"子项", L"类型", 1,
                           {{L"基数", L"2"}});
        // Assigning the new project lets go of the one from the case before. The context is given
        // plain pointers, so it must be set again before the next event uses it.
        current = builder.Take();
        convert->SetConvertContext(current.get(), linked.get());
        CGsBillProjectManager manager;
        ScriptedDriver driver;
        // Stays at -1 if the step never runs, which no real tab count could be.
        int tabs = -1;
        // The step is registered only where a window is due, as an unused step would be left over
        // when verify() is called.
        if (c.opens) {
            driver.onWindow([&](Window& window) {
                auto* folder = rcp::swt::refhost::FindByType<rcp::swt::widgets::CTabFolder>(
                    *window.getShell());
                ASSERT_NE(folder, nullptr);
                tabs = folder->getItemCount();
                window.getShell()->closeBox();
            });
        }
        // The event without a project must open nothing. There is a single step at most, so a
        // window opened here would use it up before the real event below.
        manager.OnSoftwareEvent(L"显示未转换组件", nullptr);
        manager.OnSoftwareEvent(L"显示未转换组件", current.get());
        EXPECT_TRUE(driver.verify().empty());
        if (c.opens) {
            // One tab for each of the two components added above.
            EXPECT_EQ(tabs, 2);
        }
    }
}

} // namespace
