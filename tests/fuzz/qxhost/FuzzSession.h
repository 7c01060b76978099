// What qxhost's fuzz targets share: one long session on copies of the samples in the scratch
// folder, and the command lines it may run (those that touch no file outside that folder).
#pragma once

#include "refhost/orvane/HostLog.h"
#include "refhost/qxhost/CHostSession.h"
#include "refhost/qxhost/CommandError.h"
#include "refhost/qxhost/HostPaths.h"
#include "refhost/qxhost/ScriptText.h"
#include "refhost/vendrel/workbench/CWorkbench.h"
#include "tests/fuzz/FuzzScratch.h"

#include <dlfcn.h>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace qxfuzz {

// Shell and dialog commands that read or change the session only (saving writes the copies):
// no paths, no pictures, no quitting.
inline bool AllowedLine(const std::string& line) {
    static const std::set<std::string> allowed = {
        "status",     "workbench", "open",     "editors",  "activate",    "tree",     "locate",
        "tabs",       "tab",       "list",     "select",   "insert",      "dblclick", "drag",
        "toggle",     "show",      "bill",     "estimate", "unconverted", "menu",     "run",
        "components", "features",  "log",      "hostlog",  "undo",        "redo",     "steps",
        "save",       "close",     "messages", "echo",     "expect",      "help",     "answer",
        "click",      "type",      "check",    "tick",     "untick",      "cell"};
    if (line.find_first_of("/\\") != std::string::npos || line.find("svg") != std::string::npos) {
        return false;
    }
    try {
        const std::vector<std::string> words = refhost::qxhost::SplitArguments(line);
        return words.empty() || allowed.count(words.front()) > 0;
    } catch (const refhost::qxhost::CCommandError&) {
        return true; // the runner reports the unclosed quote
    }
}

// The defaults of a target that keeps one session from input to input, put before the command
// line's flags so that those win: a leak check after each input would only scan the session
// again and again, and the entropic schedule is slow over that many features.
inline void UseSessionDefaults(int* argc, char*** argv, const char* maxLength) {
    static std::vector<std::string> defaults;
    static std::vector<char*> args;
    defaults = {"-detect_leaks=0", "-entropic=0", maxLength};
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + 1, {defaults[0].data(), defaults[1].data(), defaults[2].data()});
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
}

class CFuzzSession {
public:
    static constexpr char kBill[] = "substation-bill.tqd9";

    // The one session of the process, made on first use; it lives as long as the process.
    static CFuzzSession& Get() {
        static CFuzzSession* session = new CFuzzSession;
        return *session;
    }

    refhost::qxhost::CHostSession& Session() { return *m_session; }
    std::ostringstream& Out() { return m_out; }
    std::ostringstream& Err() { return m_err; }
    const std::filesystem::path& Folder() const { return m_folder; }

    // Before an input: every `runsPerRestart` inputs, or when no project is open any more, a
    // fresh start (so what earlier inputs entered and saved does not pile up).
    void Begin(int runsPerRestart) {
        if (m_session->QuitRequested()) {
            Renew();
        } else if (++m_runs > runsPerRestart || m_session->Workbench().GetBillEditors().empty()) {
            Restart();
        }
    }
    // After an input: what it printed is dropped.
    void End() {
        for (std::ostringstream* stream : {&m_out, &m_err, &m_documents}) {
            stream->str("");
            stream->clear();
        }
        m_session->ClearCaptured();
    }
    // Every editor closed without saving, fresh copies of the samples, the bill open again.
    void Restart() {
        namespace fs = std::filesystem;
        refhost::workbench::CWorkbench& workbench = m_session->Workbench();
        while (!workbench.GetBillEditors().empty()) {
            workbench.CloseEditor(*workbench.GetBillEditors().front());
        }
        const fs::path examples = refhost::qxhost::ExamplesDirectory();
        for (const char* name :
             {kBill, "substation-estimate.gsp9", "telecom-bill.tqd9", "telecom-estimate.gsp9"}) {
            fs::copy_file(examples / name, m_folder / name, fs::copy_options::overwrite_existing);
        }
        m_session->OpenProject((m_folder / kBill).string());
        m_runs = 0;
    }

private:
    CFuzzSession() {
        namespace fs = std::filesystem;
        m_folder = CFuzzScratch::Get().Folder() + "session";
        const fs::path examples = refhost::qxhost::ExamplesDirectory();
        fs::create_directories(m_folder);
        fs::copy(examples / "assist", m_folder / "assist", fs::copy_options::recursive);
        fs::copy(examples / "reference", m_folder / "reference", fs::copy_options::recursive);
        refhost::qxhost::ApplyHostDirectories((m_folder / "assist").string() + "/",
                                              (m_folder / "plugins").string());
        orvane::commkit::SetLogFolder(CString::FromUtf8((m_folder / "log").string()));
        // The plug-in stays loaded when a session that quit unloads it: its coverage counters,
        // which the fuzzer keeps clearing, must not go with it.
        ::dlopen(QX_FUZZ_PLUGIN, RTLD_NOW);
        Renew();
    }

    // A session that quit is over: a new one, the plug-in loaded again.
    void Renew() {
        m_session.reset();
        m_session = std::make_unique<refhost::qxhost::CHostSession>(m_out, m_err, m_documents);
        m_session->LoadPlugin(QX_FUZZ_PLUGIN);
        Restart();
    }

    std::ostringstream m_out, m_err, m_documents;
    std::unique_ptr<refhost::qxhost::CHostSession> m_session;
    std::filesystem::path m_folder;
    int m_runs = 0;
};

} // namespace qxfuzz
