// createObject and the factories the library registers while it loads.
#include "CAzGsQuantityInputPart.h"
#include "CCcAzGsQuantityInputPart.h"
#include "CCcJxGsQuantityInputPart.h"
#include "CCcJzGsQuantityInputPart.h"
#include "CExtractCharacterValueActionNormal.h"
#include "CJxGsQuantityInputPart.h"
#include "CJzGsQuantityInputPart.h"
#include "CQxBillGsQuantityInputRCPPlugin.h"
#include "CTxGsQuantityInputPart.h"
#include "PluginTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Checks the objects and the ObjectCreation log lines that the library's exported entry produces,
// by calling createObject directly in a program the library is loaded with. Registration happens
// before main, so the load lines are judged from a copy taken during static initialisation. The
// tests of a single creation clear the shared log first and then compare it with the sequence the
// support header builds. Objects are reached as IObject and cast to the class or interface under
// test.
extern "C" sof::framework::IObject* createObject(const wchar_t* key);

namespace {

using plugintest::CLine;
using sof::framework::IObject;

// The returned pointer owns the object and deletes it through IObject; a null from createObject
// becomes an empty pointer, which is what the tests for unknown keys compare with.
std::unique_ptr<IObject> Create(const std::wstring& key) {
    return std::unique_ptr<IObject>(createObject(key.c_str()));
}

// The library is loaded with the test program, before main; the log as it stood then, before
// any test could clear it.
const std::vector<CLine> g_logAtStart = plugintest::CreationLog();

TEST(PluginEntryTest, LogHoldsTheRegistrationsInTableOrderFromTheStart) {
    // CreationLog returned its own vector, so the ClearLogRecords calls in other tests cannot
    // empty these lines, whatever order the tests run in.
    const std::vector<CLine>& log = g_logAtStart;
    const std::vector<CLine> expected = plugintest::LoadSequence();
    EXPECT_EQ(log, expected);
}

TEST(PluginEntryTest, EveryKeyCreatesANewObjectOfItsClass) {
    struct Case {
        std::wstring key;
        std::function<bool(IObject*)> isOfClass;
        int disciplineKind; // 0: not a panel
    };
    // The argument is a null pointer that serves for its type alone. The inner lambda uses it only
    // inside decltype, so nothing is captured, and a failed dynamic_cast makes the check false.
    const auto is = [](auto* typed) {
        return [](IObject* object) { return dynamic_cast<decltype(typed)>(object) != nullptr; };
    };
    // Kind 1 stands for both the CJx and the CTx panel, so the discipline alone would not show
    // that a key reached the right class; the cast check is needed beside it.
    const Case cases[] = {
        {L"ResourceInputPanels.CAzGsQuantityInputPanel", is((CAzGsQuantityInputPart*)nullptr), 256},
        {L"ResourceInputPanels.CCcAzGsQuantityInputPanel", is((CCcAzGsQuantityInputPart*)nullptr),
         4},
        {L"rcp::core::app::QxBillGsQuantityInput", is((CQxBillGsQuantityInputRCPPlugin*)nullptr),
         0},
        {L"vendrel.rcp.actions.qd.ExtractCharacterValue",
         is((CExtractCharacterValueActionNormal*)nullptr), 0},
        {L"ResourceInputPanels.CJxGsQuantityInputPanel", is((CJxGsQuantityInputPart*)nullptr), 1},
        {L"ResourceInputPanels.CCcJxGsQuantityInputPanel", is((CCcJxGsQuantityInputPart*)nullptr),
         8},
        {L"ResourceInputPanels.CJzGsQuantityInputPanel", is((CJzGsQuantityInputPart*)nullptr), 64},
        {L"ResourceInputPanels.CCcJzGsQuantityInputPanel", is((CCcJzGsQuantityInputPart*)nullptr),
         2},
        {L"ResourceInputPanels.CTxGsQuantityInputPanel", is((CTxGsQuantityInputPart*)nullptr), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.key).ToUtf8());
        // Both objects are alive when their addresses are compared. If the first were released
        // before the second was made, the allocator could hand out the same address again and the
        // comparison would prove nothing.
        const auto first = Create(c.key);
        const auto second = Create(c.key);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_NE(first, second);
        EXPECT_TRUE(c.isOfClass(first.get()));
        // The activator and the action carry 0 and skip this part, since they are not expected to
        // be panels.
        if (c.disciplineKind != 0) {
            auto* panel = dynamic_cast<CGsQuantityInputPart*>(first.get());
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(panel->GetDisciplineKind(), c.disciplineKind);
        }
    }
}

TEST(PluginEntryTest, KeyDifferingInLetterCaseGivesNullAndOnlyTheSearchLines) {
    // The last word begins with a small p where the registered key has a capital one, so a lookup
    // that ignored case would find a factory and fail the test.
    const std::wstring key = L"ResourceInputPanels.CAzGsQuantityInputpanel";
    refhost::ClearLogRecords();
    EXPECT_EQ(Create(key), nullptr);
    // A key that is not found gives eight lines: four for the search and two for each of two map
    // reads.
    EXPECT_EQ(plugintest::CreationLog(), plugintest::CreateSequence(key, false));
}

TEST(PluginEntryTest, FoundKeyReadsTheMapAThirdTime) {
    const std::wstring key = L"vendrel.rcp.actions.qd.ExtractCharacterValue";
    refhost::ClearLogRecords();
    EXPECT_NE(Create(key), nullptr);
    // A found key gives ten lines, two more than a missing one. The object has been destroyed by
    // now, so a line written by its destructor to this log would also break the equality.
    EXPECT_EQ(plugintest::CreationLog(), plugintest::CreateSequence(key, true));
}

TEST(PluginEntryTest, EmptyAndNullKeysGiveNull) {
    EXPECT_EQ(Create(L""), nullptr);
    // The null goes straight to createObject, because Create takes a std::wstring and building one
    // from a null pointer is undefined.
    EXPECT_EQ(createObject(nullptr), nullptr);
}

TEST(PluginEntryTest, PanelsKeepTheirIdAndInputAreaKeyAndAnswerNoQuery) {
    auto object = Create(L"ResourceInputPanels.CJzGsQuantityInputPanel");
    // The unique_ptr keeps ownership; panel is a second view of the same object and must not be
    // deleted or outlive it.
    auto* panel = dynamic_cast<CGsQuantityInputPart*>(object.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetPanelId(), L"");
    panel->SetPanelId(L"qx.ResourceInput.CJzGsQuantityInputPanel");
    EXPECT_EQ(panel->GetPanelId(), L"qx.ResourceInput.CJzGsQuantityInputPanel");
    EXPECT_FALSE(panel->IsSupported(L"检测概算转清单模块支持", nullptr));
}

TEST(PluginEntryTest, ActionStartsDisabledAsAnEmptyPushButton) {
    auto object = Create(L"vendrel.rcp.actions.qd.ExtractCharacterValue");
    // IAction is reached by a run-time cast from IObject, so a null here means that the created
    // class does not offer the interface.
    auto* action = dynamic_cast<rcp::Interface::IAction*>(object.get());
    ASSERT_NE(action, nullptr);
    EXPECT_FALSE(action->isEnabled());
    EXPECT_EQ(action->getText(), L"");
    EXPECT_EQ(action->getStyle(), rcp::Interface::IAction::AS_PUSH_BUTTON);
}

} // namespace
