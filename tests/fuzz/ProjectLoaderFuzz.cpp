// Fuzzes the project file loader: any bytes are refused or opened, and what opens saves to a
// file that opens again and saves to the same text.
#include "refhost/model/CBillProject.h"
#include "tests/fuzz/FuzzScratch.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const qxfuzz::CFuzzScratch& scratch = qxfuzz::CFuzzScratch::Get();
    const std::string input = scratch.Write("in.gsp9", data, size);
    refhost::model::CBillProject project;
    if (!project.OpenProjectFile(CString::FromUtf8(input), L"", 0, 0)) {
        if (project.GetLastError().IsEmpty()) {
            std::abort(); // a refusal always says why
        }
        return 0;
    }
    const std::string saved = scratch.Folder() + "saved.gsp9";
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
