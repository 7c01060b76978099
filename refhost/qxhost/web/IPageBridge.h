// What the HTTP server asks of the session: the page's side of the bridge (CWebBridge). The
// server lives in a module of its own and reaches the session through this alone.
#pragma once

#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace refhost::qxhost::web {

class IPageBridge {
public:
    virtual ~IPageBridge() = default;
    virtual std::optional<nlohmann::json> Act(nlohmann::json request,
                                              std::chrono::seconds timeout) = 0;
    virtual std::string WaitState(std::uint64_t since, std::size_t lines,
                                  std::chrono::milliseconds timeout) = 0;
    virtual std::string Script() const = 0;
    virtual std::string ScriptName() const = 0;
    virtual void Seen() = 0;
};

} // namespace refhost::qxhost::web
