// An interrupt while serving ends the serving.
#include "CSignalWatch.h"

#include "CWebBridge.h"

#include <csignal>

namespace refhost::qxhost::web {

CSignalWatch::CSignalWatch(CWebBridge& bridge)
    : m_watch([&bridge](int signal) {
          // Ctrl-C is how a person ends the serving, as `quit` on the page; SIGTERM and SIGHUP
          // end it as they end `open`, saying so with their own status.
          if (signal != SIGINT) {
              platform::NoteEndRequest(signal);
          }
          bridge.Stop("interrupted");
      }) {}

} // namespace refhost::qxhost::web
