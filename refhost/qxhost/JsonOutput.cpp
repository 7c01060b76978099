// The JSON form of the read-only commands.
#include "JsonOutput.h"

#include "CHostSession.h"

#include <algorithm>

namespace refhost::qxhost {

namespace {

constexpr char kJsonFlag[] = "--json";
bool g_jsonChosen = false;

} // namespace

void ChooseJsonOutput(bool json) {
    g_jsonChosen = json;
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
    session.Out() << document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

} // namespace refhost::qxhost
