// The host's action: a text, a style and an enabled state; run does nothing by itself.
#pragma once

#include "orvane/CString.h"
#include "vendrel/workbench/IAction.h"

namespace rcp::application {

class Action : public rcp::Interface::IAction {
public:
    Action(const CString& text, int style);
    ~Action() override;

    void run() override;
    void setEnabled(bool enabled) override { m_enabled = enabled; }
    bool isEnabled() const override { return m_enabled; }
    const CString& getText() const override { return m_text; }
    int getStyle() const override { return m_style; }

private:
    CString m_text;
    int m_style;
    bool m_enabled = true;
};

} // namespace rcp::application
