// qxrc: compiles a resource script into the C++ resource table of a library.
#include "refhost/platform/Paths.h"
#include "refhost/tools/rc/CResourceScript.h"
#include "refhost/tools/rc/CScriptError.h"
#include "refhost/tools/rc/ResourceTableWriter.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

// Parses the arguments, compiles the script into entries, renders them as C++ source and puts that
// in place through a temporary file. Compilation and rendering finish before anything is opened
// for writing, so a script error leaves an existing output untouched. The exit code is 2 for bad
// usage, 1 for a failed run and 0 for success or help.
constexpr char kUsage[] = "usage: qxrc SCRIPT -o OUTPUT.cpp [-I DIR]...\n";

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path script;
    std::filesystem::path output;
    std::vector<std::filesystem::path> includeDirs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "-o" || arg == "-I") && i + 1 < argc) {
            (arg == "-o" ? output : includeDirs.emplace_back()) = argv[++i];
        } else if (arg == "-h" || arg == "--help") {
            std::cout << kUsage;
            return 0;
        } else if (script.empty() && !arg.starts_with("-")) {
            script = arg;
        } else {
            std::cerr << "qxrc: unexpected argument '" << arg << "'\n" << kUsage;
            return 2;
        }
    }
    if (script.empty() || output.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        const auto entries = refhost::tools::CompileResourceScriptFile(script, includeDirs);
        const std::string source = refhost::tools::WriteResourceTable(
            entries, refhost::platform::Utf8FromPath(script.filename()));
        std::filesystem::path temporary = output;
        temporary += ".tmp";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out << source;
            if (!out.flush()) {
                std::cerr << "qxrc: cannot write " << temporary << '\n';
                return 1;
            }
        }
        std::filesystem::rename(temporary, output);
    } catch (const refhost::tools::CScriptError& error) {
        std::cerr << error.what() << '\n';
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "qxrc: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
