// Compiles a resource script (the subset of docs/resources.md) into resource-table entries.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace refhost::tools {

struct CResourceEntry {
    std::wstring typeName; // empty for a numeric type
    unsigned typeId = 0;
    unsigned id = 0;
    unsigned language = 0;
    std::vector<unsigned char> bytes;
};

// Files the script names are looked for in `includeDirs` in order, then in `baseDir`.
// Throws CScriptError with the file, the line and the reason.
std::vector<CResourceEntry>
CompileResourceScript(const std::string& source, const std::string& fileName,
                      const std::filesystem::path& baseDir,
                      const std::vector<std::filesystem::path>& includeDirs);

// Reads the script file, then as above.
std::vector<CResourceEntry>
CompileResourceScriptFile(const std::filesystem::path& script,
                          const std::vector<std::filesystem::path>& includeDirs);

} // namespace refhost::tools
