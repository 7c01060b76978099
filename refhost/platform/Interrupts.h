// Interrupts (Ctrl-C, a request to end) held back while work that must not be cut runs, and
// requests to end taken as a note so the program ends between two commands.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace refhost::platform {

// For its life, interrupts and termination requests to this thread (POSIX: SIGINT, SIGTERM,
// SIGHUP blocked; Windows: console control events) wait; any that came are delivered when the
// last holder ends. Holders nest.
class CHeldInterrupts {
public:
    CHeldInterrupts();
    ~CHeldInterrupts();
    CHeldInterrupts(const CHeldInterrupts&) = delete;
    CHeldInterrupts& operator=(const CHeldInterrupts&) = delete;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// For its life, SIGTERM and SIGHUP (and SIGINT with `interrupt`) no longer end the program at
// once: each is noted (EndRequest) and ends the waits for input below, so the program ends
// between two commands as a quit would. One at a time. On Windows nothing is noted.
class CEndRequests {
public:
    explicit CEndRequests(bool interrupt);
    ~CEndRequests();
    CEndRequests(const CEndRequests&) = delete;
    CEndRequests& operator=(const CEndRequests&) = delete;
};

// The signal that asked the program to end, 0 while none did.
int EndRequest();
// Notes a request to end that another watch took (a thread waiting for the signals).
void NoteEndRequest(int signal);
// "SIGTERM", "SIGHUP", "SIGINT", or "signal N".
std::string SignalName(int signal);

// Waits until the descriptor `fd` can be read; false when an end was requested first.
bool WaitUntilReadable(int fd);
// Reads at most `size` bytes of standard input, waiting for some: their count, 0 at its end,
// nothing when an end was requested first.
std::optional<std::size_t> ReadStandardInput(char* buffer, std::size_t size);

// For its life, interrupts and termination requests (POSIX: SIGINT, SIGTERM, SIGHUP; Windows:
// console control events and a raised SIGINT) no longer end the program: each calls
// `onInterrupt` with the signal (SIGINT for each of Windows' events) on a thread of the watch's
// own. On POSIX the signals are blocked in every thread started after the watch, so none of them
// is cut short.
class CInterruptWatch {
public:
    explicit CInterruptWatch(std::function<void(int signal)> onInterrupt);
    ~CInterruptWatch();
    CInterruptWatch(const CInterruptWatch&) = delete;
    CInterruptWatch& operator=(const CInterruptWatch&) = delete;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace refhost::platform
