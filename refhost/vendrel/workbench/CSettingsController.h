// The settings controller of one bill project's resource-input area: a text, empty at first.
#pragma once

#include "vendrel/workbench/IResourceInputSettings.h"

namespace refhost::workbench {

class CSettingsController : public ResControler::IResourceInputSettingsController {
public:
    CString GetSettingsText() const override { return m_text; }
    void SetSettingsText(const CString& text) override { m_text = text; }

private:
    CString m_text;
};

} // namespace refhost::workbench
