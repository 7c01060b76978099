// libFuzzer target: qxhost's script lines, read by its script reader and run one after another
// in one long session on copies of the samples, as a person at the prompt would type them
// (an error is shown and the next line read). Only lines that touch no file outside the
// scratch folder run (AllowedLine).
#include "refhost/qxhost/LineSource.h"
#include "refhost/qxhost/SessionRunner.h"
#include "tests/fuzz/qxhost/FuzzSession.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace refhost::qxhost;

constexpr int kRunsPerRestart = 50;

// The script's lines that may run; the rest are skipped. Read as a person types them.
class CAllowedLines : public ILineSource {
public:
    explicit CAllowedLines(CScriptSource& script) : m_script(script) {}
    std::optional<std::string> Next(const std::string& prompt) override {
        while (std::optional<std::string> line = m_script.Next(prompt)) {
            if (qxfuzz::AllowedLine(*line)) {
                return line;
            }
        }
        return std::nullopt;
    }
    std::string Where() const override { return m_script.Where(); }
    bool IsInteractive() const override { return true; }

private:
    CScriptSource& m_script;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qxfuzz::UseSessionDefaults(argc, argv, "-max_len=512");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qxfuzz::CFuzzSession& fuzz = qxfuzz::CFuzzSession::Get();
    const std::string path = qxfuzz::CFuzzScratch::Get().Write("lines.qxs", data, size);
    try {
        fuzz.Begin(kRunsPerRestart);
        CScriptSource script(path);
        CAllowedLines lines(script);
        RunCommands(fuzz.Session(), lines);
    } catch (const CCommandError&) {
        // a script the reader refuses
    }
    fuzz.End();
    return 0;
}
