// The scoped wait cursor.
#include "vendrel/swt/CWaitCursor.h"

namespace rcp::swt {

CWaitCursor::CWaitCursor() : m_previous(SetCursor(LoadSystemCursor(IDC_WAIT))) {}

CWaitCursor::~CWaitCursor() {
    SetCursor(m_previous);
}

} // namespace rcp::swt
