// What the server refuses before a request reaches the session: gestures whose fields have the
// wrong type or range or carry control characters, and Range headers of too many parts.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace refhost::qxhost::web {

// Why the gesture is refused (a 400), or empty. Fields the checks do not know pass as they are.
std::string GestureRefusal(const nlohmann::json& gesture);

// Why a Range header is refused (a 416), or empty: more parts than a page ever asks for.
std::string RangeRefusal(const std::string& range);

} // namespace refhost::qxhost::web
