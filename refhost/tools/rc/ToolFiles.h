// Reading the files the build tools are given.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace refhost::tools {

// The whole of a regular file; nothing when it cannot be read, with the reason ("does not
// exist", "is not a regular file", "cannot be read"). A folder or a device is refused before
// anything is read from it.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string& reason);

} // namespace refhost::tools
