// The session's source of command lines while it is served to a page: before each line it
// publishes what the windows look like, then waits for the page's next gesture, turns it into
// the command lines a person would type and records the ones that ran as the session's script.
#pragma once

#include "CGestureLines.h"
#include "refhost/qxhost/LineSource.h"

#include <chrono>
#include <deque>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

namespace refhost::qxhost {
class CHostSession;
}

namespace refhost::qxhost::web {

class CWebBridge;
class CWebDriver;
struct CGesture;

class CWebSource : public ILineSource {
public:
    // `out` and `err` are the streams the session writes to; what a line printed is taken from
    // them (and echoed to the terminal). The page is shown it with the files in `folder` (the
    // project's, which the page's folder view shows) named relative to it, as that view names
    // them. The page is taken as gone once it has asked for nothing for `goneAfter`.
    CWebSource(CHostSession& session, const CWebDriver& driver, CWebBridge& bridge,
               std::ostringstream& out, std::ostringstream& err, std::string billName,
               const std::filesystem::path& folder, std::chrono::seconds goneAfter);

    std::optional<std::string> Next(const std::string& prompt) override;
    std::string Where() const override { return {}; }
    bool IsInteractive() const override { return true; }

    // The session is over: the last gesture is answered and the page told.
    void Finish(int status);

private:
    // Takes what the last line printed; a line that wrote an error did not run and leaves the
    // script. `atShell`: the session asks for a command line again.
    void TakeOutput(bool atShell);
    std::string Begin(const std::string& line);
    void Record(const std::string& line);
    void PublishScript();
    Asking Asks() const;
    nlohmann::json State() const;
    // Publishes the state; the page is shown each piece of output once.
    std::uint64_t Publish();
    void Reply(bool ok, const std::string& error, std::uint64_t version);
    void Resize(CGesture& gesture);

    CHostSession& m_session;
    const CWebDriver& m_driver;
    CWebBridge& m_bridge;
    std::ostringstream& m_out;
    std::ostringstream& m_err;
    std::string m_billName;
    std::string m_folder; // with its trailing separator
    std::chrono::seconds m_goneAfter;
    CGestureLines m_lines;

    std::shared_ptr<CGesture> m_gesture; // the one being run
    std::deque<std::string> m_queued;    // its lines still to run
    bool m_lineOpen = false;
    bool m_nested = false;          // the line answers a command still running (a dialog's line)
    std::size_t m_commandStart = 0; // the script's length before that command's line
    std::string m_question;         // the question about unsaved changes asking now
    std::string m_output;           // what the gesture's lines printed
    std::string m_error;
    std::size_t m_outputShown = 0; // how much of them the page was shown already
    std::size_t m_errorShown = 0;
    std::vector<std::string> m_script;
    std::optional<std::string> m_replaced; // the scroll line the open line took the place of
    bool m_ended = false;
    int m_status = 0;
};

} // namespace refhost::qxhost::web
