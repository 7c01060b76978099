// Runs qxhost on copies of the samples in a temporary folder, as a user would from a shell.
#pragma once

#include "tests/refhost/orvane/TempDir.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace qxhosttest {

struct CResult {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string Qxhost() {
    return std::string(QX_BINARY_DIR) + "/bin/qxhost";
}

// How the shell starts the program under test: QXHOST_COMMAND when set (a command prefix, such
// as the Windows build's qxhost.exe under Wine), else the program of this build.
inline std::string QxhostCommand() {
    const char* command = std::getenv("QXHOST_COMMAND");
    return command && *command ? std::string(command) : "'" + Qxhost() + "'";
}

// Whether the program under test is the Windows build's (run under Wine).
inline bool WindowsProgram() {
    return QxhostCommand().find(".exe") != std::string::npos;
}

// The paths of what the Windows program printed as Linux writes them: Wine's drive Z: is the
// root and C: the Wine prefix's drive_c, and a backslash between two name characters is a
// separator. In JSON, where a backslash is written twice and a lone one before a letter is an
// escape, only the paths that start at a drive are rewritten.
inline std::string LinuxPaths(const std::string& text) {
    const auto named = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return std::isalnum(byte) || byte >= 0x80 || c == '.' || c == '-' || c == '_' || c == '~';
    };
    const char* prefix = std::getenv("WINEPREFIX");
    const bool json = text.starts_with("{") || text.starts_with("[");
    std::string out;
    bool inPath = false; // within a path that started at a drive
    for (std::size_t i = 0; i < text.size();) {
        if ((text[i] == 'Z' || text[i] == 'C') && text.compare(i + 1, 2, ":\\") == 0 &&
            (i == 0 || !named(text[i - 1]))) {
            out += text[i] == 'C' && prefix ? std::string(prefix) + "/drive_c" : "";
            inPath = true;
            i += 2;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && text[end] == '\\') {
            ++end;
        }
        const std::size_t run = end - i;
        const bool separator = run > 0 && run <= 2 && end < text.size() && named(text[end]) &&
                               (inPath || (!json && run == 1 && i > 0 && named(text[i - 1])));
        if (separator) {
            out += '/';
            i = end;
            continue;
        }
        inPath = inPath && (named(text[i]) || text[i] == '/');
        out += text[i++];
    }
    return out;
}

// The variables that load the test shim (tests/refhost/qxhost/shim) into qxhost: kills at a
// given call, failing locks. The sanitizers' runtime must otherwise come first in the process.
inline std::string Preload() {
    return "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 LD_PRELOAD='" +
           std::string(QX_BINARY_DIR) + "/tests/libqx_kill_at_call.so'";
}

inline std::filesystem::path Examples() {
    return std::filesystem::path(QX_SOURCE_DIR) / "examples";
}

// A work folder with copies of the sample projects, the reference projects and the
// assistant-data folder.
class CWorkFolder {
public:
    CWorkFolder() {
        namespace fs = std::filesystem;
        for (const char* name : {"substation-bill.tqd9", "substation-estimate.gsp9",
                                 "telecom-bill.tqd9", "telecom-estimate.gsp9"}) {
            fs::copy_file(Examples() / name, m_dir.Path(name));
        }
        fs::copy(Examples() / "assist", m_dir.Path("assist"), fs::copy_options::recursive);
        fs::copy(Examples() / "reference", m_dir.Path("reference"), fs::copy_options::recursive);
    }
    std::filesystem::path Path(const char* name) const { return m_dir.Path(name); }
    std::string Folder() const { return m_dir.Path("").string(); }

    // Runs under a file-size limit from now on: writing a file beyond it fails, as on a full
    // disk (/bin/sh counts the limit in blocks of 512 bytes). A coverage build's counters of
    // such a run go into the work folder: cut off at the limit, they would spoil the build's.
    void LimitFileSize(std::size_t bytes) {
        m_limit = "ulimit -f " + std::to_string(bytes / 512) + " && GCOV_PREFIX='" + Folder() +
                  "counters' ";
    }

    // Variables (`NAME=value ...`) set for every later run.
    void SetEnvironment(const std::string& assignments) { m_environment = assignments + " "; }
    // A program that starts qxhost in every later run, with qxhost's command line after its own
    // (`flock FILE` holds FILE's lock while qxhost runs).
    void RunUnder(const std::string& command) { m_wrapper = command + " "; }

    // Runs `qxhost ARGS` in the folder under LANG=C with the copied assistant data; stdin is
    // empty unless `input` is given.
    CResult Run(const std::string& args, const std::string& input = {}) const {
        TempDir::Write(m_dir.Path("stdin.txt"), input);
        const std::string command = "cd '" + Folder() + "' && " + m_limit + "LANG=C LC_ALL=C " +
                                    m_environment + m_wrapper + QxhostCommand() +
                                    " --assist-dir assist --log-dir log " + args +
                                    " <stdin.txt >stdout.txt 2>stderr.txt";
        CResult result;
        const int raw = std::system(command.c_str());
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = TempDir::Read(m_dir.Path("stdout.txt"));
        result.err = TempDir::Read(m_dir.Path("stderr.txt"));
        if (WindowsProgram()) {
            result.out = LinuxPaths(result.out);
            result.err = LinuxPaths(result.err);
        }
        return result;
    }
    // Runs the shell on the substation bill project under `script -qec`, with the keystrokes
    // as its terminal's input; everything the terminal showed is `out`.
    CResult Terminal(const std::string& keys) const {
        TempDir::Write(m_dir.Path("keys.txt"), keys);
        // The limit binds qxhost alone, not `script` writing what the terminal showed (where a
        // coverage build's counters that cannot be written add their lines); /bin/sh runs it,
        // whose limit is in blocks of 512 bytes.
        const std::string shell = m_limit + "'" + Qxhost() +
                                  "' --assist-dir assist --log-dir log open substation-bill.tqd9";
        const std::string command = "cd '" + Folder() + "' && LANG=C SHELL=/bin/sh script -qec \"" +
                                    shell + "\" /dev/null <keys.txt >tty.txt 2>&1";
        CResult result;
        const int raw = std::system(command.c_str());
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = TempDir::Read(m_dir.Path("tty.txt"));
        return result;
    }
    // Writes the script and runs it on the substation bill project.
    CResult Script(const std::string& text, const char* bill = "substation-bill.tqd9") const {
        TempDir::Write(m_dir.Path("session.qxs"), text);
        return Run(std::string("open ") + bill + " --script session.qxs");
    }
    // xmllint --xpath over a file of the folder.
    std::string XPath(const char* file, const std::string& expression) const;

private:
    TempDir m_dir;
    std::string m_limit;
    std::string m_environment;
    std::string m_wrapper;
};

// What a shell command prints on standard output.
inline std::string CommandOutput(const std::string& command) {
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) {
            output.append(buffer, read);
        }
        ::pclose(pipe);
    }
    return output;
}

// What `xmllint --xpath EXPRESSION FILE` prints.
inline std::string XPathOf(const std::filesystem::path& file, const std::string& expression) {
    std::string output =
        CommandOutput("xmllint --xpath \"" + expression + "\" '" + file.string() + "' 2>/dev/null");
    while (!output.empty() && output.back() == '\n') {
        output.pop_back();
    }
    return output;
}

inline std::string CWorkFolder::XPath(const char* file, const std::string& expression) const {
    return XPathOf(Path(file), expression);
}

// Whether the program under test pictures the report's page: it needs the browser, which the
// Windows program does not find under Wine.
inline bool PicturesTheReport() {
    return !WindowsProgram() && std::system("command -v chromium >/dev/null 2>&1") == 0;
}

inline bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace qxhosttest
