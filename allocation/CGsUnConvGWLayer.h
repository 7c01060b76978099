// The unconverted-component dialog: one tab per unconverted component, OK records the work.
#pragma once

#include "AllocationRules.h"
#include "CMyTitleDialogImpl.h"
#include "CSelectionListenerAgent.h"
#include "vendrel/swt/event/SelectionListener.h"

#include <memory>
#include <vector>

class CGsUnConvGWLayerCtrl;
namespace rcp::swt::widgets {
class Button;
class CTabFolder;
class CTabItem;
class Label;
} // namespace rcp::swt::widgets

// Works on copies: XMDX copies of the unconverted components, XML copies of the bill
// components offered. OK hands them to the divide command as one undoable step, each copy with
// the component it was cloned from; Cancel and the close box throw them away.
class CGsUnConvGWLayer : public CMyTitleDialogImpl, public rcp::swt::event::SelectionListener {
public:
    explicit CGsUnConvGWLayer(rcp::swt::widgets::Shell* parentShell);
    ~CGsUnConvGWLayer() override;

    void widgetSelected(rcp::swt::event::SelectionEvent& event) override;

    const OwnedComponentList& GetUnConvCopies() const { return m_unConvCopies; }
    const ComponentList& GetOfferedComponents() const { return m_offered; }
    const OwnedComponentList& GetBillCopies() const { return m_billCopies; }

protected:
    void createDialogArea(rcp::swt::widgets::Composite* parent) override;
    rcp::swt::Point getInitialSize() override;

private:
    void BuildTabs();
    void ShowTabHint();
    void RecordApportioning();

    OwnedComponentList m_unConvCopies;
    // The unconverted component each copy was cloned from, in the same positions.
    ComponentList m_unConvSources;
    ComponentList m_offered;
    OwnedComponentList m_billCopies;
    // Forwards the tab folder's and the buttons' notifications.
    CSelectionListenerAgent m_selectionAgent{this};
    // Declared last, so destroyed first: pages refer to the copies.
    std::unique_ptr<rcp::swt::widgets::CTabFolder> m_tabFolder;
    std::vector<std::unique_ptr<rcp::swt::widgets::CTabItem>> m_tabItems;
    std::vector<std::unique_ptr<CGsUnConvGWLayerCtrl>> m_pages;
    std::unique_ptr<rcp::swt::widgets::Label> m_hintLabel;
    std::unique_ptr<rcp::swt::widgets::Button> m_okButton;
    std::unique_ptr<rcp::swt::widgets::Button> m_cancelButton;
};
