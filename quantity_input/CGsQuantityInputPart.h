// Base of the seven estimate quantity panels of the resource-input area.
#pragma once

#include "orvane/CString.h"
#include "vendrel/services/IResourceInputPart.h"
#include "vendrel/services/ISoftwareListener.h"

class CGsQuantityInputPart : public ResControler::IResourceInputPart,
                             public Bill_Rcp::Service_Rcp::ISoftwareListener {
public:
    CGsQuantityInputPart();
    ~CGsQuantityInputPart() override;

    rcp::swt::widgets::Composite* CreateControl(rcp::swt::widgets::Composite* parent) override;
    void Refresh() override;
    void SetPanelId(const CString& id) override { m_panelId = id; }
    CString GetPanelId() override { return m_panelId; }
    void SetCanDragInput(bool canDrag) override;
    void InputSelected(int reason) override;
    void SetInputAreaKey(int key) override { m_inputAreaKey = key; }

    // The discipline kind code the panel lists.
    virtual int GetDisciplineKind() = 0;

protected:
    int GetInputAreaKey() const { return m_inputAreaKey; }

private:
    CString m_panelId;
    int m_inputAreaKey = 0;
};
