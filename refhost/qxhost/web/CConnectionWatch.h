// Connections to the page's server that a worker has been reading for a short time without a
// request with the token are shut, so clients without the token cannot hold the server's
// workers, however slowly they send.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace refhost::qxhost::web {

class CConnectionWatch {
public:
    // Watches the accepted connections of the server listening on `port` from now on.
    CConnectionWatch(int port, std::chrono::milliseconds grace);
    ~CConnectionWatch();
    CConnectionWatch(const CConnectionWatch&) = delete;
    CConnectionWatch& operator=(const CConnectionWatch&) = delete;

    // A request with the token came from this port of the loopback address: its connection
    // stays.
    void Admit(int remotePort);

private:
    void Look();

    const int m_port;
    const std::chrono::milliseconds m_grace;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    // Admitted peer ports with when they were admitted last.
    std::map<int, std::chrono::steady_clock::time_point> m_admitted;
    // When each connection (its descriptor and peer port) was first seen.
    std::map<std::pair<int, int>, std::chrono::steady_clock::time_point> m_seen;
    std::thread m_thread;
};

} // namespace refhost::qxhost::web
