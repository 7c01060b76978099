// The host's GUI style: named colours, and whether controls paint with it.
#pragma once

#include "vendrel/swt/WinApi.h"

namespace rcp::swt {

class GuiStyle {
public:
    static GuiStyle& getDefault();

    // On by default; off, controls use their own paint routines with system colours.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    // "background", "separator", "text", "text_sub"; 0 (black) for any other name.
    COLORREF getColor(const wchar_t* name) const;

private:
    bool m_enabled = true;
};

} // namespace rcp::swt
