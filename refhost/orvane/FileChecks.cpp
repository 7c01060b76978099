// WhyNotAFile: one reading of what stands at a path, for every refusal that names it.
#include "refhost/orvane/FileChecks.h"

namespace orvane::commkit {

std::string WhyNotAFile(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) {
        return error && error != std::errc::no_such_file_or_directory ? error.message()
                                                                      : "the file does not exist";
    }
    if (fs::is_directory(status)) {
        return "it is a folder";
    }
    if (!fs::is_regular_file(status)) {
        return "it is not a regular file";
    }
    return {};
}

} // namespace orvane::commkit
