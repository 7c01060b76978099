// CFileToolkit: path normalisation, existence checks and atomic whole-file writes.
#include "orvane/CFileToolkit.h"

#include "refhost/orvane/CAtomicFile.h"
#include "refhost/orvane/FileReading.h"
#include "refhost/orvane/TestSeams.h"
#include "refhost/orvane/TextPaths.h"
#include "refhost/platform/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace orvane::commkit {

namespace {

std::filesystem::path FsPath(const CString& path) {
    return PathOfText(CFileToolkit::NormalizePath(path));
}

// A count rather than a flag, so that with overlapping CFailingWrites objects writes keep failing
// until the last one is destroyed.
std::atomic<int> g_failingWrites{0};

} // namespace

CFailingWrites::CFailingWrites() {
    ++g_failingWrites;
}
CFailingWrites::~CFailingWrites() {
    --g_failingWrites;
}
bool WritesFail() {
    return g_failingWrites > 0;
}

CString CFileToolkit::NormalizePath(const CString& path) {
    CString out(path);
    out.Replace(L'\\', L'/');
    return out;
}

bool CFileToolkit::FileExist(const CString& path) {
    std::error_code ec;
    return !path.IsEmpty() && std::filesystem::is_regular_file(FsPath(path), ec);
}

bool CFileToolkit::DirectoryExist(const CString& path) {
    std::error_code ec;
    return !path.IsEmpty() && std::filesystem::is_directory(FsPath(path), ec);
}

bool CFileToolkit::SameFile(const CString& first, const CString& second) {
    // By volume and file index: on Windows the C runtime's file numbers are all 0.
    const auto one = refhost::platform::IdentityOf(FsPath(first));
    return one && one == refhost::platform::IdentityOf(FsPath(second));
}

CString CFileToolkit::GetFileDirectory(const CString& path) {
    // The later of the two separators wins, and it stays in the result: "a/b\c.txt" has them at 1
    // and 3 and yields "a/b\".
    const int slash = std::max(path.ReverseFind(L'/'), path.ReverseFind(L'\\'));
    return slash < 0 ? CString() : path.Left(slash + 1);
}

CString CFileToolkit::GetFileName(const CString& path) {
    const int slash = std::max(path.ReverseFind(L'/'), path.ReverseFind(L'\\'));
    // Without a separator `slash` is -1, so the name starts at 0 and is the whole path.
    return path.Mid(slash + 1);
}

bool CFileToolkit::ReadFileBytes(const CString& path, std::string& bytes, CString* error) {
    return ReadFileInto(path, bytes, error);
}

bool CFileToolkit::WriteFileAtomic(const CString& path, const std::string& bytes, CString* error) {
    return CAtomicFile::WriteWhole(path, bytes, error);
}

bool CFileToolkit::CreateDirectories(const CString& path) {
    std::error_code ec;
    std::filesystem::create_directories(FsPath(path), ec);
    // create_directories() also returns false when the folder already exists, so success is judged
    // by whether the folder is there now.
    return DirectoryExist(path);
}

} // namespace orvane::commkit
