// The shape of a gesture and of a Range header, checked before anything runs.
#include "RequestChecks.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>

namespace refhost::qxhost::web {

namespace {

enum class Type { Text, Integer, Flag };

struct CField {
    const char* name;
    Type type;
    long long low = 0, high = 0; // for integers
};

// A handle is a window's identity as the page got it; rows, columns and answers are small.
constexpr CField kFields[] = {
    {"kind", Type::Text},
    {"line", Type::Text},
    {"text", Type::Text},
    {"path", Type::Text},
    {"word", Type::Text},
    {"label", Type::Text},
    {"key", Type::Text},
    {"handle", Type::Integer, 0, LLONG_MAX},
    {"onto", Type::Integer, 0, LLONG_MAX},
    {"row", Type::Integer, -1, INT_MAX},
    {"column", Type::Integer, -1, INT_MAX},
    {"answer", Type::Integer, -1, INT_MAX},
    {"top", Type::Integer, 0, INT_MAX},
    {"width", Type::Integer, 0, INT_MAX},
    {"height", Type::Integer, 0, INT_MAX},
    {"shift", Type::Flag},
    {"ctrl", Type::Flag},
};

// Every kind of gesture the page sends (a new one of the page is added here).
constexpr const char* kKinds[] = {"answer",  "cancel",   "click",  "close", "column",
                                  "command", "dblclick", "drag",   "file",  "key",
                                  "menu",    "reply",    "scroll", "type",  "viewport"};

constexpr std::size_t kMaxRangeParts = 8;

// A control character would split one recorded line into two when the script is read back.
bool HasControl(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

std::string Check(const CField& field, const nlohmann::json& value) {
    const std::string name = field.name;
    switch (field.type) {
    case Type::Text:
        if (!value.is_string()) {
            return "\"" + name + "\" is a text";
        }
        if (HasControl(value.get_ref<const std::string&>())) {
            return "\"" + name + "\" holds a control character";
        }
        return {};
    case Type::Flag:
        return value.is_boolean() ? std::string() : "\"" + name + "\" is true or false";
    case Type::Integer:
        if (value.is_number_unsigned()) {
            return value.get<unsigned long long>() <= static_cast<unsigned long long>(field.high)
                       ? std::string()
                       : "\"" + name + "\" is out of range";
        }
        if (!value.is_number_integer()) {
            return "\"" + name + "\" is a whole number";
        }
        return value.get<long long>() >= field.low && value.get<long long>() <= field.high
                   ? std::string()
                   : "\"" + name + "\" is out of range";
    }
    return {};
}

} // namespace

std::string GestureRefusal(const nlohmann::json& gesture) {
    if (!gesture.is_object()) {
        return "an action is a JSON object";
    }
    if (!gesture.contains("kind")) {
        return "an action has a \"kind\"";
    }
    // The lines a gesture ran are the server's answer, never the page's.
    if (gesture.contains("ran")) {
        return "\"ran\" is the server's to fill in";
    }
    const auto kind = gesture.find("kind");
    if (kind->is_string() && std::none_of(std::begin(kKinds), std::end(kKinds),
                                          [&](const char* k) { return *kind == k; })) {
        return "no action is of the kind \"" + kind->get<std::string>() + "\"";
    }
    for (const CField& field : kFields) {
        const auto at = gesture.find(field.name);
        if (at == gesture.end()) {
            continue;
        }
        if (std::string why = Check(field, *at); !why.empty()) {
            return why;
        }
    }
    return {};
}

std::string RangeRefusal(const std::string& range) {
    if (range.empty()) {
        return {};
    }
    const std::size_t parts =
        static_cast<std::size_t>(std::count(range.begin(), range.end(), ',')) + 1;
    return parts > kMaxRangeParts
               ? "a Range of more than " + std::to_string(kMaxRangeParts) + " parts is refused"
               : std::string();
}

} // namespace refhost::qxhost::web
