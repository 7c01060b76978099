// Whole-file reading into a buffer of the caller's kind: CFileToolkit::ReadFileBytes reads into
// a string, the project reader into bytes that are not cleared before the file fills them.
#pragma once

#include "orvane/CFileToolkit.h"
#include "orvane/CString.h"
#include "refhost/orvane/TextPaths.h"
#include "refhost/platform/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace orvane::commkit {

struct CFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The file's bytes in `bytes` (a buffer with clear, resize, data, size and append(data, count));
// false, `bytes` empty and `error` set when the file cannot be read.
template <class Bytes> bool ReadFileInto(const CString& path, Bytes& bytes, CString* error) {
    bytes.clear();
    const auto fail = [&](const CString& reason) {
        if (error) {
            *error = path + L": " + reason;
        }
        return false;
    };
    if (!CFileToolkit::FileExist(path)) {
        return fail(L"file not found");
    }
    const std::unique_ptr<std::FILE, CFileCloser> file(
        refhost::platform::OpenFile(PathOfText(CFileToolkit::NormalizePath(path)), "rb"));
    if (!file) {
        return fail(CString::FromUtf8(std::strerror(errno)));
    }
    // Straight into the buffer at the size the file has now; one that grows meanwhile is still
    // read to its end.
    const auto size = refhost::platform::SizeOfOpenFile(file.get());
    if (size && *size > 0) {
        bytes.resize(static_cast<std::size_t>(*size));
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    }
    char buffer[65536];
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
        bytes.append(buffer, n);
        if (n < sizeof buffer) {
            break;
        }
    }
    if (std::ferror(file.get())) {
        bytes.clear();
        return fail(L"read error");
    }
    return true;
}

} // namespace orvane::commkit
