// The page's files and calls, and who is refused them.
#include "CPageRoutes.h"

#include "CHttpRequestReader.h"
#include "CWebBridge.h"
#include "FolderView.h"
#include "PageFiles.h"
#include "RequestChecks.h"

#include <algorithm>

namespace refhost::qxhost::web {

namespace {

// How long an action waits for the session.
constexpr std::chrono::seconds kActWait{600};
constexpr std::string_view kTokenMark = "__QX_TOKEN__";
// Long polls beyond these are answered at once, so they never hold every worker.
constexpr int kMaxWaitingPolls = 4;

bool SameText(const std::string& a, const std::string& b) {
    // Compared in full whatever differs, so the time tells nothing about the token.
    unsigned difference = a.size() == b.size() ? 0u : 1u;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

CHttpReply Json(int status, std::string body) {
    return {status, "application/json", std::move(body), {}};
}

} // namespace

CPageRoutes::CPageRoutes(CWebBridge& bridge, std::string token, std::filesystem::path folder,
                         std::chrono::milliseconds pollWait)
    : m_bridge(bridge), m_token(std::move(token)), m_folder(std::move(folder)),
      m_pollWait(pollWait) {}

void CPageRoutes::SetPort(int port) {
    m_hosts = {"127.0.0.1:" + std::to_string(port), "localhost:" + std::to_string(port)};
}

std::optional<CHttpReply> CPageRoutes::Refusal(const CHttpRequest& request) {
    // Another name for this address (DNS rebinding) or another site's page is refused.
    const std::string host = request.Header("Host");
    if (std::find(m_hosts.begin(), m_hosts.end(), host) == m_hosts.end()) {
        return CHttpReply::Text(403, "refused: the Host is not this loopback server");
    }
    const std::string origin = request.Header("Origin");
    const bool pageOrigin =
        origin.starts_with("http://") &&
        std::find(m_hosts.begin(), m_hosts.end(), origin.substr(7)) != m_hosts.end();
    if (request.HasHeader("Origin") && !pageOrigin) {
        return CHttpReply::Text(403, "refused: the Origin is not this page");
    }
    const std::string token =
        request.HasParam("token") ? request.Param("token") : request.Header("X-Qx-Token");
    if (!SameText(token, m_token)) {
        return CHttpReply::Text(403, "refused: the URL's token is missing or wrong");
    }
    if (const std::string why = RangeRefusal(request.Header("Range")); !why.empty()) {
        return CHttpReply::Text(416, why);
    }
    m_bridge.Seen();
    return std::nullopt;
}

CHttpReply CPageRoutes::Answer(const CHttpRequest& request) {
    if (request.method == "GET") {
        for (const CPageFile& file : PageFiles()) {
            if (request.path == file.path) {
                return PageFile(file.body, file.type);
            }
        }
        if (request.path == "/api/state") {
            return State(request);
        }
        if (request.path == "/api/script") {
            return Script();
        }
        if (request.path == "/api/folder") {
            return Folder(request);
        }
    }
    if (request.method == "POST" && request.path == "/api/act") {
        return Act(request);
    }
    return CHttpReply::Text(404, "not part of the page");
}

CHttpReply CPageRoutes::PageFile(std::string_view file, std::string_view type) const {
    // The page names its own files with the token, as every request must.
    std::string body(file);
    for (auto at = body.find(kTokenMark); at != std::string::npos; at = body.find(kTokenMark, at)) {
        body.replace(at, kTokenMark.size(), m_token);
    }
    return {200, std::string(type) + "; charset=utf-8", std::move(body), {}};
}

CHttpReply CPageRoutes::State(const CHttpRequest& request) {
    std::uint64_t since = 0;
    std::size_t lines = 0;
    try {
        since = request.HasParam("since") ? std::stoull(request.Param("since")) : 0;
        lines = request.HasParam("lines") ? std::stoull(request.Param("lines")) : 0;
    } catch (const std::exception&) {
    }
    const bool wait = ++m_waitingPolls <= kMaxWaitingPolls;
    std::string state =
        m_bridge.WaitState(since, lines, wait ? m_pollWait : std::chrono::milliseconds::zero());
    --m_waitingPolls;
    return Json(200, std::move(state));
}

CHttpReply CPageRoutes::Act(const CHttpRequest& request) {
    const nlohmann::json gesture = nlohmann::json::parse(request.body, nullptr, false);
    if (const std::string why = GestureRefusal(gesture); !why.empty()) {
        // A refusal the page shows as an action's error.
        return Json(400, nlohmann::json({{"ok", false}, {"error", why}}).dump());
    }
    const auto reply = m_bridge.Act(gesture, kActWait);
    const nlohmann::json ended = {{"ok", false}, {"error", "the session has ended"}};
    return Json(reply && reply->value("refused", false) ? 400 : 200,
                (reply ? *reply : ended).dump());
}

CHttpReply CPageRoutes::Script() const {
    CHttpReply reply{200, "text/plain; charset=utf-8", m_bridge.Script(), {}};
    reply.headers.emplace_back("Content-Disposition",
                               "attachment; filename=\"" + m_bridge.ScriptName() + "\"");
    return reply;
}

CHttpReply CPageRoutes::Folder(const CHttpRequest& request) const {
    try {
        return Json(200, FolderEntries(m_folder, request.Param("folder")).dump());
    } catch (const std::exception& error) {
        return CHttpReply::Text(404, error.what());
    }
}

} // namespace refhost::qxhost::web
