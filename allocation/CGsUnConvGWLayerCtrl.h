// One tab of the unconverted-component dialog: a component's sub-items and installed materials.
#pragma once

#include "AllocationRules.h"
#include "CAtlListCtrlListenerAgent.h"
#include "CSelectionListenerAgent.h"
#include "vendrel/swt/event/AtlListCtrlListener.h"
#include "vendrel/swt/event/SelectionListener.h"
#include "vendrel/swt/widgets/Composite.h"

#include <memory>

class CGsUnConvGWDataAdapters;
class CGsUnConvGWWastAdapters;
namespace plinthar::listctrl {
class AtlStandardTreeListCtrl;
class CListCtrlEditConfig;
} // namespace plinthar::listctrl
namespace rcp::swt::widgets {
class Label;
class Splitter;
} // namespace rcp::swt::widgets

// The working copy and the two arrays are the dialog's and outlive the page. A click on a
// row's "分摊" link offers bill components (once per tab) and opens the set-allocation dialog.
class CGsUnConvGWLayerCtrl : public rcp::swt::widgets::Composite,
                             public rcp::swt::event::AtlListCtrlListener,
                             public rcp::swt::event::SelectionListener {
public:
    CGsUnConvGWLayerCtrl(rcp::swt::widgets::Composite* parent, IGroupwareComponent* workingCopy,
                         ComponentList& offered, OwnedComponentList& billCopies);
    ~CGsUnConvGWLayerCtrl() override;

    // Builds the splitter, both lists and their styles, fills the parameter list and selects
    // its first row.
    void createWidget() override;

    // Cell actions of the parameter list.
    void handleListEvent(rcp::swt::event::AtlListCtrlEvent& event) override;
    // Selection changes of the parameter list refill the material list.
    void widgetSelected(rcp::swt::event::SelectionEvent& event) override;

    IGroupwareComponent* GetWorkingCopy() const { return m_workingCopy; }
    const ComponentList& GetTabCopies() const { return m_tabCopies; }
    plinthar::listctrl::AtlStandardTreeListCtrl* GetParamList() const { return m_paramList.get(); }
    plinthar::listctrl::AtlStandardTreeListCtrl* GetMaterialList() const {
        return m_materialList.get();
    }

private:
    void CreatePane(int index, const CString& title,
                    std::unique_ptr<rcp::swt::widgets::Label>& label,
                    std::unique_ptr<plinthar::listctrl::AtlStandardTreeListCtrl>& list);
    void FillParamList();
    void FillMaterialList();
    void Apportion(BillGroupwareLib::ISubGroupwareItem* subItem);

    IGroupwareComponent* m_workingCopy;
    ComponentList& m_offered;
    OwnedComponentList& m_billCopies;
    std::unique_ptr<plinthar::listctrl::CListCtrlEditConfig> m_config;
    ComponentList m_tabCopies;
    SubItemList m_offeredSubItems;
    std::unique_ptr<CGsUnConvGWDataAdapters> m_paramRows;
    std::unique_ptr<CGsUnConvGWWastAdapters> m_materialRows;
    CAtlListCtrlListenerAgent m_listAgent{this};
    CSelectionListenerAgent m_selectionAgent{this};
    // Declared last, so destroyed first: the lists point to the rows and to the agents.
    std::unique_ptr<rcp::swt::widgets::Splitter> m_splitter;
    std::unique_ptr<rcp::swt::widgets::Label> m_paramLabel;
    std::unique_ptr<rcp::swt::widgets::Label> m_materialLabel;
    std::unique_ptr<plinthar::listctrl::AtlStandardTreeListCtrl> m_paramList;
    std::unique_ptr<plinthar::listctrl::AtlStandardTreeListCtrl> m_materialList;
};
