// What the page's server answers once a request is read: the refusals decided at once (Host,
// Origin, token, Range), and the page's files and calls, some of which wait for the session.
#pragma once

#include "CHttpReply.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace refhost::qxhost::web {

class CWebBridge;
struct CHttpRequest;

class CPageRoutes {
public:
    CPageRoutes(CWebBridge& bridge, std::string token, std::filesystem::path folder,
                std::chrono::milliseconds pollWait);

    // The names the page's requests may give as their Host: this address and localhost.
    void SetPort(int port);
    // The refusal of a request that is not the page's own, or nothing; never waits. A request
    // that passes tells the bridge the page is there.
    std::optional<CHttpReply> Refusal(const CHttpRequest& request);
    // The answer to a request that passed; may wait for the session.
    CHttpReply Answer(const CHttpRequest& request);

    const std::string& Token() const { return m_token; }

private:
    CHttpReply PageFile(std::string_view body, std::string_view type) const;
    CHttpReply State(const CHttpRequest& request);
    CHttpReply Act(const CHttpRequest& request);
    CHttpReply Script() const;
    CHttpReply Folder(const CHttpRequest& request) const;

    CWebBridge& m_bridge;
    std::string m_token;
    std::filesystem::path m_folder;
    std::chrono::milliseconds m_pollWait;
    std::vector<std::string> m_hosts;
    std::atomic<int> m_waitingPolls{0};
};

} // namespace refhost::qxhost::web
