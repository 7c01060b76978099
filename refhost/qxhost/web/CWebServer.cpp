// The page's HTTP server and its refusals.
#include "CWebServer.h"

#include "FolderView.h"
#include "IPageBridge.h"
#include "PageFiles.h"
#include "RequestChecks.h"
#include "refhost/qxhost/CommandError.h"

#include <httplib.h>

namespace refhost::qxhost::web {

namespace {

constexpr const char* kLoopback = "127.0.0.1";
// How long an action waits for the session.
constexpr std::chrono::seconds kActWait{600};

constexpr std::string_view kTokenMark = "__QX_TOKEN__";

// A request arrives whole within this time or the connection goes, so slow clients free their
// worker; there are workers enough for the page beside many of them.
constexpr time_t kReadTimeoutSeconds = 2;
constexpr std::size_t kWorkers = 64;
// Long polls beyond these are answered at once, so they never hold every worker.
constexpr int kMaxWaitingPolls = 4;

// A refusal the page shows as an action's error.
void RefuseAction(httplib::Response& response, const std::string& why) {
    response.status = 400;
    response.set_content(nlohmann::json({{"ok", false}, {"error", why}}).dump(),
                         "application/json");
}

bool SameText(const std::string& a, const std::string& b) {
    // Compared in full whatever differs, so the time tells nothing about the token.
    unsigned difference = a.size() == b.size() ? 0u : 1u;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

void Refuse(httplib::Response& response, int status, const std::string& why) {
    response.status = status;
    response.set_content(why + "\n", "text/plain; charset=utf-8");
}

} // namespace

CWebServer::CWebServer(IPageBridge& bridge, std::string token, std::filesystem::path folder,
                       std::chrono::milliseconds pollWait)
    : m_bridge(bridge), m_token(std::move(token)), m_folder(std::move(folder)),
      m_pollWait(pollWait), m_server(std::make_unique<httplib::Server>()) {}

CWebServer::~CWebServer() {
    Stop();
}

int CWebServer::Bind(int port) {
    const bool bound = port == 0 ? (m_port = m_server->bind_to_any_port(kLoopback)) > 0
                                 : m_server->bind_to_port(kLoopback, port);
    if (!bound) {
        throw CCommandError("cannot listen on " + std::string(kLoopback) + ":" +
                            std::to_string(port) + ": the port is taken or not allowed");
    }
    if (port != 0) {
        m_port = port;
    }
    Route();
    return m_port;
}

std::string CWebServer::Url() const {
    return "http://" + std::string(kLoopback) + ":" + std::to_string(m_port) + "/?token=" + m_token;
}

void CWebServer::Route() {
    // A gesture is a few hundred bytes; nothing the page sends is larger than this.
    m_server->set_payload_max_length(64 * 1024);
    m_server->set_read_timeout(kReadTimeoutSeconds, 0);
    m_server->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    const std::vector<std::string> hosts = {std::string(kLoopback) + ":" + std::to_string(m_port),
                                            "localhost:" + std::to_string(m_port)};
    m_server->set_pre_routing_handler([this, hosts](const httplib::Request& request,
                                                    httplib::Response& response) {
        using Handled = httplib::Server::HandlerResponse;
        response.set_header("Cache-Control", "no-store");
        response.set_header("X-Content-Type-Options", "nosniff");
        response.set_header("X-Frame-Options", "DENY");
        response.set_header("Referrer-Policy", "no-referrer");
        response.set_header("Content-Security-Policy",
                            "default-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' "
                            "data:; frame-ancestors 'none'");
        // Another name for this address (DNS rebinding) or another site's page is refused.
        const std::string host = request.get_header_value("Host");
        if (std::find(hosts.begin(), hosts.end(), host) == hosts.end()) {
            Refuse(response, 403, "refused: the Host is not this loopback server");
            return Handled::Handled;
        }
        const std::string origin = request.get_header_value("Origin");
        const bool pageOrigin =
            origin.starts_with("http://") &&
            std::find(hosts.begin(), hosts.end(), origin.substr(7)) != hosts.end();
        if (request.has_header("Origin") && !pageOrigin) {
            Refuse(response, 403, "refused: the Origin is not this page");
            return Handled::Handled;
        }
        const std::string token = request.has_param("token")
                                      ? request.get_param_value("token")
                                      : request.get_header_value("X-Qx-Token");
        if (!SameText(token, m_token)) {
            Refuse(response, 403, "refused: the URL's token is missing or wrong");
            return Handled::Handled;
        }
        if (const std::string why = RangeRefusal(request.get_header_value("Range")); !why.empty()) {
            Refuse(response, 416, why);
            return Handled::Handled;
        }
        m_bridge.Seen();
        return Handled::Unhandled;
    });
    for (const CPageFile& file : PageFiles()) {
        m_server->Get(std::string(file.path),
                      [this, file](const httplib::Request&, httplib::Response& response) {
                          // The page names its own files with the token, as every request must.
                          std::string body(file.body);
                          for (auto at = body.find(kTokenMark); at != std::string::npos;
                               at = body.find(kTokenMark, at)) {
                              body.replace(at, kTokenMark.size(), m_token);
                          }
                          response.set_content(body, std::string(file.type) + "; charset=utf-8");
                      });
    }
    m_server->Get("/api/state", [this](const httplib::Request& request,
                                       httplib::Response& response) {
        std::uint64_t since = 0;
        std::size_t lines = 0;
        try {
            since = request.has_param("since") ? std::stoull(request.get_param_value("since")) : 0;
            lines = request.has_param("lines") ? std::stoull(request.get_param_value("lines")) : 0;
        } catch (const std::exception&) {
        }
        const bool wait = ++m_waitingPolls <= kMaxWaitingPolls;
        response.set_content(
            m_bridge.WaitState(since, lines, wait ? m_pollWait : std::chrono::milliseconds::zero()),
            "application/json");
        --m_waitingPolls;
    });
    m_server->Post(
        "/api/act", [this](const httplib::Request& request, httplib::Response& response) {
            const nlohmann::json gesture = nlohmann::json::parse(request.body, nullptr, false);
            if (const std::string why = GestureRefusal(gesture); !why.empty()) {
                RefuseAction(response, why);
                return;
            }
            const auto reply = m_bridge.Act(gesture, kActWait);
            const nlohmann::json ended = {{"ok", false}, {"error", "the session has ended"}};
            if (reply && reply->value("refused", false)) {
                response.status = 400;
            }
            response.set_content((reply ? *reply : ended).dump(), "application/json");
        });
    m_server->Get("/api/script", [this](const httplib::Request&, httplib::Response& response) {
        response.set_header("Content-Disposition",
                            "attachment; filename=\"" + m_bridge.ScriptName() + "\"");
        response.set_content(m_bridge.Script(), "text/plain; charset=utf-8");
    });
    m_server->Get("/api/folder", [this](const httplib::Request& request,
                                        httplib::Response& response) {
        try {
            response.set_content(FolderEntries(m_folder, request.get_param_value("folder")).dump(),
                                 "application/json");
        } catch (const std::exception& error) {
            Refuse(response, 404, error.what());
        }
    });
    m_server->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (response.status == 404 && response.body.empty()) {
            Refuse(response, 404, "not part of the page");
        }
    });
}

void CWebServer::Start() {
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
}

void CWebServer::Stop() {
    if (m_thread.joinable()) {
        m_server->stop();
        m_thread.join();
    }
}

} // namespace refhost::qxhost::web

extern "C" refhost::qxhost::web::IWebServer*
QxMakeWebServer(refhost::qxhost::web::IPageBridge& bridge, const std::string& token,
                const std::filesystem::path& folder, std::chrono::milliseconds pollWait) {
    return new refhost::qxhost::web::CWebServer(bridge, token, folder, pollWait);
}
static_assert(
    std::is_same_v<decltype(&QxMakeWebServer), refhost::qxhost::web::MakeWebServerFunction>);
