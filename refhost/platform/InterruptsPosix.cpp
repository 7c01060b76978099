// Held interrupts on POSIX: the signals blocked for the thread, pending until unblocked.
#include "Interrupts.h"

#include <atomic>
#include <pthread.h>
#include <signal.h>
#include <thread>

namespace refhost::platform {

namespace {

sigset_t EndingSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    return signals;
}

} // namespace

struct CHeldInterrupts::State {
    sigset_t previous;
};

CHeldInterrupts::CHeldInterrupts() : m_state(std::make_unique<State>()) {
    const sigset_t signals = EndingSignals();
    pthread_sigmask(SIG_BLOCK, &signals, &m_state->previous);
}

CHeldInterrupts::~CHeldInterrupts() {
    pthread_sigmask(SIG_SETMASK, &m_state->previous, nullptr);
}

struct CInterruptWatch::State {
    sigset_t signals = EndingSignals();
    sigset_t previous{};
    std::atomic<bool> done{false};
    std::thread thread;
};

CInterruptWatch::CInterruptWatch(std::function<void()> onInterrupt)
    : m_state(std::make_unique<State>()) {
    pthread_sigmask(SIG_BLOCK, &m_state->signals, &m_state->previous);
    m_state->thread = std::thread([state = m_state.get(), onInterrupt = std::move(onInterrupt)] {
        // It looks whether the watch is over five times a second.
        const timespec step{0, 200'000'000};
        while (!state->done) {
            if (sigtimedwait(&state->signals, nullptr, &step) > 0) {
                onInterrupt();
            }
        }
    });
}

CInterruptWatch::~CInterruptWatch() {
    m_state->done = true;
    m_state->thread.join();
    pthread_sigmask(SIG_SETMASK, &m_state->previous, nullptr);
}

} // namespace refhost::platform
