// The JSON form of the read-only commands.
#include "JsonOutput.h"

#include "CHostSession.h"

#include <algorithm>
#include <iostream>

namespace refhost::qxhost {

namespace {

constexpr char kJsonFlag[] = "--json";
bool g_jsonChosen = false;

} // namespace

void ChooseJsonOutput(bool json) {
    g_jsonChosen = json;
}

bool JsonChosen() {
    return g_jsonChosen;
}

std::ostream& NarrationStream() {
    return g_jsonChosen ? std::cerr : std::cout;
}

bool TakeJsonFlag(Words& args) {
    const auto flag = std::find(args.begin(), args.end(), kJsonFlag);
    const bool given = flag != args.end();
    if (given) {
        args.erase(flag);
    }
    return given || g_jsonChosen;
}

bool WantsJson(const Words& args) {
    Words rest = args;
    const bool json = TakeJsonFlag(rest);
    if (!rest.empty()) {
        throw UsageError("unknown argument " + rest.front() + " (only --json)");
    }
    return json;
}

void PrintJson(CHostSession& session, const nlohmann::json& document) {
    // Texts the model holds are valid UTF-8; a stray byte is replaced, not thrown on.
    session.WriteDocument(document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

} // namespace refhost::qxhost
