// Drops of "QX_DRAG_RESOURCEINPUT" onto the bill view, through the list library's drag loop.
#include "WorkbenchFixture.h"
#include "model/IItemBillNode.h"
#include "model/NodeLists.h"
#include "plinthar/listctrl/CDataObject.h"
#include "plinthar/listctrl/CDragDrop.h"
#include "refhost/vendrel/swt/ScriptedDriver.h"
#include "refhost/vendrel/workbench/CBillViewDropTarget.h"
#include "refhost/vendrel/workbench/CResourceInputArea.h"
#include "vendrel/swt/widgets/CTabFolder.h"
#include "vendrel/swt/widgets/Composite.h"
#include "vendrel/swt/widgets/Text.h"

#include <cstring>

namespace workbenchtest {
namespace {

// The only panel these tests enter from. Its id is also the tail of the "InputSelected:" line the
// log is compared with.
constexpr const wchar_t* kBuildingPanel = L"qx.ResourceInput.CJzGsQuantityInputPanel";
// Holds a single WRN record, so one accepted drop brings EntryCount from 0 to 1.
constexpr const wchar_t* kDocument =
    L"<GsWastage><WRN ResType=\"1\" id=\"7\" dm=\"A\" mc=\"a\" dw=\"m\"/></GsWastage>";

// What a list offers: the drag format and, as payload, the window the drag starts from.
class CPayload : public plinthar::listctrl::CDataObject {
public:
    // Windows returns the same id for the same format name in every call to
    // RegisterClipboardFormatW, so the payload matches a drop target that registers the name on
    // its own.
    CPayload(const wchar_t* format, HWND source) : m_source(source) {
        AddFormat(static_cast<CLIPFORMAT>(RegisterClipboardFormatW(format)));
    }

protected:
    // The block carries only the value of the window handle, not the document. The receiving side
    // has to find the panel that owns this window and ask it for its rows.
    bool OnRenderData(const FORMATETC&, STGMEDIUM& medium) override {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(m_source));
        std::memcpy(GlobalLock(block), &m_source, sizeof(m_source));
        GlobalUnlock(block);
        medium.tymed = TYMED_HGLOBAL;
        medium.hGlobal = block;
        return true;
    }

private:
    HWND m_source;
};

class CSource : public IDropSource {
public:
    // Only Escape ends the drag from here; the drop itself comes from the scripted driver.
    bool QueryContinueDrag(bool escapePressed) override { return !escapePressed; }
    void GiveFeedback(DROPEFFECT) override {}
};

class BillViewDropTest : public WorkbenchFixture {
protected:
    void SetUp() override {
        WorkbenchFixture::SetUp();
        // Set before Open, so the registrar is in place by the time the editor makes its bill
        // view.
        m_workbench->SetDropRegistrar(&m_registrar);
        m_editor = Open(64, L"P1");
        ASSERT_TRUE(m_editor);
        // A bill item has to be located before anything is dropped: it receives the entries, and
        // EntryCount reads its list without a null check.
        m_editor->SetLocatedNode(m_editor->FindNodeByCode(kBillItemCode));
        auto& area = m_workbench->GetInputArea();
        ASSERT_TRUE(area.SelectTab(kBuildingPanel));
        // Item 3 is the building panel because the bill, ration and collect tabs come first and P1
        // is opened without a header that would hide a tab.
        auto* panel = dynamic_cast<rcp::swt::widgets::Composite*>(
            area.GetTabFolder()->getItem(3)->getControl());
        ASSERT_TRUE(panel);
        auto* list = dynamic_cast<rcp::swt::widgets::Composite*>(panel->getChildren().at(0));
        ASSERT_TRUE(list);
        dynamic_cast<rcp::swt::widgets::Text*>(list->getChildren().at(0))->setText(kDocument);
        m_listWindow = list->getHandle();
    }
    void TearDown() override {
        WorkbenchFixture::TearDown();
        EXPECT_TRUE(m_driver.verify().empty());
    }
    // DoDragDrop runs until the drag has ended, so the drop must be scripted before it starts. For
    // the same reason the payload and the drop source can live on the stack.
    DROPEFFECT Drag(const wchar_t* format, HWND source, HWND target) {
        m_driver.dropOn(target);
        CPayload payload(format, source);
        CSource dropSource;
        plinthar::listctrl::CDragDrop drag(source);
        return drag.DoDragDrop(&payload, &dropSource, DROPEFFECT_MOVE);
    }
    int EntryCount() const { return m_editor->GetCurrentBillItem()->GetWastageList()->GetCount(); }

    rcp::swt::refhost::ScriptedDriver m_driver;
    refhost::workbench::CPlintharDropRegistrar m_registrar;
    refhost::workbench::CBillEditor* m_editor = nullptr;
    HWND m_listWindow = 0;
};

TEST_F(BillViewDropTest, ADropOfAPanelsRowsOnTheBillViewEntersThem) {
    const HWND view = m_editor->GetBillView().GetHandle();
    // Throws away what opening the editor and selecting the tab logged, so the comparison below
    // sees the drop alone.
    TakeLog();
    EXPECT_EQ(Drag(refhost::workbench::kResourceInputDragFormat, m_listWindow, view),
              DROPEFFECT_MOVE);
    // The panel's own InputSelected runs first and then enters its document, the same two lines
    // that pressing the insert button gives.
    EXPECT_EQ(TakeLog(),
              (std::vector<CString>{CString(L"InputSelected:") + kBuildingPanel, L"entered"}));
    EXPECT_EQ(EntryCount(), 1);
}

TEST_F(BillViewDropTest, RefusesOtherFormatsAndWindowsNoPanelOwns) {
    const HWND view = m_editor->GetBillView().GetHandle();
    struct Case {
        const char* label;
        const wchar_t* format;
        HWND source;
    };
    // Each case spoils one thing only: the first keeps the right window under a wrong format, the
    // second keeps the right format but names the bill view itself as the source.
    const Case cases[] = {
        {"another format", L"OTHER_FORMAT", m_listWindow},
        {"a window no panel owns", refhost::workbench::kResourceInputDragFormat, view}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Drag(c.format, c.source, view), DROPEFFECT_NONE);
        EXPECT_EQ(EntryCount(), 0);
    }
}

TEST_F(BillViewDropTest, AClosedEditorsViewIsNoLongerADropTarget) {
    // Read while the editor is open, since the view cannot be asked for its handle once the editor
    // is closed.
    const HWND view = m_editor->GetBillView().GetHandle();
    m_workbench->CloseEditor(*m_editor);
    // This result means that no target is registered for the window, so closing the editor has
    // already revoked it.
    EXPECT_EQ(RevokeDragDrop(view), DRAGDROP_E_NOTREGISTERED);
}

} // namespace
} // namespace workbenchtest
