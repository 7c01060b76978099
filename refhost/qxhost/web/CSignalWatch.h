// Ctrl-C, SIGTERM and SIGHUP end the serving between two commands, so a save in progress completes:
// while a watch lives the signals are blocked in every thread started after it and taken by
// one thread that only tells the bridge, and for SIGTERM and SIGHUP notes the request to end
// (platform::NoteEndRequest), so the session says which signal ended it.
#pragma once

#include <atomic>
#include <csignal>
#include <thread>

namespace refhost::qxhost::web {

class CWebBridge;

class CSignalWatch {
public:
    explicit CSignalWatch(CWebBridge& bridge);
    ~CSignalWatch();
    CSignalWatch(const CSignalWatch&) = delete;
    CSignalWatch& operator=(const CSignalWatch&) = delete;

private:
    sigset_t m_signals{};
    sigset_t m_previous{};
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

} // namespace refhost::qxhost::web
