// Held interrupts on POSIX: the signals blocked for the thread, pending until unblocked.
#include "Interrupts.h"

#include <pthread.h>
#include <signal.h>

namespace refhost::platform {

struct CHeldInterrupts::State {
    sigset_t previous;
};

CHeldInterrupts::CHeldInterrupts() : m_state(std::make_unique<State>()) {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &signals, &m_state->previous);
}

CHeldInterrupts::~CHeldInterrupts() {
    pthread_sigmask(SIG_SETMASK, &m_state->previous, nullptr);
}

} // namespace refhost::platform
