// Loads the HTTP server's module (beside the program, else among the installed libraries) the
// first time a server is asked for.
#pragma once

#include "IWebServer.h"

#include <memory>

namespace refhost::qxhost::web {

// Throws a CCommandError when the module cannot be loaded.
std::unique_ptr<IWebServer> MakeWebServer(IPageBridge& bridge, const std::string& token,
                                          const std::filesystem::path& folder,
                                          std::chrono::milliseconds pollWait);

} // namespace refhost::qxhost::web
