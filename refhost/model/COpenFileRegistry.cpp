// The process-wide registry of open project files.
#include "refhost/model/COpenFileRegistry.h"

#include "refhost/model/CBillProject.h"
#include "refhost/model/CProjectLock.h"
#include "refhost/orvane/TextPaths.h"
#include "refhost/platform/Files.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace refhost::model {
namespace {

using Identity = refhost::platform::FileIdentity;

// Keeps one process-wide list of open files, each with a count and the lock taken when it was
// first registered. Registering, unregistering and asking all look a file up the same way, by
// canonical path or by what stat reports now. An entry owns its lock, so erasing the entry
// destroys the lock too.
struct Entry {
    CString path; // canonical
    int count = 0;
    std::unique_ptr<CProjectLock> lock;
};

std::vector<Entry>& OpenFiles() {
    static std::vector<Entry> files;
    return files;
}

std::optional<Identity> IdentityOf(const CString& canonical) {
    return refhost::platform::IdentityOf(orvane::commkit::PathOfText(canonical));
}

// The pointer leads into the vector, so it holds only until an entry is added or erased. When stat
// fails for `path`, only equal canonical paths match; two failed stats never count as one file.
Entry* Find(const CString& path) {
    const CString canonical = CanonicalFilePath(path);
    const std::optional<Identity> identity = IdentityOf(canonical);
    for (Entry& entry : OpenFiles()) {
        if (entry.path == canonical || (identity && IdentityOf(entry.path) == identity)) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

bool COpenFileRegistry::Register(const CString& path, CString* error, CString* notice,
                                 CString* readOnly) {
    if (Entry* entry = Find(path)) {
        ++entry->count;
        return true;
    }
    Entry entry{CanonicalFilePath(path), 1, nullptr};
    CString reason;
    entry.lock = CProjectLock::Acquire(entry.path, reason);
    if (!entry.lock) {
        if (error) {
            *error = reason;
        }
        return false;
    }
    if (notice) {
        *notice = entry.lock->Notice();
    }
    if (readOnly) {
        *readOnly = entry.lock->ReadOnly();
    }
    OpenFiles().push_back(std::move(entry));
    return true;
}

void COpenFileRegistry::Unregister(const CString& path) {
    Entry* entry = Find(path);
    if (entry && --entry->count <= 0) {
        std::vector<Entry>& files = OpenFiles();
        files.erase(files.begin() + (entry - files.data()));
    }
}

bool COpenFileRegistry::IsOpen(const CString& path) {
    return Find(path) != nullptr;
}

} // namespace refhost::model
