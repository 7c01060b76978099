// The server's module stays loaded once loaded: its threads and objects may outlive any one
// server.
#include "WebServerModule.h"

#include "refhost/platform/Libraries.h"
#include "refhost/platform/Paths.h"
#include "refhost/qxhost/CommandError.h"
#include "refhost/qxhost/HostPaths.h"

namespace refhost::qxhost::web {

namespace {

constexpr char kModuleName[] = "libqxhost_web.so";

MakeWebServerFunction LoadEntry() {
    const std::filesystem::path file = HostLibrary(kModuleName);
    platform::LibraryHandle module = platform::LoadLibraryFile(file);
    if (!module) {
        throw CCommandError("cannot load the HTTP server " + platform::Utf8FromPath(file) + ": " +
                            platform::LibraryError());
    }
    auto* entry =
        reinterpret_cast<MakeWebServerFunction>(platform::FindSymbol(module, kMakeWebServerSymbol));
    if (!entry) {
        throw CCommandError("the HTTP server " + platform::Utf8FromPath(file) + " has no " +
                            kMakeWebServerSymbol);
    }
    return entry;
}

} // namespace

std::unique_ptr<IWebServer> MakeWebServer(IPageBridge& bridge, const std::string& token,
                                          const std::filesystem::path& folder,
                                          std::chrono::milliseconds pollWait) {
    static const MakeWebServerFunction entry = LoadEntry();
    return std::unique_ptr<IWebServer>(entry(bridge, token, folder, pollWait));
}

} // namespace refhost::qxhost::web
