// The HTTP side of `qxhost serve`: on 127.0.0.1 only, every request carrying the session's
// token, with a loopback Host and (when sent) Origin, and nothing served but the page's own
// files and its few calls. Built into the server's module, with the HTTP library.
#pragma once

#include "IWebServer.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace refhost::qxhost::web {

class CWebServer : public IWebServer {
public:
    // A poll of the page waits at most `pollWait` for a new state, so a page that is there asks
    // again within that time.
    CWebServer(IPageBridge& bridge, std::string token, std::filesystem::path folder,
               std::chrono::milliseconds pollWait);
    ~CWebServer() override;
    CWebServer(const CWebServer&) = delete;
    CWebServer& operator=(const CWebServer&) = delete;

    int Bind(int port) override;
    std::string Url() const override;
    void Start() override;
    void Stop() override;

private:
    void Route();

    IPageBridge& m_bridge;
    std::string m_token;
    std::filesystem::path m_folder;
    std::chrono::milliseconds m_pollWait;
    int m_port = 0;
    std::atomic<int> m_waitingPolls{0};
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
};

} // namespace refhost::qxhost::web
