// Building the resource-input area: client editor, settings event, panels and tabs.
#include "refhost/vendrel/workbench/CResourceInputArea.h"

#include "model/CPrjInfoToolkit.h"
#include "model/IBillProject.h"
#include "refhost/vendrel/loader/CBundle.h"
#include "refhost/vendrel/services/CHostServices.h"
#include "refhost/vendrel/services/CResourceInputTarget.h"
#include "refhost/vendrel/services/CSoftwareListenerService.h"
#include "refhost/vendrel/services/HostReport.h"
#include "refhost/vendrel/swt/InteractionDriver.h"
#include "refhost/vendrel/workbench/CBillEditor.h"
#include "refhost/vendrel/workbench/CSettingsController.h"
#include "refhost/vendrel/workbench/CWorkbench.h"
#include "refhost/vendrel/workbench/ClientEditorName.h"
#include "refhost/vendrel/workbench/MainWindowLayout.h"
#include "vendrel/framework/IObject.h"
#include "vendrel/services/IResourceInputPart.h"
#include "vendrel/swt/SWT.h"
#include "vendrel/swt/widgets/Button.h"
#include "vendrel/swt/widgets/CTabFolder.h"
#include "vendrel/workbench/IResourceInputSettings.h"

namespace refhost::workbench {

namespace {

using rcp::swt::SWT;
using rcp::swt::widgets::Composite;
using rcp::swt::widgets::Control;

constexpr const wchar_t* kProjectEntry = L"工程对象";
constexpr const wchar_t* kControllerEntry = L"控制器";
constexpr const wchar_t* kPanelNotCreated = L"资源录入面板无法创建：";
constexpr int kInsertReason = 1;

// Captions of the host's own panels; any other host panel shows its id.
struct HostPanelRow {
    const wchar_t* id;
    const wchar_t* title;
};
constexpr HostPanelRow kHostPanels[] = {
    {L"qx.ResourceInput.BillPanel", L"清单"},      {L"qx.ResourceInput.RationPanel", L"定额"},
    {L"qx.ResourceInput.MaterialPanel", L"材料"},  {L"qx.ResourceInput.EquipmentPanel", L"设备"},
    {L"qx.ResourceInput.CgMatPanel", L"采购材料"}, {L"qx.ResourceInput.CgEquipPanel", L"采购设备"},
    {L"qx.ResourceInput.CollectPanel", L"收藏"},
};

CString HostPanelTitle(const CString& id) {
    for (const HostPanelRow& row : kHostPanels) {
        if (id == row.id) {
            return row.title;
        }
    }
    return id;
}

// Layout of the area inside the main window: the tab folder over the insert button.
constexpr int kAreaWidth = 800;
// The button is placed directly below the folder, from y = 276 to y = 300, so changing the folder
// height moves it too.
constexpr int kFolderHeight = 276;
constexpr int kButtonHeight = 24;
constexpr int kButtonWidth = 80;

} // namespace

// One panel of the client editor. The panel pointer looks into object and owns nothing; control is
// either the plug-in's control or the placeholder. The item exists only while the tab is shown,
// and being declared last it is destroyed before the control it refers to.
struct CResourceInputArea::CTab {
    CString id;
    CString title;
    std::unique_ptr<sof::framework::IObject> object; // the plug-in panel, when it is one
    ResControler::IResourceInputPart* panel = nullptr;
    std::unique_ptr<Composite> placeholder;
    Control* control = nullptr;
    std::unique_ptr<rcp::swt::widgets::CTabItem> item;
};

// The area listens to both the folder and the button, and widgetSelected tells them apart by the
// event's widget. The button stays hidden until Build has a client editor.
CResourceInputArea::CResourceInputArea(CWorkbench& workbench, Composite* parent)
    : m_workbench(workbench), m_control(std::make_unique<Composite>(parent, SWT::NONE)) {
    m_control->createWidget();
    m_control->setBounds(0, layout::kAreaTop, layout::kMainWidth, layout::kAreaHeight);
    m_folder = std::make_unique<rcp::swt::widgets::CTabFolder>(m_control.get(), SWT::TOP);
    m_folder->createWidget();
    m_folder->setBounds(0, 0, kAreaWidth, kFolderHeight);
    m_folder->addSelectionListener(this);
    m_insertButton = std::make_unique<rcp::swt::widgets::Button>(m_control.get(), SWT::PUSH);
    m_insertButton->createWidget();
    m_insertButton->setBounds(0, kFolderHeight, kButtonWidth, kButtonHeight);
    m_insertButton->addSelectionListener(this);
    m_insertButton->setVisible(false);
}

void CResourceInputArea::SetBounds(const rcp::swt::Rectangle& bounds) {
    m_control->setBounds(bounds);
    m_folder->setBounds(0, 0, bounds.width, bounds.height - kButtonHeight);
    m_insertButton->setBounds(0, bounds.height - kButtonHeight, kButtonWidth, kButtonHeight);
}

CResourceInputArea::~CResourceInputArea() {
    // The tabs go while the folder and the button still exist, because Clear uses both the items
    // and the button.
    Clear();
    m_insertButton->removeSelectionListener(this);
    m_folder->removeSelectionListener(this);
}

ResControler::IResourceInputTarget* CResourceInputArea::GetInputTarget() {
    return m_editor ? &m_editor->GetInputTarget() : nullptr;
}

void CResourceInputArea::Clear() {
    // m_shown holds plain pointers into m_tabs, so it is emptied before the tabs go; a selection
    // event that arrives meanwhile then finds no tab. The items are all released next, before the
    // first panel or placeholder is destroyed.
    m_shown.clear();
    for (auto& tab : m_tabs) {
        tab->item.reset();
    }
    // Panels leave the software-listener service in their destructors.
    while (!m_tabs.empty()) {
        // Tabs are destroyed one by one from the last to the first. m_editor is still set at this
        // point, so GetInputTarget keeps answering while the panels' destructors run.
        m_tabs.pop_back();
    }
    m_editor = nullptr;
    m_clientEditorName = CString();
    m_insertButton->setVisible(false);
}

// Rebuilds the tabs for the given editor; null leaves the area empty but keeps the remembered tab
// for the next build.
void CResourceInputArea::Build(CBillEditor* editor) {
    // The settings event and the creation of panels run plug-in code that may call back into the
    // area. A nested Build is ignored, and ApplySettings does nothing until the tabs are complete.
    if (m_building) {
        return;
    }
    m_building = true;
    // Must be read before Clear, which empties the list that GetSelectedPanelId looks in. When no
    // tab is shown, the last remembered id is kept, so the choice survives a spell without an
    // editor.
    const CString remembered = GetSelectedPanelId().IsEmpty() ? m_selectedId : GetSelectedPanelId();
    Clear();
    m_selectedId = remembered;
    m_editor = editor;
    if (!editor) {
        m_building = false;
        return;
    }
    ZjQdProjectLib::IBillProject* project = editor->GetBillProject();
    const CAreaDiscipline discipline = DeriveAreaDiscipline(project, editor->GetDisciplineRoot());
    const refhost::CBundle* owner = nullptr;
    const refhost::CManifestClientEditor* clientEditor =
        FindAreaClientEditor(m_workbench.GetBundles(), discipline, &owner);
    CSettingsController& controller = m_workbench.ControllerFor(project);
    // The event is raised before the client editor is checked, so its listeners hear it even when
    // no client editor was found for the discipline.
    if (!discipline.settingsEvent.IsEmpty()) {
        ResControler::ResourceInputEventMap map{
            {kProjectEntry, project},
            {kControllerEntry,
             static_cast<ResControler::IResourceInputSettingsController*>(&controller)}};
        m_workbench.Services().SoftwareListeners().RaiseEvent(discipline.settingsEvent, &map);
    }
    // A handler of the event may have made the area leave this editor; the build then stops
    // instead of filling tabs for the wrong one.
    if (!clientEditor || m_editor != editor) {
        m_building = false;
        return;
    }
    m_clientEditorName = clientEditor->name;
    for (const refhost::CManifestEditorPanel& entry : clientEditor->panels) {
        auto tab = std::make_unique<CTab>();
        tab->id = entry.id;
        tab->title = HostPanelTitle(entry.id);
        // The manifest of the bundle that supplied the client editor decides the kind of tab: an
        // entry there makes it a plug-in panel with its own title, otherwise it stays a host
        // panel.
        if (const refhost::CManifestTabPanel* contribution =
                owner->GetManifest().FindTabPanel(entry.id)) {
            tab->title = contribution->name;
            tab->object = owner->CreateObject(contribution->className);
            tab->panel = dynamic_cast<ResControler::IResourceInputPart*>(tab->object.get());
            if (tab->panel) {
                tab->control = tab->panel->CreateControl(m_folder.get());
                tab->panel->SetPanelId(entry.id);
                tab->panel->SetInputAreaKey(kAreaKey);
                tab->panel->SetCanDragInput(clientEditor->canDragInput);
            } else {
                // An object that is missing or is no resource-input part is reported and dropped,
                // but the tab stays: it gets a placeholder under the contributed title.
                tab->object.reset();
                services::ReportFailure(kPanelNotCreated + contribution->className);
            }
        }
        // Covers host panels, failed plug-in panels and panels whose CreateControl returned null.
        // From here on each tab has a control, which ApplySettings uses without checking.
        if (!tab->control) {
            tab->placeholder = std::make_unique<Composite>(m_folder.get(), SWT::NONE);
            tab->placeholder->createWidget();
            tab->placeholder->setText(tab->title);
            tab->control = tab->placeholder.get();
        }
        m_tabs.push_back(std::move(tab));
    }
    m_insertButton->setText(clientEditor->inputButtonText);
    m_insertButton->setVisible(true);
    // Has to be reset before ApplySettings, which returns at once while a build is running. That
    // call creates the tab items; until then the tabs exist but none is shown.
    m_building = false;
    ApplySettings();
}

// A tab is hidden only if it has a hiding rule and a plug-in panel, the project passes the
// toolkit's check and already has a controller, and the settings text lacks the rule's item. If
// one of these conditions fails, the tab is shown.
bool CResourceInputArea::IsHidden(const CTab& tab) const {
    const CHidingRule* rule = FindHidingRule(tab.id);
    if (!rule || !tab.panel || !m_editor) {
        return false;
    }
    ZjQdProjectLib::IBillProject* project = m_editor->GetBillProject();
    if (!bill::toolkit::CPrjInfoToolkit::BillProjectIsOsGSTOBILL(project) ||
        !m_workbench.HasController(project)) {
        return false;
    }
    // Find returns the position of the match or -1, so an item at the very start gives 0 and
    // counts as present.
    return m_workbench.ControllerFor(project).GetSettingsText().Find(rule->item) < 0;
}

// Shows or hides tabs by recreating the folder items; the panels and their controls are kept, so a
// tab that is hidden and shown again has the same panel.
void CResourceInputArea::ApplySettings() {
    if (m_building || m_tabs.empty()) {
        return;
    }
    // Read before m_shown is emptied, since the selected id is looked up through that list.
    const CString selected = GetSelectedPanelId().IsEmpty() ? m_selectedId : GetSelectedPanelId();
    m_shown.clear();
    for (auto& tab : m_tabs) {
        tab->item.reset();
    }
    // Stays 0 when the selected tab is now hidden, so the first shown tab takes over.
    int selectIndex = 0;
    for (auto& tab : m_tabs) {
        // A hidden tab has no item that could manage its control, so the control itself is
        // switched off first.
        tab->control->setVisible(false);
        if (IsHidden(*tab)) {
            continue;
        }
        if (tab->id == selected) {
            // The index counts shown tabs only. With tabs A, B and C, B hidden and C selected,
            // m_shown holds just A when C is reached, so the index is 1, not 2.
            selectIndex = static_cast<int>(m_shown.size());
        }
        tab->item = std::make_unique<rcp::swt::widgets::CTabItem>(m_folder.get(), SWT::NONE);
        tab->item->setText(tab->title);
        tab->item->setControl(tab->control);
        // Items and m_shown grow in the same order, which lets the folder's selection index be
        // used directly as an index into m_shown.
        m_shown.push_back(tab.get());
    }
    if (!m_shown.empty()) {
        m_folder->setSelection(selectIndex);
    }
}

// Gives null for an index outside the list, such as a negative one when nothing is selected.
CResourceInputArea::CTab* CResourceInputArea::ShownTab(int index) const {
    return index >= 0 && index < static_cast<int>(m_shown.size()) ? m_shown[index] : nullptr;
}

void CResourceInputArea::widgetSelected(rcp::swt::event::SelectionEvent& event) {
    if (event.widget == m_insertButton.get()) {
        // The button acts on the selected tab; a placeholder has no panel, so pressing it there
        // does nothing.
        if (CTab* tab = ShownTab(m_folder->getSelectionIndex()); tab && tab->panel) {
            tab->panel->InputSelected(kInsertReason);
        }
        return;
    }
    if (event.widget != m_folder.get()) {
        return;
    }
    CTab* tab = ShownTab(m_folder->getSelectionIndex());
    if (!tab) {
        return;
    }
    // Remembered by id, not by index, because indexes shift when tabs are hidden or rebuilt.
    m_selectedId = tab->id;
    if (tab->panel) {
        tab->panel->Refresh();
    }
}

std::vector<CString> CResourceInputArea::GetShownPanelIds() const {
    std::vector<CString> ids;
    for (const CTab* tab : m_shown) {
        ids.push_back(tab->id);
    }
    return ids;
}

std::vector<CString> CResourceInputArea::GetShownTitles() const {
    std::vector<CString> titles;
    for (const CTab* tab : m_shown) {
        titles.push_back(tab->title);
    }
    return titles;
}

// Includes hidden tabs, unlike GetShownPanelIds.
std::vector<CString> CResourceInputArea::GetAllPanelIds() const {
    std::vector<CString> ids;
    for (const auto& tab : m_tabs) {
        ids.push_back(tab->id);
    }
    return ids;
}

CString CResourceInputArea::GetSelectedPanelId() const {
    const CTab* tab = ShownTab(m_folder->getSelectionIndex());
    return tab ? tab->id : CString();
}

// Hidden tabs have no item to select, so their ids give false, just as unknown ids do.
bool CResourceInputArea::SelectTab(const CString& panelId) {
    for (std::size_t i = 0; i < m_shown.size(); ++i) {
        if (m_shown[i]->id == panelId) {
            m_folder->setSelection(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

// Finds panels of hidden tabs too. Null means either an unknown id or a tab without a plug-in
// panel.
ResControler::IResourceInputPart* CResourceInputArea::GetPanel(const CString& panelId) const {
    for (const auto& tab : m_tabs) {
        if (tab->id == panelId) {
            return tab->panel;
        }
    }
    return nullptr;
}

// Climbs from the window's widget through its parents until it meets a panel's control, so a list
// nested inside a panel is matched on a later step. A handle that belongs to no known control
// gives null at once. Hidden tabs are searched as well.
ResControler::IResourceInputPart* CResourceInputArea::FindPanelOwning(HWND window) const {
    auto* control = dynamic_cast<Control*>(rcp::swt::refhost::FindWidgetByHandle(window));
    for (; control; control = control->getParent()) {
        for (const auto& tab : m_tabs) {
            if (tab->panel && tab->control == control) {
                return tab->panel;
            }
        }
    }
    return nullptr;
}

bool CResourceInputArea::PressInsert() {
    return m_insertButton->click();
}

} // namespace refhost::workbench
