// `qxhost serve`'s HTTP server as the program holds it. The server and its libraries are a
// module loaded only by `serve` (WebServerModule.h), so no other session maps them.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace refhost::qxhost::web {

class IPageBridge;

class IWebServer {
public:
    virtual ~IWebServer() = default;
    // Binds 127.0.0.1:port (0 picks a free port) and returns the port; throws a CCommandError
    // when it cannot.
    virtual int Bind(int port) = 0;
    // The page's address with the token.
    virtual std::string Url() const = 0;
    // Serves on a thread of its own until Stop.
    virtual void Start() = 0;
    virtual void Stop() = 0;
};

// The module's one entry, found by kMakeWebServerSymbol. `folder` is what the open-file
// dialog's folder view shows (and nothing above it); a poll of the page waits at most
// `pollWait` for a new state.
using MakeWebServerFunction = IWebServer* (*)(IPageBridge& bridge, const std::string& token,
                                              const std::filesystem::path& folder,
                                              std::chrono::milliseconds pollWait);
inline constexpr char kMakeWebServerSymbol[] = "QxMakeWebServer";

} // namespace refhost::qxhost::web
