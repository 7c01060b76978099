// libFuzzer target: qxhost's script lines, read by its script reader and run one after another
// in one long session on copies of the samples, as a person at the prompt would type them
// (an error is shown and the next line read). Only lines that touch no file outside the
// scratch folder run: an allow-list of commands, no paths and no pictures.
#include "refhost/orvane/HostLog.h"
#include "refhost/qxhost/CHostSession.h"
#include "refhost/qxhost/CommandError.h"
#include "refhost/qxhost/HostPaths.h"
#include "refhost/qxhost/LineSource.h"
#include "refhost/qxhost/ScriptText.h"
#include "refhost/qxhost/SessionRunner.h"
#include "refhost/vendrel/workbench/CWorkbench.h"
#include "tests/fuzz/FuzzScratch.h"

#include <cstdint>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace refhost::qxhost;

constexpr char kBill[] = "substation-bill.tqd9";
constexpr int kRunsPerRestart = 50;

// Shell and dialog commands that read or change the session only (saving writes the copies).
const std::set<std::string> kAllowed = {
    "status",     "workbench", "open",     "editors",  "activate",    "tree",     "locate",
    "tabs",       "tab",       "list",     "select",   "insert",      "dblclick", "drag",
    "toggle",     "show",      "bill",     "estimate", "unconverted", "menu",     "run",
    "components", "features",  "log",      "hostlog",  "undo",        "redo",     "steps",
    "save",       "close",     "messages", "echo",     "expect",      "help",     "answer",
    "click",      "type",      "check",    "tick",     "untick",      "cell"};

// The script's lines that may run; the rest are skipped. Read as a person types them.
class CAllowedLines : public ILineSource {
public:
    explicit CAllowedLines(CScriptSource& script) : m_script(script) {}
    std::optional<std::string> Next(const std::string& prompt) override {
        while (std::optional<std::string> line = m_script.Next(prompt)) {
            if (Allowed(*line)) {
                return line;
            }
        }
        return std::nullopt;
    }
    std::string Where() const override { return m_script.Where(); }
    bool IsInteractive() const override { return true; }

private:
    static bool Allowed(const std::string& line) {
        if (line.find_first_of("/\\") != std::string::npos ||
            line.find("svg") != std::string::npos) {
            return false;
        }
        try {
            const std::vector<std::string> words = SplitArguments(line);
            return words.empty() || kAllowed.count(words.front()) > 0;
        } catch (const CCommandError&) {
            return true; // the runner reports the unclosed quote
        }
    }
    CScriptSource& m_script;
};

struct CFuzzSession {
    std::ostringstream out, err, documents;
    CHostSession session{out, err, documents};
    fs::path folder;

    CFuzzSession() {
        folder = qxfuzz::CFuzzScratch::Get().Folder() + "session";
        const fs::path examples = ExamplesDirectory();
        fs::create_directories(folder);
        fs::copy(examples / "assist", folder / "assist", fs::copy_options::recursive);
        fs::copy(examples / "reference", folder / "reference", fs::copy_options::recursive);
        ApplyHostDirectories((folder / "assist").string() + "/", (folder / "plugins").string());
        orvane::commkit::SetLogFolder(CString::FromUtf8((folder / "log").string()));
        session.LoadPlugin(QX_FUZZ_PLUGIN);
        Restart();
    }

    // Every editor closed without saving, fresh copies of the samples, the bill open again: so
    // what earlier inputs entered and saved does not pile up.
    void Restart() {
        refhost::workbench::CWorkbench& workbench = session.Workbench();
        while (!workbench.GetBillEditors().empty()) {
            workbench.CloseEditor(*workbench.GetBillEditors().front());
        }
        const fs::path examples = ExamplesDirectory();
        for (const char* name :
             {kBill, "substation-estimate.gsp9", "telecom-bill.tqd9", "telecom-estimate.gsp9"}) {
            fs::copy_file(examples / name, folder / name, fs::copy_options::overwrite_existing);
        }
        session.OpenProject((folder / kBill).string());
        runs = 0;
    }

    int runs = 0;
};

CFuzzSession& Session() {
    static CFuzzSession* session = new CFuzzSession; // lives as long as the process
    return *session;
}

} // namespace

// Defaults for this target, before the command line's flags so that those win: one session
// keeps its state from input to input, so a leak check after each input would only scan it
// again and again, and the entropic schedule is slow over that many features.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<char*> args;
    static char leaks[] = "-detect_leaks=0", entropic[] = "-entropic=0", length[] = "-max_len=512";
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + 1, {leaks, entropic, length});
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CFuzzSession& fuzz = Session();
    const std::string path = qxfuzz::CFuzzScratch::Get().Write("lines.qxs", data, size);
    try {
        if (++fuzz.runs > kRunsPerRestart || fuzz.session.Workbench().GetBillEditors().empty()) {
            fuzz.Restart();
        }
        CScriptSource script(path);
        CAllowedLines lines(script);
        RunCommands(fuzz.session, lines);
    } catch (const CCommandError&) {
        // a script the reader refuses
    }
    for (std::ostringstream* stream : {&fuzz.out, &fuzz.err, &fuzz.documents}) {
        stream->str("");
    }
    fuzz.session.ClearCaptured();
    return 0;
}
