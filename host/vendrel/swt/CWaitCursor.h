// Shows the system wait cursor for the lifetime of the object, then restores the previous one.
#pragma once

#include "vendrel/swt/WinApi.h"

namespace rcp::swt {

class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    HCURSOR m_previous;
};

} // namespace rcp::swt
