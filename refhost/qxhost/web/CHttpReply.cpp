// A reply's bytes: the page is never cached, sniffed, framed or told where it came from.
#include "CHttpReply.h"

#include <algorithm>

namespace refhost::qxhost::web {

namespace {

struct CStatusText {
    int status;
    const char* text;
};

constexpr CStatusText kStatusTexts[] = {
    {200, "OK"},
    {400, "Bad Request"},
    {403, "Forbidden"},
    {404, "Not Found"},
    {411, "Length Required"},
    {413, "Content Too Large"},
    {416, "Range Not Satisfiable"},
    {431, "Request Header Fields Too Large"},
    {500, "Internal Server Error"},
    {503, "Service Unavailable"},
};

constexpr const char* kEveryReply[][2] = {
    {"Cache-Control", "no-store"},
    {"X-Content-Type-Options", "nosniff"},
    {"X-Frame-Options", "DENY"},
    {"Referrer-Policy", "no-referrer"},
    {"Content-Security-Policy", "default-src 'self'; style-src 'self' 'unsafe-inline'; img-src "
                                "'self' data:; frame-ancestors 'none'"},
};

} // namespace

CHttpReply CHttpReply::Text(int status, const std::string& why) {
    return {status, "text/plain; charset=utf-8", why + "\n", {}};
}

std::string CHttpReply::Wire(bool keepAlive) const {
    const auto known = std::find_if(std::begin(kStatusTexts), std::end(kStatusTexts),
                                    [&](const CStatusText& s) { return s.status == status; });
    std::string wire = "HTTP/1.1 " + std::to_string(status) + " " +
                       (known == std::end(kStatusTexts) ? "Unknown" : known->text) + "\r\n";
    const auto add = [&](const std::string& name, const std::string& value) {
        wire += name + ": " + value + "\r\n";
    };
    for (const auto& header : kEveryReply) {
        add(header[0], header[1]);
    }
    for (const auto& [name, value] : headers) {
        add(name, value);
    }
    if (!contentType.empty()) {
        add("Content-Type", contentType);
    }
    add("Content-Length", std::to_string(body.size()));
    add("Connection", keepAlive ? "keep-alive" : "close");
    wire += "\r\n";
    wire += body;
    return wire;
}

} // namespace refhost::qxhost::web
