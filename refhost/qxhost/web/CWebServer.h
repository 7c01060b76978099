// The HTTP side of `qxhost serve`: on 127.0.0.1 only, every request carrying the session's
// token, with a loopback Host and (when sent) Origin, and nothing served but the page's own
// files and its few calls.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace refhost::qxhost::web {

class CWebBridge;
class CPageRoutes;

class CWebServer {
public:
    // `folder` is what the open-file dialog's folder view shows (and nothing above it). A poll
    // of the page waits at most `pollWait` for a new state, so a page that is there asks again
    // within that time.
    CWebServer(CWebBridge& bridge, std::string token, std::filesystem::path folder,
               std::chrono::milliseconds pollWait);
    ~CWebServer();
    CWebServer(const CWebServer&) = delete;
    CWebServer& operator=(const CWebServer&) = delete;

    // Binds 127.0.0.1:port (0 picks a free port) and returns the port; throws a CCommandError
    // when it cannot.
    int Bind(int port);
    // The page's address with the token.
    std::string Url() const;
    // Serves until Stop: connections are read on one thread of its own, and only requests that
    // passed the checks reach a few workers, so clients without the token never take them.
    void Start();
    // Closes every connection; a request being answered is finished first.
    void Stop();

private:
    struct CNetwork;

    std::unique_ptr<CPageRoutes> m_routes;
    std::unique_ptr<CNetwork> m_network;
    int m_port = 0;
    std::thread m_thread;
};

// A fresh random token for the URL (128 bits, hex).
std::string NewToken();

} // namespace refhost::qxhost::web
