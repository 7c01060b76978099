// `qxhost serve` started as a person starts it, on copies of the samples, with the page's side
// of its protocol: actions, the state and the recorded script over loopback HTTP.
#pragma once

#include "CLoopbackClient.h"
#include "refhost/platform/Paths.h"
#include "refhost/platform/Processes.h"
#include "tests/refhost/orvane/TempDir.h"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <thread>

namespace servetest {

class CServedSession {
public:
    // `options` are serve's, before the bill.
    explicit CServedSession(const std::string& options = {}) {
        namespace fs = std::filesystem;
        const fs::path examples = fs::path(QX_SOURCE_DIR) / "examples";
        for (const char* name : {"substation-bill.tqd9", "substation-estimate.gsp9"}) {
            fs::copy_file(examples / name, m_dir.Path(name));
        }
        fs::copy(examples / "assist", m_dir.Path("assist"), fs::copy_options::recursive);
        const auto quoted = [](const fs::path& path) {
            return "\"" + refhost::platform::Utf8FromPath(path) + "\"";
        };
        std::string command = "\"" + std::string(QX_BINARY_DIR) + "/bin/qxhost\" --assist-dir " +
                              quoted(m_dir.Path("assist")) + " --log-dir " +
                              quoted(m_dir.Path("log")) + " serve " + options + " " +
                              quoted(m_dir.Path("substation-bill.tqd9")) + " 2>&1";
#ifdef _WIN32
        // cmd takes off the outer pair of quotes of its command line.
        command = "\"" + command + "\"";
#endif
        m_process = ::popen(command.c_str(), "r");
        const std::regex url(R"(http://127\.0\.0\.1:(\d+)/\?token=([0-9a-f]+))");
        char line[1024];
        while (m_process && std::fgets(line, sizeof line, m_process)) {
            m_output += line;
            std::smatch found;
            const std::string text = line;
            if (std::regex_search(text, found, url)) {
                m_port = std::stoi(found[1]);
                m_token = found[2];
                break;
            }
        }
        // The rest of what it prints, read as it comes so that it never waits on its pipe.
        m_reader = std::thread([this] {
            char more[1024];
            while (m_process && std::fgets(more, sizeof more, m_process)) {
                std::lock_guard lock(m_mutex);
                m_output += more;
            }
        });
    }
    ~CServedSession() {
        End();
    }
    CServedSession(const CServedSession&) = delete;
    CServedSession& operator=(const CServedSession&) = delete;

    bool Started() const {
        return m_port != 0;
    }
    int Port() const {
        return m_port;
    }
    const std::string& Token() const {
        return m_token;
    }
    std::string Host() const {
        return "127.0.0.1:" + std::to_string(m_port);
    }

    // A request as the page sends it: GET or POST of `target` (its token added), with the
    // page's Host and Origin.
    std::string PageRequest(const std::string& method, std::string target,
                            const std::string& body = {}) const {
        target += (target.find('?') == std::string::npos ? "?token=" : "&token=") + m_token;
        std::string request = method + " " + target + " HTTP/1.1\r\nHost: " + Host() +
                              "\r\nOrigin: http://" + Host() + "\r\n";
        if (method == "POST") {
            request +=
                "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                "\r\n";
        }
        return request + "\r\n" + body;
    }

    // A command line run as the page's command box runs it.
    CAnswer Act(const std::string& line) const {
        const nlohmann::json gesture = {{"kind", "command"}, {"line", line}};
        return CLoopbackClient(m_port).Exchange(PageRequest("POST", "/api/act", gesture.dump()));
    }

    // Ends the session from the page (`quit --discard`) and returns qxhost's exit status.
    int End() {
        if (!m_process) {
            return m_status;
        }
        if (m_port != 0) {
            Act("quit --discard");
        }
        // The reader sees the end of the output when qxhost has ended.
        m_reader.join();
        const int raw = ::pclose(m_process);
        m_process = nullptr;
        m_status = refhost::platform::ExitStatusOfSystem(raw);
        return m_status;
    }

    std::string Output() {
        std::lock_guard lock(m_mutex);
        return m_output;
    }

private:
    TempDir m_dir;
    FILE* m_process = nullptr;
    std::thread m_reader;
    std::mutex m_mutex;
    std::string m_output;
    int m_port = 0;
    std::string m_token;
    int m_status = -1;
};

} // namespace servetest
