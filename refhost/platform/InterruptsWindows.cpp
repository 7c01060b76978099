// Held interrupts on Windows: console control events swallowed and remembered, then raised.
// Requests to end are not noted here: the console's own events keep their default actions.
#include "Interrupts.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <io.h>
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

CEndRequests::CEndRequests(bool) {}

CEndRequests::~CEndRequests() = default;

namespace {

std::atomic<int> g_endRequest{0};

} // namespace

int EndRequest() {
    return g_endRequest;
}

void NoteEndRequest(int signal) {
    g_endRequest = signal;
}

std::string SignalName(int signal) {
    return signal == SIGINT    ? "SIGINT"
           : signal == SIGTERM ? "SIGTERM"
                               : "signal " + std::to_string(signal);
}

bool WaitUntilReadable(int) {
    return !g_endRequest;
}

std::optional<std::size_t> ReadStandardInput(char* buffer, std::size_t size) {
    if (g_endRequest) {
        return std::nullopt;
    }
    // What a pipe has now, as a POSIX read gives it (a whole buffer would wait for more).
    const int read =
        ::_read(0, buffer, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
    return read > 0 ? static_cast<std::size_t>(read) : 0;
}

} // namespace refhost::platform
