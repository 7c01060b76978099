// libFuzzer target: the server's checks of a gesture's JSON and of a Range header. Whatever the
// bytes, nothing throws, and a gesture that passes holds no control character in a text the
// session turns into a script line.
#include "refhost/qxhost/web/RequestChecks.h"

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    refhost::qxhost::web::RangeRefusal(bytes);
    const nlohmann::json gesture = nlohmann::json::parse(bytes, nullptr, false);
    if (!refhost::qxhost::web::GestureRefusal(gesture).empty()) {
        return 0;
    }
    for (const char* key : {"line", "text", "path", "word", "label", "kind"}) {
        const auto at = gesture.find(key);
        if (at == gesture.end()) {
            continue;
        }
        for (const char c : at->get<std::string>()) {
            if (static_cast<unsigned char>(c) < 0x20) {
                std::abort();
            }
        }
    }
    return 0;
}
