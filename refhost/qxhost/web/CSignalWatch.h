// Ctrl-C, SIGTERM and SIGHUP end the serving between two commands, so a save in progress completes:
// while a watch lives the signals are blocked in every thread started after it and taken by
// one thread that only tells the bridge.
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
