// The host log's new lines, repeated on standard error.
#include "CLogEcho.h"

#include "HostPaths.h"
#include "orvane/CString.h"
#include "refhost/orvane/HostLog.h"
#include "refhost/platform/Paths.h"

#include <filesystem>
#include <fstream>

namespace refhost::qxhost {

namespace {

std::uintmax_t SizeOf(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size =
        path.empty() ? 0 : std::filesystem::file_size(platform::PathFromUtf8(path), error);
    return error ? 0 : size;
}

} // namespace

CLogEcho::CLogEcho(std::ostream& err)
    : m_err(err), m_path(orvane::commkit::GetLogFilePath().ToUtf8()), m_offset(SizeOf(m_path)) {}

void CLogEcho::Flush() {
    const std::uintmax_t size = SizeOf(m_path);
    if (size <= m_offset) {
        return;
    }
    std::ifstream in(platform::PathFromUtf8(m_path), std::ios::binary);
    in.seekg(static_cast<std::streamoff>(m_offset));
    m_offset = size;
    for (std::string line; std::getline(in, line);) {
        // A line is "TYPE<tab>TEXT"; the text is what the user reads.
        const auto tab = line.find('\t');
        m_err << "qxhost: "
              << WithPlatformSeparators(tab == std::string::npos ? line : line.substr(tab + 1))
              << '\n';
    }
}

} // namespace refhost::qxhost
