// A tab panel of the host's resource-input area, created by its factory key from the manifest.
#pragma once

#include "vendrel/framework/IObject.h"

class CString;

namespace rcp::swt::widgets {
class Composite;
}

namespace ResControler {

// The operations come in the order of the host's slots; those with a body are the host's
// defaults (nothing, false, 0).
class IResourceInputPart : public virtual sof::framework::IObject {
public:
    // Builds the panel's widgets on the parent; returns the panel's own composite (the panel's).
    virtual rcp::swt::widgets::Composite* CreateControl(rcp::swt::widgets::Composite* parent) = 0;
    // Brings the content up to date, in particular when the tab is shown.
    virtual void Refresh() = 0;
    virtual void SetPanelId(const CString& id) = 0;
    virtual CString GetPanelId() = 0;
    virtual void SetCanDragInput(bool canDrag) = 0;
    virtual void SetShowSearch(bool show);
    virtual void SetSingleSel(bool single);
    ~IResourceInputPart() override;
    // The area's insert button.
    virtual void InputSelected(int reason) = 0;
    virtual bool Search(const CString& text);
    virtual int GetSelectedCount();
    virtual void OnActivate();
    virtual void OnDeactivate();
    // The key of the input area the panel enters into.
    virtual void SetInputAreaKey(int key) = 0;
    virtual void SetDlgTitle(const CString& title);
    virtual void SetInputButtonText(const CString& text);
    virtual void SetBeModel(bool model);
    virtual void SetFocus();
    virtual void OnEditorActivated();
    virtual void OnEditorDeactivated();
    virtual void OnNodeLocated();
    virtual void SaveState();
    virtual void RestoreState();
};

} // namespace ResControler
