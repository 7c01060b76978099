// What one click on a long list costs in the browser path, against the same command in the
// shell, and how large the page's responses are:
//   BM_ServeClick/ROWS      a row clicked on the page (POST /api/act), until the state with the
//                           window's new picture is fetched (GET /api/state); bytes per state
//   BM_ShellSelect/ROWS     `select ROW` in a qxhost script, the open taken off
//   BM_ShellSelectPicture/ROWS  the same with `show --svg` after each select
//   BM_ServeResponse/CLICKS the state's size after a session of that many clicks
// on a generated project (qxhost_bench_projects) whose building tab lists ROWS rows. qxhost serve
// runs as the person starts it; the benchmark is its page.
#include "bench/common/CTimesReporter.h"
#include "tests/refhost/serve/CLoopbackClient.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string kBin = QX_BENCH_BIN_DIR;
const char* const kTab = "建筑概算工程量";
// Rows above the generated ones in the tab: the discipline and its layer.
constexpr int kRowsAbove = 2;

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// A folder with the generated project of `rows` rows and the sample assistant data.
fs::path ProjectFolder(int rows) {
    const fs::path folder = fs::temp_directory_path() / ("qx-serve-bench-" + std::to_string(rows));
    if (!fs::exists(folder / "bill.tqd9")) {
        fs::create_directories(folder);
        const std::string make = Quoted(kBin + "/qxhost_bench_projects") + " " + Quoted(folder) +
                                 " " + std::to_string(rows) + " " + std::to_string(rows) + " 3";
        if (std::system(make.c_str()) != 0) {
            throw std::runtime_error("cannot generate the project");
        }
        fs::copy(fs::path(QX_SOURCE_DIR) / "examples/assist", folder / "assist",
                 fs::copy_options::recursive);
    }
    return folder;
}

// qxhost serve on a project, with the page's side of the protocol.
class CServed {
public:
    explicit CServed(int rows) {
        const fs::path folder = ProjectFolder(rows);
        const std::string command = "cd " + Quoted(folder) + " && exec " +
                                    Quoted(kBin + "/qxhost") +
                                    " --assist-dir assist serve bill.tqd9 --gone-after 3600";
        m_process = popen(command.c_str(), "r");
        char line[512];
        std::smatch found;
        const std::regex url(R"(http://127\.0\.0\.1:(\d+)/\?token=([0-9a-f]+))");
        while (m_process && std::fgets(line, sizeof line, m_process)) {
            const std::string text = line;
            if (std::regex_search(text, found, url)) {
                m_port = std::stoi(found[1]);
                m_token = found[2];
                break;
            }
        }
        if (m_port == 0) {
            throw std::runtime_error("qxhost serve did not start");
        }
        Act({{"kind", "command"}, {"line", "locate 1.1.1"}});
        Act({{"kind", "command"}, {"line", std::string("tab ") + kTab}});
        const std::string state = State();
        std::smatch handle;
        std::regex_search(state, handle,
                          std::regex(R"re(data-kind=\\"TreeList\\" data-handle=\\"(\d+))re"));
        m_list = std::stol(handle[1]);
    }
    ~CServed() {
        Act({{"kind", "command"}, {"line", "quit --discard"}});
        char line[512];
        while (std::fgets(line, sizeof line, m_process)) {
        }
        pclose(m_process);
    }

    void Act(const nlohmann::json& gesture) {
        if (Request("POST", "/api/act?token=" + m_token, gesture.dump()).status != 200) {
            throw std::runtime_error("the action was not answered");
        }
    }
    // The state the page fetches after an action: what it lacks since its last one.
    std::string State() {
        const auto reply =
            Request("GET", "/api/state?token=" + m_token + "&since=" + std::to_string(m_version) +
                               "&lines=" + std::to_string(m_lines));
        const auto state = nlohmann::json::parse(reply.body);
        m_version = state["version"].get<std::uint64_t>();
        m_lines = state["commandsFrom"].get<std::size_t>() + state["commands"].size();
        return reply.body;
    }
    // A click on one of the first rows in view.
    std::size_t Click(int i) {
        Act({{"kind", "click"}, {"handle", m_list}, {"row", kRowsAbove + i % 7}});
        return State().size();
    }

private:
    // On the page's kept-alive connection, made anew when the server closed an idle one.
    servetest::CAnswer Request(const std::string& method, const std::string& target,
                               const std::string& body = {}) {
        const std::string host = "127.0.0.1:" + std::to_string(m_port);
        std::string request = method + " " + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
        if (method == "POST") {
            request +=
                "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                "\r\n";
        }
        request += "\r\n" + body;
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!m_client) {
                m_client = std::make_unique<servetest::CLoopbackClient>(m_port);
            }
            servetest::CAnswer answer = m_client->Exchange(request);
            if (answer.status != 0) {
                return answer;
            }
            m_client.reset();
        }
        return {};
    }

    FILE* m_process = nullptr;
    int m_port = 0;
    std::unique_ptr<servetest::CLoopbackClient> m_client;
    std::string m_token;
    long m_list = 0;
    std::uint64_t m_version = 0;
    std::size_t m_lines = 0;
};

void BM_ServeClick(benchmark::State& state) {
    CServed served(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    int clicks = 0;
    for (auto _ : state) {
        bytes += served.Click(clicks++);
    }
    state.counters["state_bytes"] = static_cast<double>(bytes) / clicks;
}
BENCHMARK(BM_ServeClick)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

// Seconds of a script's run, the open included.
double ScriptSeconds(const fs::path& folder, const std::string& lines) {
    std::ofstream(folder / "bench.qxs") << "locate 1.1.1\ntab " << kTab << '\n'
                                        << lines << "quit --discard\n";
    const std::string command = "cd " + Quoted(folder) + " && " + Quoted(kBin + "/qxhost") +
                                " --assist-dir assist open bill.tqd9 --script bench.qxs >/dev/null";
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) {
        throw std::runtime_error("the script failed");
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// `select ROW` in the shell, with `show --svg` after each when `picture`: the same picture the
// page is sent.
void ShellSelect(benchmark::State& state, bool picture) {
    const fs::path folder = ProjectFolder(static_cast<int>(state.range(0)));
    constexpr int kSelects = 200;
    std::string lines;
    for (int i = 0; i < kSelects; ++i) {
        lines += "select " + std::to_string(kRowsAbove + 1 + i % 7) + '\n';
        if (picture) {
            lines += "show --svg picture.svg\n";
        }
    }
    for (auto _ : state) {
        const double opened = ScriptSeconds(folder, "");
        const double selected = ScriptSeconds(folder, lines);
        state.SetIterationTime(std::max(0.0, selected - opened) / kSelects);
    }
}

void BM_ShellSelect(benchmark::State& state) {
    ShellSelect(state, false);
}
void BM_ShellSelectPicture(benchmark::State& state) {
    ShellSelect(state, true);
}
BENCHMARK(BM_ShellSelect)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShellSelectPicture)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_ServeResponse(benchmark::State& state) {
    CServed served(20000);
    const int clicks = static_cast<int>(state.range(0));
    std::size_t last = 0;
    for (auto _ : state) {
        for (int i = 0; i < clicks; ++i) {
            last = served.Click(i);
        }
    }
    state.counters["last_state_bytes"] = static_cast<double>(last);
}
BENCHMARK(BM_ServeResponse)->Arg(10)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return qxbench::RunAndPrint(argc, argv, [](const qxbench::CTimesReporter& reporter) {
        for (const char* rows : {"10000", "20000", "40000"}) {
            const double shell = reporter.Real("BM_ShellSelectPicture", rows);
            const double served = reporter.Real("BM_ServeClick", rows);
            if (shell > 0 && served > 0) {
                std::printf("a click in the browser path at %s rows: %.2fx the shell's select "
                            "with its picture\n",
                            rows, served / shell);
            }
        }
    });
}
