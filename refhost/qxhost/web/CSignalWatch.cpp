// The thread that turns Ctrl-C, SIGTERM and SIGHUP into the end of the serving.
#include "CSignalWatch.h"

#include "CWebBridge.h"
#include "refhost/platform/Interrupts.h"

#include <pthread.h>

namespace refhost::qxhost::web {

CSignalWatch::CSignalWatch(CWebBridge& bridge) {
    sigemptyset(&m_signals);
    sigaddset(&m_signals, SIGINT);
    sigaddset(&m_signals, SIGTERM);
    sigaddset(&m_signals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &m_signals, &m_previous);
    m_thread = std::thread([this, &bridge] {
        // It looks whether the serving is over five times a second.
        const timespec step{0, 200'000'000};
        while (!m_done) {
            if (const int signal = sigtimedwait(&m_signals, nullptr, &step); signal > 0) {
                // Ctrl-C is how a person ends the serving, as `quit` on the page; SIGTERM and
                // SIGHUP end it as they end `open`, saying so with their own status.
                if (signal != SIGINT) {
                    platform::NoteEndRequest(signal);
                }
                bridge.Stop("interrupted");
            }
        }
    });
}

CSignalWatch::~CSignalWatch() {
    m_done = true;
    m_thread.join();
    pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
}

} // namespace refhost::qxhost::web
