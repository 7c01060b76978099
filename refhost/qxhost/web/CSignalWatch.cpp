// An interrupt while serving ends the serving.
#include "CSignalWatch.h"

#include "CWebBridge.h"

namespace refhost::qxhost::web {

CSignalWatch::CSignalWatch(CWebBridge& bridge)
    : m_watch([&bridge] { bridge.Stop("interrupted"); }) {}

} // namespace refhost::qxhost::web
