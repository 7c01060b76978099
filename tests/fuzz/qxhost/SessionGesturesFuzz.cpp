// libFuzzer target: gestures of the page, one JSON object a line, through the server's checks and
// the web bridge into a live session on copies of the samples, as `qxhost serve` runs them. No
// sequence may crash the session, leave a gesture unanswered or end the session, except by the
// session's own quitting (the close box, then an answer; the next input gets a new session). A
// gesture's "handle" and "onto" pick a control among those the page is shown (the number modulo
// their count), so the bytes reach the windows whatever handles the session gave them; command
// lines run only when AllowedLine lets them, and the open-file dialog takes paths inside the
// scratch folder.
#include "refhost/qxhost/SessionRunner.h"
#include "refhost/qxhost/web/CWebBridge.h"
#include "refhost/qxhost/web/CWebDriver.h"
#include "refhost/qxhost/web/CWebSource.h"
#include "refhost/qxhost/web/RequestChecks.h"
#include "tests/fuzz/qxhost/FuzzSession.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>
#include <regex>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace refhost::qxhost;

constexpr int kRunsPerRestart = 20;
// Far longer than any gesture takes: a gesture unanswered this long is a hang.
constexpr std::chrono::seconds kAnswerWait{20};
constexpr char kDone[] = "the input has ended";

// What the session echoes to the terminal goes nowhere.
struct CNowhere : std::streambuf {
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

std::vector<nlohmann::json> Gestures(const std::uint8_t* data, std::size_t size) {
    std::vector<nlohmann::json> gestures;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (std::size_t at = 0; at <= bytes.size();) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos) {
            end = bytes.size();
        }
        nlohmann::json gesture = nlohmann::json::parse(bytes.substr(at, end - at), nullptr, false);
        // What the server refuses never reaches the session.
        if (!gesture.is_discarded() && web::GestureRefusal(gesture).empty()) {
            gestures.push_back(std::move(gesture));
        }
        at = end + 1;
    }
    return gestures;
}

// The window handles the page is shown now, in the order its pictures carry them.
std::vector<long long> ShownHandles(web::CWebBridge& bridge) {
    static const std::regex handle("data-handle=\\\\?\"(\\d+)");
    // The first state is there as soon as the session waits for its first gesture.
    const std::string state = bridge.WaitState(0, 0, std::chrono::seconds(5));
    std::vector<long long> handles;
    for (std::sregex_iterator it(state.begin(), state.end(), handle), end; it != end; ++it) {
        handles.push_back(std::stoll((*it)[1].str()));
    }
    return handles;
}

// The gesture as it may run here, or nothing: handles picked among the shown ones, lines and
// paths that stay in the scratch folder.
bool Fit(nlohmann::json& gesture, const std::vector<long long>& handles) {
    if (!gesture.is_object()) {
        return true;
    }
    for (const char* key : {"handle", "onto"}) {
        const auto at = gesture.find(key);
        if (at != gesture.end() && at->is_number() && !handles.empty()) {
            *at = handles[at->get<unsigned long long>() % handles.size()];
        }
    }
    if (const auto line = gesture.find("line"); line != gesture.end() && line->is_string() &&
                                                !qxfuzz::AllowedLine(line->get<std::string>())) {
        return false;
    }
    if (const auto path = gesture.find("path"); path != gesture.end() && path->is_string()) {
        const std::string text = path->get<std::string>();
        if (text.find("..") != std::string::npos || text.starts_with('/') ||
            text.find('\\') != std::string::npos) {
            return false;
        }
    }
    return true;
}

[[noreturn]] void Fail(const char* what, const nlohmann::json& gesture) {
    std::fprintf(stderr, "session_gestures: %s: %s\n", what, gesture.dump().c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qxfuzz::UseSessionDefaults(argc, argv, "-max_len=1024");
    static CNowhere nowhere;
    std::cout.rdbuf(&nowhere);
    std::cerr.rdbuf(&nowhere);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<nlohmann::json> gestures = Gestures(data, size);
    qxfuzz::CFuzzSession& fuzz = qxfuzz::CFuzzSession::Get();
    fuzz.Begin(kRunsPerRestart);
    CHostSession& session = fuzz.Session();
    {
        web::CWebDriver driver;
        web::CWebBridge bridge;
        web::CWebSource source(session, driver, bridge, fuzz.Out(), fuzz.Err(),
                               qxfuzz::CFuzzSession::kBill, fuzz.Folder(),
                               std::chrono::seconds(3600));
        std::thread page([&] {
            for (nlohmann::json& gesture : gestures) {
                if (!Fit(gesture, ShownHandles(bridge))) {
                    continue;
                }
                const std::optional<nlohmann::json> reply = bridge.Act(gesture, kAnswerWait);
                if (!reply && bridge.StopReason()) {
                    return; // the session ended: quitting, or what is checked below
                }
                if (!reply) {
                    Fail("a gesture had no answer", gesture);
                }
            }
            bridge.Stop(kDone);
        });
        const int status = RunCommands(session, source);
        source.Finish(status);
        page.join();
        if (bridge.StopReason() != kDone && !session.QuitRequested()) {
            Fail(("the session ended: " + bridge.StopReason().value_or("?")).c_str(), gestures);
        }
    }
    fuzz.End();
    return 0;
}
