// Interrupts (Ctrl-C, a request to end) held back while work that must not be cut runs.
#pragma once

#include <functional>
#include <memory>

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

// For its life, interrupts and termination requests (POSIX: SIGINT, SIGTERM, SIGHUP; Windows:
// console control events and a raised SIGINT) no longer end the program: each calls
// `onInterrupt` on a thread of the watch's own. On POSIX the signals are blocked in every thread
// started after the watch, so none of them is cut short.
class CInterruptWatch {
public:
    explicit CInterruptWatch(std::function<void()> onInterrupt);
    ~CInterruptWatch();
    CInterruptWatch(const CInterruptWatch&) = delete;
    CInterruptWatch& operator=(const CInterruptWatch&) = delete;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace refhost::platform
