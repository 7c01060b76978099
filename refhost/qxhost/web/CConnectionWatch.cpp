// The process's sockets looked at a few times a second: those of this server's port that have
// not been admitted within the grace time are shut (their worker then sees the end).
#include "CConnectionWatch.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstdlib>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <vector>

namespace refhost::qxhost::web {

namespace {

constexpr std::chrono::milliseconds kLookEvery{200};

int PortOf(const sockaddr_in& address) {
    return ntohs(address.sin_port);
}

// The peer port of `fd` when it is a connection accepted on `port`, else -1.
int PeerPort(int fd, int port) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode)) {
        return -1;
    }
    sockaddr_in local{}, peer{};
    socklen_t size = sizeof local;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) != 0 ||
        local.sin_family != AF_INET || PortOf(local) != port) {
        return -1;
    }
    size = sizeof peer;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) != 0) {
        return -1; // the listening socket
    }
    return PortOf(peer);
}

std::vector<std::pair<int, int>> Connections(int port) {
    std::vector<std::pair<int, int>> found;
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir) {
        return found;
    }
    const int own = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const int fd = std::atoi(entry->d_name);
        if (entry->d_name[0] == '.' || fd == own) {
            continue;
        }
        if (const int peer = PeerPort(fd, port); peer > 0) {
            found.emplace_back(fd, peer);
        }
    }
    ::closedir(dir);
    return found;
}

} // namespace

CConnectionWatch::CConnectionWatch(int port, std::chrono::milliseconds grace)
    : m_port(port), m_grace(grace), m_thread([this] { Look(); }) {}

CConnectionWatch::~CConnectionWatch() {
    {
        std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void CConnectionWatch::Admit(int remotePort) {
    std::lock_guard lock(m_mutex);
    m_admitted[remotePort] = std::chrono::steady_clock::now();
}

void CConnectionWatch::Look() {
    std::unique_lock lock(m_mutex);
    while (!m_wake.wait_for(lock, kLookEvery, [this] { return m_done; })) {
        lock.unlock();
        const auto connections = Connections(m_port);
        lock.lock();
        const auto now = std::chrono::steady_clock::now();
        std::map<std::pair<int, int>, std::chrono::steady_clock::time_point> seen;
        for (const auto& connection : connections) {
            if (m_admitted.count(connection.second) > 0) {
                continue;
            }
            const auto at = m_seen.find(connection);
            const auto first = at == m_seen.end() ? now : at->second;
            if (now - first > m_grace) {
                // Still that connection, not one that took its descriptor meanwhile; and one a
                // worker reads (nothing waits in it), not one waiting in the queue with its
                // request, which holds no worker.
                int waiting = 0;
                if (PeerPort(connection.first, m_port) == connection.second &&
                    ::ioctl(connection.first, FIONREAD, &waiting) == 0 && waiting == 0) {
                    ::shutdown(connection.first, SHUT_RDWR);
                }
            } else {
                seen.emplace(connection, first);
            }
        }
        m_seen.swap(seen);
        // A port goes once its connection is gone; one admitted since the listing stays.
        std::erase_if(m_admitted, [&](const auto& admitted) {
            return now - admitted.second > m_grace &&
                   std::none_of(connections.begin(), connections.end(),
                                [&](const auto& c) { return c.second == admitted.first; });
        });
    }
}

} // namespace refhost::qxhost::web
