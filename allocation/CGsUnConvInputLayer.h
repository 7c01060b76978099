// The set-allocation dialog: tick bill sub-items to apportion one unconverted sub-item.
#pragma once

#include "AllocationRules.h"
#include "CAtlListCtrlModifyListenerAgent.h"
#include "CMyTitleDialogImpl.h"
#include "vendrel/swt/event/AtlListCtrlListener.h"
#include "vendrel/swt/event/SelectionListener.h"

#include <memory>
#include <vector>

class CGsUnConvInputAdapter;
namespace plinthar::listctrl {
class AtlStandardTreeListCtrl;
class CListCtrlEditConfig;
} // namespace plinthar::listctrl
namespace rcp::swt::widgets {
class Button;
class Label;
} // namespace rcp::swt::widgets

// Works on the unconverted-component dialog's working copies only; the arrays are that
// dialog's and outlive this one. Ticks go through the host's allocator.
class CGsUnConvInputLayer : public CMyTitleDialogImpl,
                            public rcp::swt::event::AtlListCtrlModifyListener,
                            public rcp::swt::event::SelectionListener {
public:
    CGsUnConvInputLayer(rcp::swt::widgets::Shell* parentShell,
                        BillGroupwareLib::ISubGroupwareItem* subItem, SubItemList& offered,
                        IGroupwareComponent* component, ComponentList& tabCopies,
                        ComponentList& offeredComponents);
    ~CGsUnConvInputLayer() override;

    // Refuses a protective-cap tick the bill sub-item cannot take, with a message.
    void beforeModify(rcp::swt::event::AtlListCtrlEvent& event) override;
    // A tick in the "分摊" column apportions (and the rows are rebuilt), an untick withdraws.
    void afterModify(rcp::swt::event::AtlListCtrlEvent& event) override;
    void widgetSelected(rcp::swt::event::SelectionEvent& event) override;
    // Says first when every offered bill sub-item is used and bases are left.
    bool close() override;

    AllocationCount GetRemaining() const { return m_remaining; }

protected:
    void createDialogArea(rcp::swt::widgets::Composite* parent) override;

private:
    void FillRows();
    void UpdateRemaining();
    CString BillListStyleName() const;

    BillGroupwareLib::ISubGroupwareItem* m_subItem;
    SubItemList& m_offered;
    IGroupwareComponent* m_component;
    ComponentList& m_tabCopies;
    ComponentList& m_offeredComponents;
    std::vector<std::unique_ptr<CGsUnConvInputAdapter>> m_rows;
    std::unique_ptr<plinthar::listctrl::CListCtrlEditConfig> m_config;
    CString m_defaultLevel;
    AllocationCount m_remaining = -1;
    CAtlListCtrlModifyListenerAgent m_modifyAgent{this};
    // Declared last, so destroyed first: the list points to the rows and to the agent.
    std::unique_ptr<rcp::swt::widgets::Label> m_nameLabel;
    std::unique_ptr<rcp::swt::widgets::Label> m_remainingLabel;
    std::unique_ptr<plinthar::listctrl::AtlStandardTreeListCtrl> m_list;
    std::unique_ptr<rcp::swt::widgets::Button> m_closeButton;
};
