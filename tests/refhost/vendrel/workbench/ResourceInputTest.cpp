// Entering resource documents into the current bill item as one undoable step, and undoing it.
#include "WorkbenchFixture.h"
#include "model/IItemBillNode.h"
#include "model/NodeLists.h"
#include "refhost/vendrel/services/CHostServices.h"
#include "refhost/vendrel/services/CResourceInputService.h"
#include "refhost/vendrel/services/CSoftwareListenerService.h"
#include "refhost/vendrel/services/CUndoHistory.h"
#include "refhost/vendrel/workbench/CBillView.h"
#include "refhost/vendrel/workbench/CResourceInputArea.h"
#include "vendrel/swt/widgets/CTabFolder.h"
#include "vendrel/swt/widgets/Composite.h"
#include "vendrel/swt/widgets/Text.h"

namespace workbenchtest {
namespace {

// Two WRN records with a Note between them: two entries are expected, and the word "ignored" must
// not reach the project. The RI child checks that nested content comes along, and the ids 1001 and
// 1002 return in the undo event.
constexpr const wchar_t* kDocument =
    L"<GsWastage>"
    L"<WRN ResType=\"1\" id=\"1001\" dm=\"A-1\" mc=\"挖土\" dw=\"m3\"><RI l=\"2\" "
    L"code=\"R1\"/></WRN>"
    L"<Note text=\"ignored\"/>"
    L"<WRN ResType=\"2\" id=\"1002\" dm=\"M-1\" mc=\"水泥\" dw=\"t\"/>"
    L"</GsWastage>";
constexpr const wchar_t* kBuildingPanel = L"qx.ResourceInput.CJzGsQuantityInputPanel";

class ResourceInputTest : public WorkbenchFixture {
protected:
    void SetUp() override {
        WorkbenchFixture::SetUp();
        m_editor = Open(64, L"P1");
        ASSERT_TRUE(m_editor);
        m_editor->SetLocatedNode(m_editor->FindNodeByCode(kBillItemCode));
        ASSERT_TRUE(m_editor->GetCurrentBillItem());
    }
    // The chain a panel walks: the service in the workbench plug-in's context, the area of its
    // key, the area's target.
    ResControler::IResourceInputTarget* Target() {
        auto* area = m_workbench->Services().ResourceInput().GetInputArea(
            refhost::workbench::CResourceInputArea::kAreaKey);
        return area ? area->GetInputTarget() : nullptr;
    }
    // Valid only while a bill item is located, since the current item is not checked for null.
    int EntryCount() const { return m_editor->GetCurrentBillItem()->GetWastageList()->GetCount(); }
    // Histories are kept by bill project, so this one belongs to P1 alone.
    refhost::services::CUndoHistory& History() {
        return m_workbench->Services().SoftwareListeners().GetHistory(m_editor->GetBillProject());
    }

    refhost::workbench::CBillEditor* m_editor = nullptr;
};

TEST_F(ResourceInputTest, EntersEveryWrnRecordAsOneStepAndUndoRemovesThemWithTheirIds) {
    // The whole project as text, so the comparison after undo also finds leftovers outside the
    // wastage list.
    const CString before = m_editor->Project().ToXmlText();
    ASSERT_TRUE(Target());
    ASSERT_TRUE(Target()->InputResources(1, kDocument));
    EXPECT_EQ(EntryCount(), 2);
    const CString after = m_editor->Project().ToXmlText();
    EXPECT_GE(after.Find(L"kind=\"entered\""), 0);
    EXPECT_GE(after.Find(L"code=\"R1\""), 0);
    EXPECT_LT(after.Find(L"ignored"), 0);
    EXPECT_TRUE(m_editor->isDirty());
    // Two records but one title: the document is one step, and a single Undo takes back both
    // entries.
    EXPECT_EQ(History().GetUndoTitles().size(), 1u);
    TakeLog();

    ASSERT_TRUE(m_workbench->Undo());
    EXPECT_EQ(EntryCount(), 0);
    EXPECT_EQ(m_editor->Project().ToXmlText(), before);
    // One event for the whole step, carrying the ids of the removed records in document order,
    // joined by semicolons.
    EXPECT_EQ(TakeLog(), std::vector<CString>{L"event:资源录入撤销:1001;1002"});
    // The step cannot be redone: the plug-in's marks follow entries and undos only.
    EXPECT_FALSE(History().CanRedo());
    EXPECT_FALSE(m_workbench->Redo());
    EXPECT_EQ(EntryCount(), 0);
}

TEST_F(ResourceInputTest, RefusesWhatCannotBeEnteredAndChangesNothing) {
    struct Case {
        const char* label;
        int mode;
        const wchar_t* text;
    };
    // In the first case WRN is never closed, so the text is not well-formed XML. The last case
    // uses the good document, so the mode alone causes the refusal.
    const Case cases[] = {
        {"does not parse", 1, L"<GsWastage><WRN id=\"1\"></GsWastage>"},
        {"no WRN child", 1, L"<GsWastage><Note/></GsWastage>"},
        {"empty text", 1, L""},
        {"another mode", 2, kDocument},
    };
    const CString before = m_editor->Project().ToXmlText();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_FALSE(Target()->InputResources(c.mode, c.text));
        // Checked after each case, so a refusal that had already written part of its input would
        // show up here.
        EXPECT_EQ(m_editor->Project().ToXmlText(), before);
        EXPECT_FALSE(History().CanUndo());
        EXPECT_FALSE(m_editor->isDirty());
    }
}

TEST_F(ResourceInputTest, RefusesWhenTheLocatedNodeIsNoBillItem) {
    // The target is still there and the document is good; only the place to enter it is wrong. A
    // division is tried first, then no node at all.
    m_editor->SetLocatedNode(m_editor->FindNodeByCode(kDivisionCode));
    EXPECT_FALSE(Target()->InputResources(1, kDocument));
    m_editor->SetLocatedNode(nullptr);
    EXPECT_FALSE(Target()->InputResources(1, kDocument));
    EXPECT_FALSE(History().CanUndo());
}

TEST_F(ResourceInputTest, APanelEntersThroughTheServiceWhenTheInsertButtonIsPressed) {
    auto& area = m_workbench->GetInputArea();
    ASSERT_TRUE(area.SelectTab(kBuildingPanel));
    // The test panel's list window holds a text field with the document it enters.
    auto* panelControl = area.GetTabFolder()->getItem(3)->getControl();
    auto* list = dynamic_cast<rcp::swt::widgets::Composite*>(panelControl);
    ASSERT_TRUE(list);
    // Three levels deep: the tab's control is the panel, its first child is the list window, and
    // the text field is the first child of that.
    auto* field = dynamic_cast<rcp::swt::widgets::Text*>(
        dynamic_cast<rcp::swt::widgets::Composite*>(list->getChildren().at(0))
            ->getChildren()
            .at(0));
    ASSERT_TRUE(field);
    field->setText(kDocument);
    TakeLog();
    ASSERT_TRUE(area.PressInsert());
    // The panel logs the call first and "entered" after it, so the press went through the panel
    // and the service and not straight to the target.
    EXPECT_EQ(TakeLog(),
              (std::vector<CString>{CString(L"InputSelected:") + kBuildingPanel, L"entered"}));
    EXPECT_EQ(EntryCount(), 2);
    // A drop onto the bill view from the panel's list window enters in the same way.
    const HWND listWindow = list->getChildren().at(0)->getHandle();
    // Calls the view directly, without a drag loop. The same two records are entered again and not
    // merged by id, so the count goes from 2 to 4.
    EXPECT_TRUE(m_editor->GetBillView().DropResourceInput(listWindow));
    EXPECT_EQ(EntryCount(), 4);
    // A window no panel owns is not taken.
    EXPECT_FALSE(m_editor->GetBillView().DropResourceInput(m_editor->GetBillView().GetHandle()));
    EXPECT_EQ(EntryCount(), 4);
}

TEST_F(ResourceInputTest, ClosingTheEditorDestroysItsUndoHistory) {
    ASSERT_TRUE(Target()->InputResources(1, kDocument));
    // Fetched while the editor exists; after closing, the pointer is used only to ask whether a
    // history remains for it.
    ZjQdProjectLib::IBillProject* project = m_editor->GetBillProject();
    auto& listeners = m_workbench->Services().SoftwareListeners();
    EXPECT_TRUE(listeners.HasHistory(project));
    m_workbench->CloseEditor(*m_editor);
    EXPECT_FALSE(listeners.HasHistory(project));
    // With its only editor closed, the workbench offers panels nothing to enter into, so a panel
    // has to check for null.
    EXPECT_EQ(Target(), nullptr);
}

} // namespace
} // namespace workbenchtest
