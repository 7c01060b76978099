// CFileStamp: stat and a hash of the content.
#include "refhost/model/CFileStamp.h"

#include "orvane/CFileToolkit.h"

#include <cstring>
#include <sys/stat.h>

namespace refhost::model {

using orvane::commkit::CFileToolkit;

CFileStamp CFileStamp::Of(const CString& path, const std::string& bytes) {
    CFileStamp stamp;
    stamp.m_taken = true;
    stamp.m_size = bytes.size();
    stamp.m_hash = Hash(bytes);
    StatusOf(path, stamp.m_status);
    return stamp;
}

bool CFileStamp::StatusOf(const CString& path, Status& status) {
    struct stat info {};
    if (::stat(CFileToolkit::NormalizePath(path).ToUtf8().c_str(), &info) != 0) {
        return false;
    }
    const auto ns = [](const timespec& t) {
        return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
    };
    status = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
              static_cast<std::uint64_t>(info.st_size), ns(info.st_mtim), ns(info.st_ctim)};
    return true;
}

bool CFileStamp::ChangedOnDisk(const CString& path) const {
    if (!m_taken) {
        return false;
    }
    Status now;
    if (!StatusOf(path, now)) {
        return false;
    }
    if (now == m_status) {
        return false;
    }
    if (now.size != m_size) {
        return true;
    }
    std::string bytes;
    if (!CFileToolkit::ReadFileBytes(path, bytes)) {
        return true; // no longer readable as the file we read: not ours to overwrite blindly
    }
    return bytes.size() != m_size || Hash(bytes) != m_hash;
}

// Four lanes of eight bytes a step (a byte at a time costs as much as parsing the file).
std::uint64_t CFileStamp::Hash(const std::string& bytes) {
    constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t lanes[4] = {14695981039346656037ull, 1, 2, 3};
    std::size_t i = 0;
    for (std::uint64_t words[4]; i + sizeof words <= bytes.size(); i += sizeof words) {
        std::memcpy(words, bytes.data() + i, sizeof words);
        for (int k = 0; k < 4; ++k) {
            lanes[k] = (lanes[k] ^ words[k]) * kPrime;
            lanes[k] ^= lanes[k] >> 29;
        }
    }
    std::uint64_t hash = lanes[0] ^ (lanes[1] * 3) ^ (lanes[2] * 5) ^ (lanes[3] * 7);
    for (; i < bytes.size(); ++i) {
        hash = (hash ^ static_cast<unsigned char>(bytes[i])) * kPrime;
    }
    return hash;
}

} // namespace refhost::model
