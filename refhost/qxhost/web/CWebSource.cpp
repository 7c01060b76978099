// Lines from the page's gestures, with the windows published before each.
#include "CWebSource.h"

#include "CWebBridge.h"
#include "CWebDriver.h"
#include "PageState.h"
#include "refhost/platform/Paths.h"
#include "refhost/qxhost/CHostSession.h"
#include "refhost/qxhost/CommandError.h"
#include "refhost/qxhost/ShellCommands.h"
#include "refhost/vendrel/workbench/CWorkbench.h"

#include <iostream>

namespace refhost::qxhost::web {

namespace {

// How long the session waits for a gesture before it looks whether the page is still there.
constexpr std::chrono::milliseconds kWaitStep{250};
constexpr std::string_view kScrollLine = "scroll ";

// What a scroll line scrolls: all but its last word (`scroll`, `scroll tree`).
std::string ScrollTarget(const std::string& line) {
    return line.substr(0, line.rfind(' '));
}

std::string Text(const nlohmann::json& request, const char* key) {
    const auto at = request.find(key);
    return at != request.end() && at->is_string() ? at->get<std::string>() : std::string();
}

// The text with every `prefix` taken out.
std::string Without(std::string text, const std::string& prefix) {
    for (std::size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at)) {
        text.erase(at, prefix.size());
    }
    return text;
}

// Feeds the session's command loop from the page's gestures and keeps a script of the lines that
// ran. Next first settles the line it handed out before, judging it by what the session wrote to
// the two string streams, then hands out a queued line or waits for a new gesture. A gesture is
// answered when the session asks again with nothing queued, so one reply covers its whole run of
// lines. Finish has to come after the last Next, because it answers a gesture that was still open
// when the session ended.
std::string Drain(std::ostringstream& stream) {
    std::string text = stream.str();
    stream.str({});
    stream.clear();
    return text;
}

} // namespace

CWebSource::CWebSource(CHostSession& session, const CWebDriver& driver, CWebBridge& bridge,
                       std::ostringstream& out, std::ostringstream& err, std::string billName,
                       const std::filesystem::path& folder, std::chrono::seconds goneAfter)
    : m_session(session), m_driver(driver), m_bridge(bridge), m_out(out), m_err(err),
      m_billName(std::move(billName)),
      m_folder(platform::Utf8FromPath(std::filesystem::absolute(folder).lexically_normal() / "")),
      m_goneAfter(goneAfter), m_lines(session, driver) {
    PublishScript();
}

void CWebSource::TakeOutput(bool atShell) {
    const std::string output = Drain(m_out);
    const std::string error = Drain(m_err);
    std::cout << output << std::flush;
    std::cerr << error << std::flush;
    m_output += Without(output, m_folder);
    m_error += Without(error, m_folder);
    if (m_lineOpen && !error.empty()) {
        // The line failed: it changed nothing a script would repeat, and the gesture's
        // remaining lines do not run. When the error came back at the prompt after an answer
        // or a dialog's line, the command that asked failed as a whole (a quit whose save
        // failed): none of its lines stays.
        if (atShell && m_nested) {
            m_script.resize(m_commandStart);
        } else {
            m_script.pop_back();
            if (m_replaced) {
                m_script.push_back(*m_replaced);
            }
        }
        m_queued.clear();
        PublishScript();
    }
    m_lineOpen = false;
    m_replaced.reset();
}

// A question, box or file request is reported ahead of an open dialog, since it is what has to be
// answered first.
Asking CWebSource::Asks() const {
    if (!m_question.empty()) {
        return Asking::Question;
    }
    if (m_driver.Box()) {
        return Asking::Box;
    }
    if (m_driver.FileRequest()) {
        return Asking::File;
    }
    return m_driver.Dialogs().empty() ? Asking::Shell : Asking::Dialog;
}

std::optional<std::string> CWebSource::Next(const std::string& prompt) {
    const bool question = prompt.ends_with(kUnsavedChoices);
    TakeOutput(!question && !m_driver.Box() && !m_driver.FileRequest() &&
               m_driver.Dialogs().empty());
    m_question = question ? prompt : std::string();
    if (!m_queued.empty()) {
        const std::string line = m_queued.front();
        m_queued.pop_front();
        return Begin(line);
    }
    Reply(m_error.empty(), m_error, Publish());
    while (true) {
        if (m_bridge.StopReason()) {
            return std::nullopt;
        }
        auto gesture = m_bridge.TakeGesture(kWaitStep);
        if (!gesture) {
            if (m_bridge.SinceSeen() > m_goneAfter) {
                m_bridge.Stop("the page has been gone for " + std::to_string(m_goneAfter.count()) +
                              " s");
            }
            continue;
        }
        m_output.clear();
        m_error.clear();
        m_outputShown = m_errorShown = 0;
        if (Text(gesture->request, "kind") == "viewport") {
            // The page's size is no command: the window takes it and is drawn again.
            Resize(*gesture);
            continue;
        }
        Words lines;
        try {
            lines = m_lines.Lines(gesture->request, Asks());
        } catch (const std::exception& error) {
            // A gesture that means nothing here, or whose fields do not fit what it hit (a
            // list's click on a button): refused, and the session goes on.
            gesture->reply.set_value({{"ok", false}, {"error", error.what()}, {"refused", true}});
            continue;
        }
        if (lines.empty()) {
            gesture->reply.set_value({{"ok", true}, {"lines", lines}});
            continue;
        }
        m_gesture = gesture;
        m_queued.assign(lines.begin() + 1, lines.end());
        return Begin(lines.front());
    }
}

std::string CWebSource::Begin(const std::string& line) {
    std::cout << "> " << line << '\n' << std::flush;
    if (m_gesture) {
        m_gesture->request["ran"].push_back(line);
    }
    // This has to happen before Record adds the line, as the start is the script's length without
    // it. A nested line leaves the start of the waiting command untouched.
    m_nested = Asks() != Asking::Shell;
    if (!m_nested) {
        m_commandStart = m_script.size();
    }
    Record(line);
    m_lineOpen = true;
    return line;
}

// The answer to the question about unsaved changes is no script line: the command that asked
// is recorded as it would be written in a script.
void CWebSource::Record(const std::string& line) {
    if (!m_question.empty() && !m_script.empty()) {
        const std::string asked = m_script.back();
        m_script.pop_back();
        if (line == "yes") {
            m_script.insert(m_script.end(), {"save", asked});
        } else if (line == "no") {
            m_script.push_back(asked + " --discard");
        }
        // A line that fails is taken out again; this one stands for nothing then.
        m_script.push_back("# " + line);
    } else if (line.starts_with(kScrollLine) && !m_script.empty() &&
               m_script.back().starts_with(kScrollLine) &&
               ScrollTarget(m_script.back()) == ScrollTarget(line)) {
        // Scrolling on and on is one line: where it stopped.
        m_replaced = m_script.back();
        m_script.back() = line;
    } else {
        m_script.push_back(line);
    }
    PublishScript();
}

void CWebSource::Resize(CGesture& gesture) {
    const auto number = [&](const char* key) {
        const auto at = gesture.request.find(key);
        return at != gesture.request.end() && at->is_number_integer() ? at->get<long>() : -1L;
    };
    const long width = number("width");
    const long height = number("height");
    if (width <= 0 || height <= 0) {
        gesture.reply.set_value({{"ok", false}, {"error", "a viewport has a width and a height"}});
        return;
    }
    m_session.Workbench().SetMainSize(static_cast<int>(width), static_cast<int>(height));
    gesture.reply.set_value({{"ok", true}, {"version", Publish()}});
}

void CWebSource::PublishScript() {
    std::string text = "# qxhost serve " + m_billName +
                       ": the session clicked in the browser.\n# Replay: qxhost open " +
                       m_billName + " --script FILE\n";
    for (const std::string& line : m_script) {
        if (!line.starts_with("# ")) {
            text += line + '\n';
        }
    }
    // The name bill.tqd9 gives bill.qxs. Without a dot rfind returns npos and the whole name is
    // kept.
    const auto dot = m_billName.rfind('.');
    m_bridge.SetScript(text, m_billName.substr(0, dot) + ".qxs");
}

nlohmann::json CWebSource::State() const {
    nlohmann::json state = PageState(m_session, m_driver);
    if (!m_question.empty()) {
        state["question"] = m_question;
    }
    state["output"] = m_output.substr(m_outputShown);
    state["error"] = m_error.substr(m_errorShown);
    state["ended"] = m_ended;
    if (m_ended) {
        state["status"] = m_status;
        state["endReason"] = m_bridge.StopReason().value_or("quit");
    }
    return state;
}

std::uint64_t CWebSource::Publish() {
    std::vector<std::string> commands;
    for (const std::string& line : m_script) {
        if (!line.starts_with("# ")) {
            commands.push_back(line);
        }
    }
    const std::uint64_t version = m_bridge.Publish(State(), std::move(commands));
    m_outputShown = m_output.size();
    m_errorShown = m_error.size();
    return version;
}

void CWebSource::Reply(bool ok, const std::string& error, std::uint64_t version) {
    if (!m_gesture) {
        return;
    }
    nlohmann::json reply = {{"ok", ok},
                            {"error", error},
                            {"output", m_output},
                            {"version", version},
                            {"lines", m_gesture->request.value("ran", nlohmann::json::array())}};
    m_gesture->reply.set_value(reply);
    m_gesture.reset();
}

void CWebSource::Finish(int status) {
    TakeOutput(true);
    m_question.clear();
    // The flag is set before publishing so the last state carries the status. The bridge is
    // stopped after that, so a session that ended by itself reports "quit" as its reason.
    m_ended = true;
    m_status = status;
    Reply(m_error.empty(), m_error, Publish());
    m_bridge.Stop("the session has ended");
}

} // namespace refhost::qxhost::web
