// Ctrl-C, SIGTERM and SIGHUP end the serving between two commands, so a save in progress completes:
// while a watch lives the signals are blocked in every thread started after it and taken by
// one thread that only tells the bridge, and for SIGTERM and SIGHUP notes the request to end
// (platform::NoteEndRequest), so the session says which signal ended it.
#pragma once

#include "refhost/platform/Interrupts.h"

namespace refhost::qxhost::web {

class CWebBridge;

class CSignalWatch {
public:
    explicit CSignalWatch(CWebBridge& bridge);

private:
    platform::CInterruptWatch m_watch;
};

} // namespace refhost::qxhost::web
