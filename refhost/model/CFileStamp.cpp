// CFileStamp: stat and a hash of the content.
#include "refhost/model/CFileStamp.h"

#include "orvane/CFileToolkit.h"
#include "refhost/orvane/TextPaths.h"
#include "refhost/platform/Files.h"

#include <xxhash.h>

namespace refhost::model {

using orvane::commkit::CFileToolkit;

CFileStamp CFileStamp::Of(const CString& path, std::string_view bytes) {
    return Of(path, bytes.size(), Hash(bytes));
}

CFileStamp CFileStamp::Of(const CString& path, std::uint64_t size, std::uint64_t hash) {
    CFileStamp stamp;
    stamp.m_taken = true;
    stamp.m_size = size;
    stamp.m_hash = hash;
    StatusOf(path, stamp.m_status);
    return stamp;
}

bool CFileStamp::StatusOf(const CString& path, Status& status) {
    const auto now =
        refhost::platform::StatusOf(orvane::commkit::PathOfText(CFileToolkit::NormalizePath(path)));
    if (!now) {
        return false;
    }
    status = {now->identity.volume, now->identity.index, now->size, now->modified, now->changed};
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

// A real content hash: a same-size rewrite with any bytes moved tells apart from the file read.
std::uint64_t CFileStamp::Hash(std::string_view bytes) {
    return XXH3_64bits(bytes.data(), bytes.size());
}

} // namespace refhost::model
