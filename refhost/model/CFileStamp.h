// What a project file looked like when it was read, to notice a change made behind our back.
#pragma once

#include "orvane/CString.h"

#include <cstdint>
#include <string_view>

namespace refhost::model {

// Size, times, identity and a hash of the content. While the file's identity, size and times
// are as stamped it has not changed (its status-change time cannot be set back by hand);
// otherwise size and content decide, so a file only touched is still the same file.
class CFileStamp {
public:
    // The stamp of `bytes`, the content just read from or written to `path`.
    static CFileStamp Of(const CString& path, std::string_view bytes);
    // The same from the size and Hash of the content, taken as it was written (CContentHash).
    static CFileStamp Of(const CString& path, std::uint64_t size, std::uint64_t hash);

    bool IsEmpty() const { return !m_taken; }
    // True when the file at `path` no longer holds what was stamped. A file that is gone has not
    // changed in this sense: saving it again loses nothing.
    bool ChangedOnDisk(const CString& path) const;

    // The content hash the stamp compares (XXH3, 64 bits).
    static std::uint64_t Hash(std::string_view bytes);

private:
    struct Status {
        std::uint64_t device = 0, inode = 0, size = 0;
        std::int64_t modifiedNs = 0, changedNs = 0;
        bool operator==(const Status&) const = default;
    };
    static bool StatusOf(const CString& path, Status& status);

    Status m_status;
    std::uint64_t m_size = 0;
    std::uint64_t m_hash = 0;
    bool m_taken = false;
};

} // namespace refhost::model
