// Held interrupts on POSIX: the signals blocked for the thread, pending until unblocked. Requests
// to end: a handler that notes the signal and wakes the waits through a pipe of its own.
#include "Interrupts.h"

#include <atomic>
#include <cassert>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace refhost::platform {

namespace {

volatile std::sig_atomic_t g_endRequest = 0;
// Written by the handler so that a wait that began just before the signal still wakes.
int g_wake[2] = {-1, -1};

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};
struct sigaction g_previous[std::size(kEndSignals)];
bool g_installed[std::size(kEndSignals)] = {};
bool g_active = false;

void NoteSignal(int signal) {
    const int saved = errno;
    g_endRequest = signal;
    if (g_wake[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(g_wake[1], &byte, 1);
    }
    errno = saved;
}

sigset_t EndingSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : kEndSignals) {
        sigaddset(&signals, signal);
    }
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

CInterruptWatch::CInterruptWatch(std::function<void(int signal)> onInterrupt)
    : m_state(std::make_unique<State>()) {
    pthread_sigmask(SIG_BLOCK, &m_state->signals, &m_state->previous);
    m_state->thread = std::thread([state = m_state.get(), onInterrupt = std::move(onInterrupt)] {
        // It looks whether the watch is over five times a second.
        const timespec step{0, 200'000'000};
        while (!state->done) {
            if (const int signal = sigtimedwait(&state->signals, nullptr, &step); signal > 0) {
                onInterrupt(signal);
            }
        }
    });
}

CInterruptWatch::~CInterruptWatch() {
    m_state->done = true;
    m_state->thread.join();
    pthread_sigmask(SIG_SETMASK, &m_state->previous, nullptr);
}

CEndRequests::CEndRequests(bool interrupt) {
    assert(!g_active && "one CEndRequests at a time");
    g_active = true;
    if (::pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_wake[0] = g_wake[1] = -1;
    }
    struct sigaction note {};
    note.sa_handler = &NoteSignal;
    // Calls of a running command go on; the waits for input poll the pipe.
    note.sa_flags = SA_RESTART;
    sigemptyset(&note.sa_mask);
    for (std::size_t i = 0; i < std::size(kEndSignals); ++i) {
        g_installed[i] = kEndSignals[i] != SIGINT || interrupt;
        if (g_installed[i]) {
            ::sigaction(kEndSignals[i], &note, &g_previous[i]);
        }
    }
}

CEndRequests::~CEndRequests() {
    for (std::size_t i = 0; i < std::size(kEndSignals); ++i) {
        if (g_installed[i]) {
            ::sigaction(kEndSignals[i], &g_previous[i], nullptr);
            g_installed[i] = false;
        }
    }
    for (int& end : g_wake) {
        if (end >= 0) {
            ::close(end);
        }
        end = -1;
    }
    g_active = false;
}

int EndRequest() {
    return g_endRequest;
}

void NoteEndRequest(int signal) {
    g_endRequest = signal;
}

std::string SignalName(int signal) {
    switch (signal) {
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    case SIGINT:
        return "SIGINT";
    default:
        return "signal " + std::to_string(signal);
    }
}

bool WaitUntilReadable(int fd) {
    while (!g_endRequest) {
        pollfd waits[2] = {{fd, POLLIN, 0}, {g_wake[0], POLLIN, 0}};
        const int ready = ::poll(waits, g_wake[0] >= 0 ? 2 : 1, -1);
        if (ready < 0 && errno != EINTR) {
            return true; // the read that follows says what is wrong
        }
        if (ready > 0 && waits[0].revents != 0) {
            return !g_endRequest;
        }
    }
    return false;
}

std::optional<std::size_t> ReadStandardInput(char* buffer, std::size_t size) {
    while (true) {
        if (!WaitUntilReadable(STDIN_FILENO)) {
            return std::nullopt;
        }
        const ssize_t read = ::read(STDIN_FILENO, buffer, size);
        if (read >= 0) {
            return static_cast<std::size_t>(read);
        }
        if (errno != EINTR && errno != EAGAIN) {
            return 0;
        }
    }
}

} // namespace refhost::platform
