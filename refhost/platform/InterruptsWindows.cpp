// Held interrupts on Windows: console control events swallowed and remembered, then raised.
#include "Interrupts.h"

#include <atomic>
#include <csignal>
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

} // namespace refhost::platform
