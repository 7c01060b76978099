// Fuzzes the project file loader: any bytes are refused or opened, and what opens saves to a
// file that opens again and saves to the same text.
#include "refhost/model/CBillProject.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Two scratch files of this process, removed when it exits.
struct ScratchFiles {
    ScratchFiles() {
        const std::string stem = "/tmp/qx-fuzz-project-" + std::to_string(getpid());
        input = stem + "-in.gsp9";
        saved = stem + "-saved.gsp9";
    }
    ~ScratchFiles() {
        std::remove(input.c_str());
        std::remove(saved.c_str());
    }
    std::string input;
    std::string saved;
};

ScratchFiles& Files() {
    static ScratchFiles files;
    return files;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& input = Files().input;
    {
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    refhost::model::CBillProject project;
    if (!project.OpenProjectFile(CString::FromUtf8(input), L"", 0, 0)) {
        if (project.GetLastError().IsEmpty()) {
            std::abort(); // a refusal always says why
        }
        return 0;
    }
    const std::string& saved = Files().saved;
    if (!project.SaveProject(CString::FromUtf8(saved))) {
        std::abort();
    }
    refhost::model::CBillProject reopened;
    if (!reopened.OpenProjectFile(CString::FromUtf8(saved), L"", 0, 0) ||
        reopened.ToXmlText() != project.ToXmlText()) {
        std::abort(); // what the model writes it must read back unchanged
    }
    return 0;
}
