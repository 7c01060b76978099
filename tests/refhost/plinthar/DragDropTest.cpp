// Drags out of a list, carried out through the interaction driver: a list accepts its own
// drags and refuses another's; drop-target registration by window handle.
#include "TestRows.h"
#include "plinthar/listctrl/AtlStandardTreeListCtrl.h"
#include "plinthar/listctrl/CDataObject.h"
#include "plinthar/listctrl/CDragDrop.h"
#include "plinthar/listctrl/CDropSource.h"
#include "plinthar/listctrl/CDropTarget.h"
#include "refhost/plinthar/listctrl/CListCtrlDriver.h"
#include "refhost/vendrel/swt/ScriptedDriver.h"
#include "vendrel/swt/SWT.h"
#include "vendrel/swt/widgets/Shell.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

using namespace plinthar::listctrl;
using plinthar::listctrl::testing::CTestForest;
using rcp::swt::SWT;

// Registering the same name again yields the same format number, so the lists and the tests can
// each register it and still match.
const wchar_t* const kFormat = L"QX_DRAG_RESOURCEINPUT";

// A drag-enabled list built from the library's helpers the way a plug-in builds one: its
// drags carry its own window handle, and it takes drops of its own drags only.
class CTestDragList : public AtlStandardTreeListCtrl {
public:
    CTestDragList(rcp::swt::widgets::Composite* parent)
        : AtlStandardTreeListCtrl(parent, SWT::NONE),
          m_format(static_cast<CLIPFORMAT>(RegisterClipboardFormatW(kFormat))) {}
    // Runs before the members and the base class are destroyed, so the target object and the
    // window handle both still exist when the registration is taken back.
    ~CTestDragList() override {
        if (m_target) {
            RevokeDragDrop(getHandle());
        }
    }

    // The base call comes first because registration needs the window handle. If registration
    // fails the target is dropped, so a set m_target means this list owns a registration, and the
    // destructor relies on that. The source and the data object are made once and serve every
    // later drag.
    void createWidget() override {
        AtlStandardTreeListCtrl::createWidget();
        m_target = std::make_unique<CDropTargetT<CTestDragList>>(this);
        if (RegisterDragDrop(getHandle(), m_target.get()) != S_OK) {
            m_target.reset();
        } else {
            m_target->AddSupportedFormat(m_format);
        }
        m_source = std::make_unique<CDropSource>();
        m_data = std::make_unique<CDataObjectT<CTestDragList>>(this);
        m_data->AddFormat(m_format);
    }

    // Produces the data only when a target asks for it through GetData; returning false makes that
    // GetData fail. On success the memory block belongs to the medium, and the receiver frees it
    // with ReleaseStgMedium.
    bool OnRenderData(const FORMATETC& format, STGMEDIUM& medium) {
        if (!dragEnabled) {
            return false;
        }
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
        const HWND self = getHandle();
        // The block is movable, so it has to be locked to get a pointer. The four bytes written
        // here must match the four that OnDrop reads.
        std::memcpy(GlobalLock(block), &self, 4);
        GlobalUnlock(block);
        medium.tymed = TYMED_HGLOBAL;
        medium.hGlobal = block;
        return true;
    }
    // Agrees to any drag that gets this far, whichever list it came from. The sender is only
    // examined in OnDrop, which is why a foreign list counts drag-overs and a drop before it
    // refuses.
    DROPEFFECT OnDragOver(IDataObject* data, DROPEFFECT allowed) {
        ++dragOvers;
        return DROPEFFECT_MOVE;
    }
    // Reads the sender's window handle out of the data and compares it with its own. A drag from
    // m_first dropped on m_second carries the handle of m_first, so m_second answers
    // DROPEFFECT_NONE.
    DROPEFFECT OnDrop(IDataObject* data, DROPEFFECT allowed) {
        ++drops;
        FORMATETC format;
        format.cfFormat = m_format;
        STGMEDIUM medium;
        if (!data->GetData(format, medium)) {
            return DROPEFFECT_NONE;
        }
        HWND from = 0;
        std::memcpy(&from, GlobalLock(medium.hGlobal), 4);
        GlobalUnlock(medium.hGlobal);
        ReleaseStgMedium(&medium);
        return from == getHandle() ? DROPEFFECT_MOVE : DROPEFFECT_NONE;
    }
    void OnDragLeave() { ++leaves; }

    IDataObject* data() { return m_data.get(); }

    bool dragEnabled = true;
    int drags = 0;
    int dragOvers = 0;
    int drops = 0;
    int leaves = 0;
    // Starts as a value that is neither DROPEFFECT_NONE nor DROPEFFECT_MOVE, so a drag that never
    // ran cannot pass for a refused one.
    DROPEFFECT lastEffect = 0xFF;
    CString lastImage;

protected:
    // Takes the selected row and not the argument, relying on the press having selected the row
    // before the drag begins. The guard stands before the counter, so drags counts only those
    // really started.
    void OnBeginDrag(int row) override {
        const int selected = GetSelectedItem();
        if (!dragEnabled || selected < 0) {
            return;
        }
        ++drags;
        CDragDrop drag(getHandle());
        drag.SetDragImage(CreateDragImage(selected));
        // Copied out because the drag object is gone when this method returns.
        lastImage = drag.GetDragImage().text;
        lastEffect = drag.DoDragDrop(m_data.get(), m_source.get(), DROPEFFECT_MOVE);
    }

private:
    CLIPFORMAT m_format;
    std::unique_ptr<CDropTargetT<CTestDragList>> m_target;
    std::unique_ptr<CDropSource> m_source;
    std::unique_ptr<CDataObjectT<CTestDragList>> m_data;
};

class DragDropTest : public ::testing::Test {
protected:
    DragDropTest() : m_shell(nullptr, SWT::NONE), m_first(&m_shell), m_second(&m_shell) {
        CListColumnDefine name;
        name.name = name.title = name.tag = L"名称";
        m_style = CListStyleDefine(L"量", {name});
        // Each list gets its style before its widget is created. The style is handed over by
        // address and is declared ahead of the lists, so it outlives them.
        for (CTestDragList* list : {&m_first, &m_second}) {
            list->SetStyleDefine(&m_style);
            list->createWidget();
        }
        m_forest.Add(L"挖土");
        m_forest.Add(L"砌筑");
        // Only the first list gets rows; the second serves purely as a place to drop on.
        m_first.SetRootItems(m_forest.Roots());
    }

    CListStyleDefine m_style;
    rcp::swt::widgets::Shell m_shell;
    CTestDragList m_first;
    CTestDragList m_second;
    CTestForest m_forest;
};

TEST_F(DragDropTest, OwnWindowAcceptsTheDragAndAnotherRefusesIt) {
    rcp::swt::refhost::ScriptedDriver driver;
    rcp::swt::refhost::DragRequest seen;
    // The answers are used in the order they are given: this one for the first drag, the handle of
    // m_second for the next. The request is copied so that it can be examined after the drag has
    // ended.
    driver.dropOn([&](const rcp::swt::refhost::DragRequest& drag) {
        seen = drag;
        return m_first.getHandle();
    });
    driver.dropOn(m_second.getHandle());

    ASSERT_TRUE(CListCtrlDriver::Drag(m_first, 1));
    EXPECT_EQ(m_first.GetSelectedItem(), 1); // pressing on the row selected it
    EXPECT_EQ(seen.source, m_first.getHandle());
    EXPECT_EQ(seen.formats, std::vector<CString>{CString(kFormat)});
    EXPECT_EQ(m_first.lastImage, CString(L"砌筑"));
    EXPECT_EQ(m_first.drops, 1);
    EXPECT_EQ(m_first.lastEffect, DROPEFFECT_MOVE);

    ASSERT_TRUE(CListCtrlDriver::Drag(m_first, 1));
    // A single drag reaches OnDragOver twice on its target but OnDrop only once.
    EXPECT_EQ(m_second.dragOvers, 2);
    EXPECT_EQ(m_second.drops, 1); // told, and refused
    // The refusal from OnDrop travels back through DoDragDrop and overrides the move that
    // OnDragOver had promised.
    EXPECT_EQ(m_first.lastEffect, DROPEFFECT_NONE);
    EXPECT_TRUE(driver.verify().empty());
}

TEST_F(DragDropTest, DropsWithoutATargetOrCancelledGiveNoEffect) {
    rcp::swt::widgets::Shell other(nullptr, SWT::NONE);
    rcp::swt::refhost::ScriptedDriver driver;
    // The first answer is a live window that never registered a target, the second is no window at
    // all, in the same order as the names in the loop.
    driver.dropOn(other.getHandle()).dropOn(0);
    for (const char* what : {"no drop target", "cancelled"}) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(CListCtrlDriver::Drag(m_first, 0));
        EXPECT_EQ(m_first.lastEffect, DROPEFFECT_NONE);
    }
    EXPECT_EQ(m_first.drops + m_second.drops, 0);
    // Pressing on empty space starts no drag at all.
    EXPECT_FALSE(CListCtrlDriver::Drag(m_first, -1));
    // Counts the two drags of the loop; the press on row -1 never reached the counter.
    EXPECT_EQ(m_first.drags, 2);
    EXPECT_TRUE(driver.verify().empty());
}

TEST_F(DragDropTest, DisabledDragStartsNothingAndGivesNoData) {
    m_first.dragEnabled = false;
    rcp::swt::refhost::ScriptedDriver driver;
    // True although no drag starts: the gesture was delivered, and OnBeginDrag returned at its
    // guard. DoDragDrop is not reached, so the driver needs no drop answer.
    ASSERT_TRUE(CListCtrlDriver::Drag(m_first, 0));
    EXPECT_EQ(m_first.drags, 0);
    FORMATETC format;
    format.cfFormat = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(kFormat));
    STGMEDIUM medium;
    // Offering a format and delivering it are separate steps. The query is answered from the
    // formats added in createWidget, while GetData depends on OnRenderData, which refuses while
    // dragging is disabled.
    EXPECT_TRUE(m_first.data()->QueryGetData(format));
    EXPECT_FALSE(m_first.data()->GetData(format, medium));
    EXPECT_EQ(medium.hGlobal, nullptr);
    EXPECT_TRUE(driver.verify().empty());
}

TEST_F(DragDropTest, RegistrationByWindowHandle) {
    CDropTarget target;
    rcp::swt::widgets::Shell window(nullptr, SWT::NONE);
    EXPECT_EQ(RegisterDragDrop(window.getHandle(), nullptr), E_INVALIDARG);
    EXPECT_EQ(RegisterDragDrop(0, &target), DRAGDROP_E_INVALIDHWND);
    // The list registered its own target when its widget was created, and a window can have only
    // one.
    EXPECT_EQ(RegisterDragDrop(m_first.getHandle(), &target), DRAGDROP_E_ALREADYREGISTERED);
    EXPECT_EQ(RevokeDragDrop(window.getHandle()), DRAGDROP_E_NOTREGISTERED);
    EXPECT_EQ(RegisterDragDrop(window.getHandle(), &target), S_OK);
    EXPECT_EQ(RevokeDragDrop(window.getHandle()), S_OK);
    EXPECT_EQ(RevokeDragDrop(window.getHandle()), DRAGDROP_E_NOTREGISTERED);
}

TEST_F(DragDropTest, TargetRefusesDataWithoutItsFormat) {
    CDataObject other;
    other.AddFormat(static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"QX_TEST_OTHER")));
    rcp::swt::refhost::ScriptedDriver driver;
    driver.dropOn(m_first.getHandle());
    CDropSource source;
    DROPEFFECT effect = 0xFF;
    // The target knows only its own format, so it turns this data away before OnDragOver is called
    // and both counters stay at 0. The effect starts at 0xFF to show that the call really writes
    // DROPEFFECT_NONE.
    EXPECT_EQ(DoDragDrop(&other, &source, DROPEFFECT_MOVE, &effect), DRAGDROP_S_CANCEL);
    EXPECT_EQ(effect, DROPEFFECT_NONE);
    EXPECT_EQ(m_first.dragOvers, 0);
    EXPECT_EQ(m_first.drops, 0);
    EXPECT_TRUE(driver.verify().empty());
}

TEST_F(DragDropTest, WindowThatDiedWithoutRevokingTakesNoDrop) {
    CDropTarget target;
    HWND gone = 0;
    {
        // Destroyed at the end of this scope while still registered; the target lives on outside,
        // and only the handle's value is kept.
        rcp::swt::widgets::Shell window(nullptr, SWT::NONE);
        gone = window.getHandle();
        ASSERT_EQ(RegisterDragDrop(gone, &target), S_OK);
    }
    rcp::swt::refhost::ScriptedDriver driver;
    driver.dropOn(gone);
    ASSERT_TRUE(CListCtrlDriver::Drag(m_first, 0));
    EXPECT_EQ(m_first.lastEffect, DROPEFFECT_NONE);
    // The registration ended with the window, so there is nothing left to revoke.
    EXPECT_EQ(RevokeDragDrop(gone), DRAGDROP_E_NOTREGISTERED);
    EXPECT_TRUE(driver.verify().empty());
}

} // namespace

// The library's bases refuse unless a user overrides them: a bare drop target takes no drop, a
// bare data object renders nothing, and a list without a drag hook starts no drag.
TEST_F(DragDropTest, TheBaseClassesRefuseWhatTheyAreNotTaughtToTake) {
    const CLIPFORMAT format = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(kFormat));
    CDropTarget bare;
    bare.AddSupportedFormat(format);
    rcp::swt::widgets::Shell window(nullptr, SWT::NONE);
    ASSERT_EQ(RegisterDragDrop(window.getHandle(), &bare), S_OK);
    rcp::swt::refhost::ScriptedDriver driver;
    driver.dropOn(window.getHandle());
    ASSERT_TRUE(CListCtrlDriver::Drag(m_first, 0));
    EXPECT_EQ(m_first.lastEffect, DROPEFFECT_NONE);
    EXPECT_EQ(RevokeDragDrop(window.getHandle()), S_OK);

    CDataObject nothing;
    nothing.AddFormat(format);
    FORMATETC query;
    query.cfFormat = format;
    STGMEDIUM medium;
    EXPECT_TRUE(nothing.QueryGetData(query));
    EXPECT_FALSE(nothing.GetData(query, medium));

    AtlStandardTreeListCtrl plain(&m_shell, SWT::NONE);
    plain.SetStyleDefine(&m_style);
    plain.createWidget();
    plain.SetRootItems(m_forest.Roots());
    EXPECT_TRUE(CListCtrlDriver::Drag(plain, 0));
    EXPECT_EQ(plain.GetSelectedItem(), 0);
    EXPECT_TRUE(driver.verify().empty()) << "no drop was asked for";
}
