// What stands at a path, in words a refusal can give.
#pragma once

#include <filesystem>
#include <string>

namespace orvane::commkit {

// Why `path` cannot be read as a file, empty when it can: only a regular file can, so that a
// folder is not taken for a missing file and a FIFO or a device never blocks or floods a reader.
std::string WhyNotAFile(const std::filesystem::path& path);

} // namespace orvane::commkit
