// libFuzzer target: the resource-script compiler takes any script (naming files of a folder
// that holds a file and a sub-folder); it compiles or throws its error with a reason, and every
// dialog it compiles reads back.
#include "refhost/tools/rc/CResourceScript.h"
#include "refhost/tools/rc/CScriptError.h"
#include "refhost/vendrel/resources/CDialogTemplate.h"
#include "refhost/vendrel/resources/ResourceFormat.h"
#include "tests/fuzz/FuzzScratch.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// What a script may name: manifest.xml (a file) and sub (a folder).
const std::filesystem::path& BaseDir() {
    static const std::filesystem::path dir = [] {
        const qxfuzz::CFuzzScratch& scratch = qxfuzz::CFuzzScratch::Get();
        static const std::uint8_t manifest[] = "<manifest/>";
        scratch.Write("rc/manifest.xml", manifest, sizeof manifest - 1);
        std::filesystem::create_directories(scratch.Folder() + "rc/sub");
        return std::filesystem::path(scratch.Folder() + "rc");
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string script(reinterpret_cast<const char*>(data), size);
    std::vector<refhost::tools::CResourceEntry> entries;
    try {
        entries = refhost::tools::CompileResourceScript(script, "fuzz.rc", BaseDir(), {});
    } catch (const refhost::tools::CScriptError& error) {
        if (error.Reason().empty() || error.File() != "fuzz.rc") {
            std::abort(); // every refusal names the file and says why
        }
        return 0;
    }
    for (const refhost::tools::CResourceEntry& entry : entries) {
        if (entry.typeName.empty() && entry.typeId == refhost::resources::kTypeDialog &&
            !refhost::resources::ParseDialogTemplate(entry.bytes)) {
            std::abort(); // the compiler wrote a dialog its reader refuses
        }
    }
    return 0;
}
