// `serve` where its HTTP server is not built: the command is there and says so.
#include "refhost/qxhost/CommandError.h"
#include "refhost/qxhost/Commands.h"

#include <CLI/CLI.hpp>

namespace refhost::qxhost {

std::function<int()> DefineServe(CLI::App& command) {
    command.allow_extras();
    return []() -> int {
        throw CCommandError("serve is not built for this system (its HTTP server is built on "
                            "Linux only)");
    };
}

} // namespace refhost::qxhost
