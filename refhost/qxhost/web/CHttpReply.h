// One reply of the page's server, and its bytes on the wire with the headers every reply carries.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace refhost::qxhost::web {

struct CHttpReply {
    int status = 200;
    std::string contentType;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers; // beyond the ones every reply has

    // A plain-text reply: `why` and a line end.
    static CHttpReply Text(int status, const std::string& why);
    // The status line, the headers (the security ones, the length, keep-alive or close) and
    // the body.
    std::string Wire(bool keepAlive) const;
};

} // namespace refhost::qxhost::web
