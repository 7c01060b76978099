// The one resource-input area of the workbench, built for the active bill editor from the
// client editor of the plug-ins' manifests.
#pragma once

#include "orvane/CString.h"
#include "vendrel/swt/Geometry.h"
#include "vendrel/swt/WinApi.h"
#include "vendrel/swt/event/SelectionListener.h"
#include "vendrel/workbench/IResourceInputArea.h"

#include <memory>
#include <vector>

namespace rcp::swt::widgets {
class Button;
class Composite;
class CTabFolder;
class CTabItem;
class Control;
} // namespace rcp::swt::widgets
namespace ResControler {
class IResourceInputPart;
}
namespace sof::framework {
class IObject;
}

namespace refhost::workbench {

class CBillEditor;
class CWorkbench;

// Tabs come in the client editor's order. Host panels are placeholders; plug-in panels are
// made through createObject of their class, then CreateControl, SetPanelId, SetInputAreaKey
// and SetCanDragInput, and refreshed whenever their tab is shown. The insert button enters the
// shown panel's selection (InputSelected).
class CResourceInputArea : public ResControler::IResourceInputArea,
                           private rcp::swt::event::SelectionListener {
public:
    static constexpr int kAreaKey = 1;

    CResourceInputArea(CWorkbench& workbench, rcp::swt::widgets::Composite* parent);
    ~CResourceInputArea() override;

    // The target of the editor the area is built for; null when there is none.
    ResControler::IResourceInputTarget* GetInputTarget() override;

    // Destroys the panels and builds the area for the editor (null leaves it empty): raises the
    // discipline's settings event with "工程对象" and "控制器", makes the tabs, shows those the
    // settings rule lets show and selects the tab shown before (by panel id) or the first.
    // A rebuild asked for while building is ignored.
    void Build(CBillEditor* editor);
    // Shows and hides the plug-in tabs by the controller's text again; raises no event.
    void ApplySettings();
    void Clear();

    CBillEditor* GetEditor() const { return m_editor; }
    // The manifest's client editor shown; empty when none matched.
    const CString& GetClientEditorName() const { return m_clientEditorName; }
    // The panel ids of the shown tabs and their titles, in tab order.
    std::vector<CString> GetShownPanelIds() const;
    std::vector<CString> GetShownTitles() const;
    // Every tab of the client editor, hidden ones included.
    std::vector<CString> GetAllPanelIds() const;
    CString GetSelectedPanelId() const;
    // Shows the tab of that panel (a user's click); false when it is not shown.
    bool SelectTab(const CString& panelId);
    // The plug-in panel of that id (shown or hidden), or null.
    ResControler::IResourceInputPart* GetPanel(const CString& panelId) const;
    // The plug-in panel whose widgets hold the window, or null.
    ResControler::IResourceInputPart* FindPanelOwning(HWND window) const;
    // A user's click on the insert button; false when it is hidden (no client editor).
    bool PressInsert();

    rcp::swt::widgets::Composite* GetControl() const { return m_control.get(); }
    // Where the area sits in the main window; the tab folder takes its width.
    void SetBounds(const rcp::swt::Rectangle& bounds);
    rcp::swt::widgets::CTabFolder* GetTabFolder() const { return m_folder.get(); }
    rcp::swt::widgets::Button* GetInsertButton() const { return m_insertButton.get(); }

private:
    struct CTab;
    void widgetSelected(rcp::swt::event::SelectionEvent& event) override;
    bool IsHidden(const CTab& tab) const;
    CTab* ShownTab(int index) const;

    CWorkbench& m_workbench;
    std::unique_ptr<rcp::swt::widgets::Composite> m_control;
    std::unique_ptr<rcp::swt::widgets::CTabFolder> m_folder;
    std::unique_ptr<rcp::swt::widgets::Button> m_insertButton;
    std::vector<std::unique_ptr<CTab>> m_tabs;
    std::vector<CTab*> m_shown;
    CBillEditor* m_editor = nullptr;
    CString m_clientEditorName;
    CString m_selectedId;
    bool m_building = false;
};

} // namespace refhost::workbench
