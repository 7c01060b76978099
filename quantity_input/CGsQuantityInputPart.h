// Base of the seven estimate quantity panels of the resource-input area: one discipline of the
// active editor's estimate project as a tree, entered into the current bill item.
#pragma once

#include "CDragListCtrl.h"
#include "CGsQuailtyTreeList.h"
#include "QuantityFilter.h"
#include "orvane/CString.h"
#include "vendrel/services/IResourceInputPart.h"
#include "vendrel/services/ISoftwareListener.h"
#include "vendrel/swt/event/AtlListCtrlListener.h"
#include "vendrel/swt/event/SelectionListener.h"

#include <memory>
#include <vector>

namespace plinthar::listctrl {
class CListCtrlEditConfig;
}
namespace rcp::swt::widgets {
class CTabPaneContainer;
}
namespace ZjQdProjectLib {
class IBillProject;
}

using CGsQuantityDragList = CDragListCtrl<CGsQuailtyTreeList>;

class CGsQuantityInputPart : public ResControler::IResourceInputPart,
                             public rcp::swt::event::AtlListCtrlListener,
                             public rcp::swt::event::SelectionListener,
                             public IDragMoveEvent<CGsQuantityDragList>,
                             public Bill_Rcp::Service_Rcp::ISoftwareListener {
public:
    static constexpr int kHideEnteredButtonId = 115;
    static constexpr int kTabImage = 44;
    static constexpr int kHideEnteredImage = 59;
    static constexpr COLORREF kSelectedTabTextColor = 0x000000FF;

    CGsQuantityInputPart();
    // Leaves the software-listener service, then releases the configuration and the widgets.
    ~CGsQuantityInputPart() override;

    rcp::swt::widgets::Composite* CreateControl(rcp::swt::widgets::Composite* parent) override;
    // Follows the estimate project of the active editor; nothing when it did not change.
    void Refresh() override;
    void SetPanelId(const CString& id) override { m_panelId = id; }
    CString GetPanelId() override { return m_panelId; }
    void SetCanDragInput(bool canDrag) override;
    // Enters the selected wastage rows into the current bill item; the argument is ignored.
    void InputSelected(int reason) override;
    void SetInputAreaKey(int key) override { m_inputAreaKey = key; }

    // The discipline kind code the panel lists.
    virtual int GetDisciplineKind() = 0;

    // An entry was undone: the project listener has taken its marks back, so the list and the
    // header follow the estimate again.
    void ReloadAfterUndo();

    void handleListEvent(rcp::swt::event::AtlListCtrlEvent& event) override;
    void widgetSelected(rcp::swt::event::SelectionEvent& event) override;
    void OnDragMove(CGsQuantityDragList* list, DROPEFFECT effect) override;
    void OnDragDrop(CGsQuantityDragList* list, DROPEFFECT effect) override;
    void OnSoftwareEvent(const CString& name, void* data) override;

    // For tests and the host's drop handling.
    CGsQuantityDragList* GetList() const { return m_list.get(); }
    rcp::swt::widgets::CTabPaneContainer* GetTabContainer() const { return m_container.get(); }
    ZjQdProjectLib::IBillProject* GetEstimateProject() const { return m_estimate; }
    const QuantityFilter& GetFilter() const { return m_filter; }
    int GetProjectKind() const { return m_projectKind; }
    int GetInputAreaKey() const { return m_inputAreaKey; }

private:
    void LoadList();
    void UpdateHeaderCount(ZjQdProjectLib::IBillProject* estimate);
    void ReadConfiguration();
    void ForgetClosedEstimate();
    Bill_Rcp::Service_Rcp::ISoftwareListener* ListenerFace() { return this; }

    ZjQdProjectLib::IBillProject* m_estimate = nullptr; // CProjectListener's
    // The estimate the list's rows point into, null when the list is empty.
    ZjQdProjectLib::IBillProject* m_loadedFrom = nullptr;
    std::shared_ptr<rcp::swt::widgets::Composite> m_composite;
    std::shared_ptr<rcp::swt::widgets::CTabPaneContainer> m_container;
    std::shared_ptr<CGsQuantityDragList> m_list;
    std::unique_ptr<plinthar::listctrl::CListCtrlEditConfig> m_config;
    QuantityFilter m_filter;
    CString m_panelId;
    int m_projectKind = 3;
    int m_inputAreaKey = 0;
};
