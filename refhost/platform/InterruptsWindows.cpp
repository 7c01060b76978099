// Held interrupts on Windows: console control events swallowed and remembered, then raised.
#include "Interrupts.h"

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>
#include <windows.h>

namespace refhost::platform {

namespace {

std::atomic<int> g_holders{0};
std::atomic<bool> g_arrived{false};

BOOL WINAPI Remember(DWORD event) {
    if (g_holders.load() == 0) {
        return FALSE;
    }
    g_arrived = true;
    return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
}

// The watch's thread calls its function for each event noted here by the console's handler
// thread or by a raised SIGINT.
std::mutex g_watchMutex;
std::condition_variable g_watchChanged;
int g_watchArrived = 0;

void NoteInterrupt() {
    {
        std::lock_guard lock(g_watchMutex);
        ++g_watchArrived;
    }
    g_watchChanged.notify_all();
}

BOOL WINAPI NoteControlEvent(DWORD) {
    NoteInterrupt();
    return TRUE;
}

void NoteSignal(int signal) {
    std::signal(signal, &NoteSignal);
    NoteInterrupt();
}

} // namespace

struct CHeldInterrupts::State {};

CHeldInterrupts::CHeldInterrupts() {
    if (g_holders++ == 0) {
        SetConsoleCtrlHandler(&Remember, TRUE);
    }
}

CHeldInterrupts::~CHeldInterrupts() {
    if (--g_holders > 0) {
        return;
    }
    SetConsoleCtrlHandler(&Remember, FALSE);
    if (g_arrived.exchange(false)) {
        std::raise(SIGINT);
    }
}

struct CInterruptWatch::State {
    bool done = false;
    std::thread thread;
    void (*previousSignal)(int) = nullptr;
};

CInterruptWatch::CInterruptWatch(std::function<void()> onInterrupt)
    : m_state(std::make_unique<State>()) {
    {
        std::lock_guard lock(g_watchMutex);
        g_watchArrived = 0;
    }
    SetConsoleCtrlHandler(&NoteControlEvent, TRUE);
    m_state->previousSignal = std::signal(SIGINT, &NoteSignal);
    m_state->thread = std::thread([state = m_state.get(), onInterrupt = std::move(onInterrupt)] {
        std::unique_lock lock(g_watchMutex);
        for (;;) {
            g_watchChanged.wait(lock, [&] { return state->done || g_watchArrived > 0; });
            if (state->done) {
                return;
            }
            --g_watchArrived;
            lock.unlock();
            onInterrupt();
            lock.lock();
        }
    });
}

CInterruptWatch::~CInterruptWatch() {
    {
        std::lock_guard lock(g_watchMutex);
        m_state->done = true;
    }
    g_watchChanged.notify_all();
    m_state->thread.join();
    std::signal(SIGINT, m_state->previousSignal);
    SetConsoleCtrlHandler(&NoteControlEvent, FALSE);
}

} // namespace refhost::platform
