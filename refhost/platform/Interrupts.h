// Interrupts (Ctrl-C, a request to end) held back while work that must not be cut runs.
#pragma once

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

} // namespace refhost::platform
