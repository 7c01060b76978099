// The page's HTTP server: the listening socket, its connections and the workers.
#include "CWebServer.h"

#include "CHttpConnection.h"
#include "CPageRoutes.h"
#include "CWorkerPool.h"
#include "refhost/qxhost/CommandError.h"

#include <asio.hpp>
#include <map>
#include <random>

namespace refhost::qxhost::web {

namespace {

constexpr const char* kLoopback = "127.0.0.1";
// Enough for the page's long poll and action beside a few more of its requests.
constexpr std::size_t kWorkers = 8;
// Open connections at most; past it the oldest that is not the page's own is closed.
constexpr std::size_t kMaxConnections = 100;
// After a failed accept (no descriptor left), the next waits this long.
constexpr std::chrono::milliseconds kAcceptRetry{50};

} // namespace

struct CWebServer::CNetwork {
    explicit CNetwork(CPageRoutes& routes) : routes(routes) {}

    void Accept();
    void Admit(asio::ip::tcp::socket socket);
    void OnRequest(const std::shared_ptr<CHttpConnection>& connection, CHttpRequest request);
    void CloseAll();

    CPageRoutes& routes;
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor{io};
    asio::steady_timer retry{io};
    std::map<std::uint64_t, std::weak_ptr<CHttpConnection>> connections;
    std::uint64_t serial = 0;
    // Made last so that it is gone first: its jobs hold connections of the I/O context.
    std::unique_ptr<CWorkerPool> workers;
};

void CWebServer::CNetwork::Accept() {
    acceptor.async_accept([this](std::error_code error, asio::ip::tcp::socket socket) {
        if (!acceptor.is_open()) {
            return;
        }
        if (error) {
            retry.expires_after(kAcceptRetry);
            retry.async_wait([this](std::error_code) { Accept(); });
            return;
        }
        Admit(std::move(socket));
        Accept();
    });
}

void CWebServer::CNetwork::Admit(asio::ip::tcp::socket socket) {
    std::size_t open = 0;
    for (auto at = connections.begin(); at != connections.end();) {
        const auto connection = at->second.lock();
        if (!connection || !connection->IsOpen()) {
            at = connections.erase(at);
            continue;
        }
        ++open;
        ++at;
    }
    // Clients that never showed the token make room for a new one, the longest waiting first.
    for (auto at = connections.begin(); open >= kMaxConnections && at != connections.end(); ++at) {
        const auto connection = at->second.lock();
        if (connection && connection->IsOpen() && !connection->Trusted()) {
            connection->Close();
            --open;
        }
    }
    if (open >= kMaxConnections) {
        std::error_code ignored;
        socket.close(ignored);
        return;
    }
    // A reply goes out whole at once: no wait for the client's acknowledgement of its start.
    std::error_code ignored;
    socket.set_option(asio::ip::tcp::no_delay(true), ignored);
    auto connection = std::make_shared<CHttpConnection>(
        std::move(socket), ++serial,
        [this](const std::shared_ptr<CHttpConnection>& from, CHttpRequest request) {
            OnRequest(from, std::move(request));
        });
    connections.emplace(connection->Serial(), connection);
    connection->Start();
}

void CWebServer::CNetwork::OnRequest(const std::shared_ptr<CHttpConnection>& connection,
                                     CHttpRequest request) {
    if (auto refusal = routes.Refusal(request)) {
        return connection->Reply(*refusal, false);
    }
    connection->Trust();
    workers->Post([this, connection, request = std::move(request)] {
        CHttpReply reply;
        try {
            reply = routes.Answer(request);
        } catch (const std::exception& error) {
            reply = CHttpReply::Text(500, std::string("the server failed: ") + error.what());
        }
        asio::post(io, [connection, reply = std::move(reply), keepAlive = request.keepAlive] {
            connection->Reply(reply, keepAlive);
        });
    });
}

void CWebServer::CNetwork::CloseAll() {
    std::error_code ignored;
    acceptor.close(ignored);
    retry.cancel();
    for (const auto& [serial, weak] : connections) {
        if (const auto connection = weak.lock()) {
            connection->Close();
        }
    }
    connections.clear();
}

// Four random 32-bit values make 32 hex digits. The padding keeps the length fixed, as 1f becomes
// 0000001f, and the ninth character of the buffer holds the closing zero.
std::string NewToken() {
    std::random_device device;
    std::string token;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(device()));
        token += part;
    }
    return token;
}

CWebServer::CWebServer(CWebBridge& bridge, std::string token, std::filesystem::path folder,
                       std::chrono::milliseconds pollWait)
    : m_routes(
          std::make_unique<CPageRoutes>(bridge, std::move(token), std::move(folder), pollWait)),
      m_network(std::make_unique<CNetwork>(*m_routes)) {}

CWebServer::~CWebServer() {
    Stop();
}

int CWebServer::Bind(int port) {
    auto& acceptor = m_network->acceptor;
    const asio::ip::tcp::endpoint endpoint(asio::ip::make_address(kLoopback),
                                           static_cast<unsigned short>(port));
    std::error_code error;
    acceptor.open(endpoint.protocol(), error);
#if !defined(_WIN32)
    // A port whose last connections are still closing can be taken again; on Windows the same
    // option would let another program take a port in use.
    if (!error) {
        acceptor.set_option(asio::socket_base::reuse_address(true), error);
    }
#endif
    if (!error) {
        acceptor.bind(endpoint, error);
    }
    if (!error) {
        acceptor.listen(asio::socket_base::max_listen_connections, error);
    }
    if (error) {
        std::error_code ignored;
        acceptor.close(ignored);
        throw CCommandError("cannot listen on " + std::string(kLoopback) + ":" +
                            std::to_string(port) + ": the port is taken or not allowed");
    }
    m_port = acceptor.local_endpoint().port();
    m_routes->SetPort(m_port);
    return m_port;
}

std::string CWebServer::Url() const {
    return "http://" + std::string(kLoopback) + ":" + std::to_string(m_port) +
           "/?token=" + m_routes->Token();
}

void CWebServer::Start() {
    m_network->workers = std::make_unique<CWorkerPool>(kWorkers);
    m_network->Accept();
    m_thread = std::thread([this] {
        // A failure in one connection's handler (out of memory) ends that handler, not the
        // server.
        for (;;) {
            try {
                m_network->io.run();
                return;
            } catch (const std::exception&) {
            }
        }
    });
}

void CWebServer::Stop() {
    if (!m_thread.joinable()) {
        return;
    }
    m_network->io.stop();
    m_thread.join();
    m_network->CloseAll();
    m_network->workers->Stop();
}

} // namespace refhost::qxhost::web
