// Reading the files the build tools are given.
#include "refhost/tools/rc/ToolFiles.h"

#include <fstream>
#include <sstream>

namespace refhost::tools {

// Checks the path's type first, then copies the bytes unchanged in binary mode; `reason` is
// written only when nothing is returned.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string& reason) {
    // Given an error code, these queries return false on failure instead of throwing.
    std::error_code code;
    if (!std::filesystem::is_regular_file(path, code)) {
        reason = std::filesystem::exists(path, code) ? "is not a regular file" : "does not exist";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (!in || !(text << in.rdbuf()) || in.bad()) {
        reason = "cannot be read";
        return std::nullopt;
    }
    return text.str();
}

} // namespace refhost::tools
