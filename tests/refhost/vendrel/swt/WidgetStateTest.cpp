// Widget state and notifications: check buttons, pane buttons, tab selection, focus, handles,
// lookup by text and guarded typing.
#include "refhost/vendrel/swt/ScriptedDriver.h"
#include "refhost/vendrel/swt/WidgetFinder.h"
#include "vendrel/swt/CSingleImageLoader.h"
#include "vendrel/swt/ImageList.h"
#include "vendrel/swt/SWT.h"
#include "vendrel/swt/event/SelectionListener.h"
#include "vendrel/swt/widgets/Button.h"
#include "vendrel/swt/widgets/CTabFolder.h"
#include "vendrel/swt/widgets/CTabPaneContainer.h"
#include "vendrel/swt/widgets/Display.h"
#include "vendrel/swt/widgets/Label.h"
#include "vendrel/swt/widgets/Shell.h"
#include "vendrel/swt/widgets/Text.h"

#include <gtest/gtest.h>
#include <memory>

using namespace rcp::swt;
using namespace rcp::swt::widgets;

namespace {
// Checks what widgets report and when. The tests attach this recorder as a listener, change a
// widget once by code and once as a user would, and compare the stored events with the widget's
// state. Check buttons and pane buttons stay silent when code sets them, while tab selection by
// code does notify. Further tests cover focus, handles, lookup in a widget tree, filtered typing,
// the standard pictures and scripted drops. The widgets need no running event loop: a click or a
// typed text is a direct call whose result says whether it was accepted.
struct Recorder : event::SelectionListener {
    std::vector<event::SelectionEvent> events;
    // Stores a copy, because the event arrives by reference and the tests read the list after
    // delivery is over.
    void widgetSelected(event::SelectionEvent& event) override { events.push_back(event); }
};
} // namespace

TEST(CheckButtonTest, ClickTogglesAndNotifiesWhileCodeNotifiesNoOne) {
    Shell shell(nullptr, SWT::DIALOG_TRIM);
    Button check(&shell, SWT::CHECK);
    check.setId(1003);
    Recorder recorder;
    check.addSelectionListener(&recorder);

    // Sets a known starting state, so the first click below must report false and the second true.
    check.setSelection(true);
    EXPECT_TRUE(check.getSelection());
    EXPECT_TRUE(recorder.events.empty());

    ASSERT_TRUE(check.click());
    ASSERT_TRUE(check.click());
    ASSERT_EQ(recorder.events.size(), 2u);
    // Events carry the state after the toggle, not the one before it.
    EXPECT_FALSE(recorder.events[0].checked);
    EXPECT_TRUE(recorder.events[1].checked);
    EXPECT_EQ(recorder.events[0].widget, &check);
    EXPECT_EQ(recorder.events[0].id, 1003);
    EXPECT_TRUE(check.getSelection());
}

TEST(CheckButtonTest, DisabledOrHiddenButtonsIgnoreClicks) {
    Shell shell(nullptr, SWT::DIALOG_TRIM);
    Composite area(&shell, SWT::NONE);
    Button button(&area, SWT::PUSH);
    Recorder recorder;
    button.addSelectionListener(&recorder);
    // Each condition is switched on alone and undone before the next, so a refused click has a
    // single cause: the button disabled, its parent disabled, its parent hidden. Only the last
    // click gets through, which explains the one event.
    button.setEnabled(false);
    EXPECT_FALSE(button.click());
    button.setEnabled(true);
    area.setEnabled(false); // a disabled parent disables its children
    EXPECT_FALSE(button.click());
    area.setEnabled(true);
    area.setVisible(false);
    EXPECT_FALSE(button.click());
    area.setVisible(true);
    EXPECT_TRUE(button.click());
    EXPECT_EQ(recorder.events.size(), 1u);
}

TEST(CheckButtonTest, ListenerRemovedDuringDeliveryIsSkipped) {
    Button button(nullptr, SWT::PUSH);
    Recorder second;
    struct Remover : event::SelectionListener {
        Button* button;
        event::SelectionListener* other;
        void widgetSelected(event::SelectionEvent&) override {
            // Runs in the middle of delivery and changes the listener list that is being walked.
            button->removeSelectionListener(other);
        }
    } first;
    first.button = &button;
    first.other = &second;
    // Registration order matters here: the remover must be called first, or the second listener
    // would have its event before it is taken off.
    button.addSelectionListener(&first);
    button.addSelectionListener(&second);
    // The second listener was still registered when the click began, so an empty list shows that
    // removal takes effect within the same delivery.
    button.click();
    EXPECT_TRUE(second.events.empty());
}

// The quantity panel's toggle: AddButton("隐藏已录入工程量 ", 115, false, true, 1, 5, image 59,
// none, 115).
TEST(TabPaneContainerTest, ToggleButtonIsACheckButtonReportingTheContainerAndId) {
    CTabPaneContainer container(nullptr, SWT::NONE);
    container.createWidget();
    container.getTabTheme()->SetUseStaticEdge(1);
    rcp::swt::ImageList* images = CSingleImageLoader::GetStandardImageList();
    Recorder recorder;
    container.addSelectionListener(&recorder);
    int index = container.AddButton(L"隐藏已录入工程量 ", 115, false, true, 1, 5,
                                    images->getIcon(59), 0, 115);
    // AddButton returns the position of the new button, which is also the index for GetButtonAt.
    // An index past the end gives null, as checked below.
    EXPECT_EQ(index, 0);
    CTabPaneButton* button = container.GetButtonAt(0);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getId(), 115);
    EXPECT_EQ(button->getText(), L"隐藏已录入工程量 ");
    EXPECT_TRUE(button->IsCheckable());
    EXPECT_EQ(GetIconName(button->GetImage()), L"hide-entered");
    EXPECT_EQ(button->GetDisabledImage(), 0u);
    EXPECT_EQ(button->GetCommandId(), 115);
    EXPECT_EQ(container.GetButtonAt(1), nullptr);

    // Setting the check by code leaves the button on without an event, so the two clicks below
    // report off and then on.
    button->SetCheck(true);
    EXPECT_TRUE(recorder.events.empty());

    // One click goes through the finder and one straight to the button. Both must produce the same
    // kind of event.
    EXPECT_TRUE(refhost::Click(refhost::FindById(container, 115)));
    EXPECT_TRUE(button->click());
    ASSERT_EQ(recorder.events.size(), 2u);
    for (const auto& event : recorder.events) {
        // Listeners sit on the container, so the event names the container as its widget and
        // carries the button itself as the item.
        EXPECT_EQ(event.widget, &container);
        EXPECT_EQ(event.id, 115);
        EXPECT_EQ(event.item, button);
    }
    EXPECT_FALSE(recorder.events[0].checked);
    EXPECT_TRUE(recorder.events[1].checked);
    EXPECT_TRUE(button->GetCheck());
}

TEST(TabPaneContainerTest, TabsTitlesAndSelectionByCodeNotify) {
    CTabPaneContainer container(nullptr, SWT::NONE);
    Label first(&container, SWT::NONE);
    Label second(&container, SWT::NONE);
    rcp::swt::ImageList* images = CSingleImageLoader::GetStandardImageList();
    EXPECT_EQ(container.InsertItem(0, L"概算工程量", &first, images->getIcon(44), 0), 0);
    // Position 9 is beyond the end, so the tab is appended and the returned index is 1. The last
    // argument, 7, comes back later as the item's data.
    EXPECT_EQ(container.InsertItem(9, L"第二", &second, 0, 7), 1);
    // Attached after the tabs are inserted, so the count below covers just the calls that follow.
    Recorder recorder;
    container.addSelectionListener(&recorder);
    container.SetSelIndex(0);
    container.getTabTheme()->setTabColor(1, 0x000000FF);
    container.SetHeaderTitle(L"未录入工程量：3条");
    container.getTabItem(0)->setTitle(L"预算工程量");

    // Of the four calls above, the selection alone raises an event. Colour, header and title
    // changes are silent.
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].index, 0);
    EXPECT_EQ(container.GetSelIndex(), 0);
    EXPECT_TRUE(first.getVisible());
    EXPECT_FALSE(second.getVisible());
    EXPECT_EQ(container.getTabItem(0)->getTitle(), L"预算工程量");
    EXPECT_EQ(container.getTabItem(1)->getData(), 7);
    EXPECT_EQ(container.getTabItem(2), nullptr);
    EXPECT_EQ(container.getTabTheme()->getTabColor(1, 0), 0x000000FFu);
    // The second argument is returned for a tab with no colour set: tab 2 has none and gives 42,
    // while tab 1 gives its own colour and not the 0 passed.
    EXPECT_EQ(container.getTabTheme()->getTabColor(2, 42), 42u);
    EXPECT_EQ(container.GetHeaderTitle(), L"未录入工程量：3条");
    container.SetSelIndex(5); // out of range: nothing
    EXPECT_EQ(recorder.events.size(), 1u);
}

TEST(TabFolderTest, SelectionByCodeNotifiesAndShowsOnlyTheSelectedPage) {
    CTabFolder folder(nullptr, SWT::TOP);
    Composite pageA(&folder, SWT::NONE);
    Composite pageB(&folder, SWT::NONE);
    CTabItem a(&folder, SWT::NONE);
    CTabItem b(&folder, SWT::NONE);
    a.setText(L"基础防护");
    b.setText(L"保护帽");
    a.setControl(&pageA);
    b.setControl(&pageB);
    Recorder recorder;
    folder.addSelectionListener(&recorder);
    // Selection works by index or by item, and both forms notify. The second call goes back to the
    // first tab, so its event has index 0.
    folder.setSelection(1);
    folder.setSelection(&a);
    ASSERT_EQ(recorder.events.size(), 2u);
    EXPECT_EQ(recorder.events[0].item, &b);
    EXPECT_EQ(recorder.events[1].index, 0);
    EXPECT_EQ(folder.getSelection(), &a);
    EXPECT_TRUE(pageA.getVisible());
    EXPECT_FALSE(pageB.getVisible());
    // Valid indices are 0 and 1. An index past them is ignored and adds no event.
    folder.setSelection(2);
    EXPECT_EQ(recorder.events.size(), 2u);
}

TEST(FocusTest, OneControlHasTheFocusAndHiddenOrDisabledOnesGetNone) {
    Shell shell(nullptr, SWT::DIALOG_TRIM);
    Text a(&shell, SWT::BORDER);
    Text b(&shell, SWT::BORDER);
    EXPECT_TRUE(a.setFocus());
    EXPECT_TRUE(a.isFocusControl());
    // Moving the focus by handle must take it from the first field, as a call on the widget would.
    SetFocus(b.getHandle());
    EXPECT_FALSE(a.isFocusControl());
    EXPECT_TRUE(b.isFocusControl());
    EXPECT_EQ(GetFocus(), b.getHandle());
    EXPECT_EQ(shell.getFocusControl(), &b);
    a.setVisible(false);
    EXPECT_FALSE(a.setFocus());
    // Shown again before it is disabled, so the next refusal can come only from the disabled
    // state.
    a.setVisible(true);
    a.setEnabled(false);
    EXPECT_FALSE(a.setFocus());
    // A refused request leaves the focus where it was.
    EXPECT_TRUE(b.isFocusControl());
    {
        Text gone(&shell, SWT::NONE);
        gone.setFocus();
    }
    // Destroying the focused control clears the focus. It is not passed on to either of the
    // remaining fields.
    EXPECT_EQ(GetFocus(), 0u);
}

// Owners may end before what they hold (members end in either order): nothing is touched.
TEST(WidgetLifetimeTest, AChildOrTabItemOutlivingItsParentForgetsIt) {
    auto parent = std::make_unique<Composite>(nullptr, SWT::NONE);
    Label child(parent.get(), SWT::NONE);
    auto folder = std::make_unique<CTabFolder>(parent.get(), SWT::TOP);
    CTabItem item(folder.get(), SWT::NONE);
    item.setText(L"页");
    folder.reset();
    item.setControl(&child);
    parent.reset();
    EXPECT_EQ(child.getParent(), nullptr);
}

// A shell's close box closes it only when it has one.
TEST(WidgetLifetimeTest, ACloseBoxClosesAShellThatHasOne) {
    for (const bool withBox : {true, false}) {
        SCOPED_TRACE(withBox);
        Shell shell(nullptr, withBox ? SWT::DIALOG_TRIM : SWT::NONE);
        shell.open();
        shell.open(); // once open, again changes nothing
        shell.closeBox();
        EXPECT_EQ(shell.isOpen(), !withBox);
    }
}

TEST(WindowHandleTest, HandlesAreUniqueAndFindTheirWidgetWhileItLives) {
    HWND stale = 0;
    {
        Label first(nullptr, SWT::NONE);
        Label second(nullptr, SWT::NONE);
        EXPECT_NE(first.getHandle(), 0u);
        EXPECT_NE(first.getHandle(), second.getHandle());
        EXPECT_EQ(refhost::FindWidgetByHandle(first.getHandle()), &first);
        stale = first.getHandle();
    }
    // The handle value outlives the widget, but looking it up gives null instead of a dangling
    // pointer.
    EXPECT_EQ(refhost::FindWidgetByHandle(stale), nullptr);
    Label later(nullptr, SWT::NONE);
    // A handle just released is not given to the next widget, so an old value cannot find the
    // wrong one.
    EXPECT_NE(later.getHandle(), stale);
    EXPECT_EQ(refhost::FindWidgetByHandle(0), nullptr);
}

TEST(WidgetFinderTest, FindsByTextWithOrWithoutMnemonicAndByType) {
    Shell shell(nullptr, SWT::DIALOG_TRIM);
    Button browse(&shell, SWT::PUSH);
    browse.setText(L"浏览(&B)...");
    Composite inner(&shell, SWT::NONE);
    Button check(&inner, SWT::CHECK);
    check.setText(L"A && B");
    check.setId(7);
    EXPECT_EQ(refhost::FindByText(shell, L"浏览(&B)..."), &browse);
    // A caption matches as written or with its mnemonic marks resolved: a single & is dropped, and
    // && stands for one &, so the check button is found as "A & B".
    EXPECT_EQ(refhost::FindByText(shell, L"浏览(B)..."), &browse);
    EXPECT_EQ(refhost::FindByText(shell, L"A & B"), &check);
    EXPECT_EQ(refhost::FindByText(shell, L"没有"), nullptr);
    // The index counts matches from 0 and the search goes into nested composites: the browse
    // button is 0, the check button inside the inner composite is 1, and 2 finds nothing.
    EXPECT_EQ(refhost::FindByType<Button>(shell, 1), &check);
    EXPECT_EQ(refhost::FindByType<Button>(shell, 2), nullptr);
    EXPECT_EQ(refhost::FindById<Button>(shell, 7), &check);
    // The id exists but belongs to a button, so asking for another type gives null instead of a
    // wrong cast.
    EXPECT_EQ(refhost::FindById<Text>(shell, 7), nullptr);
    // A null widget counts as a failed click, so the result of a lookup can be passed on without a
    // check.
    EXPECT_FALSE(refhost::Click(nullptr));
}

TEST(TextFieldTest, TypingGoesThroughTheInstalledFilter) {
    Shell shell(nullptr, SWT::DIALOG_TRIM);
    Text field(&shell, SWT::BORDER | SWT::RIGHT);
    Text readOnly(&shell, SWT::READ_ONLY);
    struct DigitsOnly : ITextInputFilter {
        bool acceptInput(const Text&, const CString& text) override {
            // One character outside 0 to 9 rejects the whole text. An empty text passes, because
            // the loop has nothing to refuse.
            for (wchar_t c : text.str()) {
                if (c < L'0' || c > L'9')
                    return false;
            }
            return true;
        }
    } digits;
    // Returns the filter that was installed before, which is null the first time.
    EXPECT_EQ(field.setInputFilter(&digits), nullptr);
    EXPECT_TRUE(field.userType(L"15"));
    EXPECT_FALSE(field.userType(L"x"));
    // The refused character left the earlier text untouched.
    EXPECT_EQ(field.getText(), L"15");
    field.setText(L"abc"); // code is not filtered
    EXPECT_EQ(field.getText(), L"abc");
    // Takes the filter off and hands it back. It is declared after the field and so destroyed
    // before it, which makes the field outlive its filter.
    EXPECT_EQ(field.setInputFilter(nullptr), &digits);
    // The dot would have failed the digit check, so success shows that the filter no longer
    // applies.
    EXPECT_TRUE(field.userReplaceText(L"1.5"));
    EXPECT_FALSE(readOnly.userType(L"a"));
    // Typing gave this field the focus, and the refused attempt on the read-only field did not
    // move it.
    EXPECT_TRUE(field.isFocusControl());
}

TEST(StandardImageListTest, NamedPicturesStandAtTheIndicesTheListsUse) {
    rcp::swt::ImageList* images = CSingleImageLoader::GetStandardImageList();
    // Both calls give the same list, so indices and icon handles obtained in different places
    // refer to the same pictures.
    ASSERT_EQ(images, CSingleImageLoader::GetStandardImageList());
    struct Case {
        int index;
        const wchar_t* name;
    } cases[] = {{23, L"ration"},
                 {24, L"material"},
                 {25, L"material-owner-supplied"},
                 {27, L"equipment"},
                 {36, L"equipment-owner-supplied"},
                 {44, L"estimate-quantities"},
                 {55, L"converted"},
                 {56, L"lump-sum-fee"},
                 {59, L"hide-entered"},
                 {61, L"layer"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_NE(images->getIcon(c.index), 0u);
        EXPECT_EQ(images->getName(c.index), c.name);
    }
    // Valid indices run from 0 to 63. The first one past the end and a negative one both give 0
    // instead of an icon.
    EXPECT_EQ(images->getImageCount(), 64);
    EXPECT_EQ(images->getIcon(64), 0u);
    EXPECT_EQ(images->getIcon(-1), 0u);
    EXPECT_EQ(GetIconName(LoadSystemIcon(IDI_INFORMATION)), L"information");
    // The named constant and the plain number 32516 are the same identifier and give the same
    // icon. An unknown number gives 0.
    EXPECT_EQ(LoadSystemIcon(IDI_INFORMATION), LoadSystemIcon(32516));
    EXPECT_EQ(LoadSystemIcon(1), 0u);
}

TEST(DragDriverTest, DriverNamesTheWindowToDropOn) {
    Label source(nullptr, SWT::NONE);
    Label target(nullptr, SWT::NONE);
    refhost::ScriptedDriver driver;
    refhost::DragRequest request;
    request.source = source.getHandle();
    request.formats = {L"QX_DRAG_RESOURCEINPUT"};
    // The three steps are a fixed handle, a callback that picks the handle from the request, and 0
    // for a drop on no window. Each RunDrag uses one, in this order.
    driver.dropOn(target.getHandle());
    driver.dropOn([](const refhost::DragRequest& drag) {
        EXPECT_EQ(drag.formats.at(0), L"QX_DRAG_RESOURCEINPUT");
        return drag.source; // back onto the list it came from
    });
    driver.dropOn(0);
    EXPECT_EQ(refhost::RunDrag(request), target.getHandle());
    EXPECT_EQ(refhost::RunDrag(request), source.getHandle());
    EXPECT_EQ(refhost::RunDrag(request), 0u);
    // The drop on 0 was scripted, so it is no problem. The next drag also returns 0, and only the
    // problem count tells the two apart.
    EXPECT_TRUE(driver.verify().empty());
    EXPECT_EQ(refhost::RunDrag(request), 0u); // no step left: cancelled and reported
    EXPECT_EQ(driver.problems().size(), 1u);
}
