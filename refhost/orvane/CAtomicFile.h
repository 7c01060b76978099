// One file replaced all at once: written to a temporary beside it, then renamed over it.
#pragma once

#include "orvane/CString.h"
#include "refhost/platform/SystemFile.h"

#include <string>
#include <string_view>

namespace orvane::commkit {

// Prepare() checks the target and makes the temporary file, Write() appends to it, Seal() syncs
// it, Replace() renames it over the target and syncs the folder, Commit() is the two;
// Discard() (or destruction before the rename) removes it.
// Either the target keeps its old content or it holds everything written; a failed step
// removes the temporary file, and every later step fails too. A save that wants to do other
// work between writing and renaming (and may still change its mind) holds the object across it.
//
// - The temporary file is `<name>.~tmpXXXXXX` in the target's folder, with a random suffix,
//   created exclusively, so nobody can place a file or link there in advance. Its writer holds
//   an advisory lock on it until the rename, so a temporary file nobody holds is a dead
//   writer's (RemoveDeadTemporaries).
// - A target that is a symbolic link is followed to the file it names; a target that exists
//   and is not a regular file (folder, FIFO, device, dangling link) is refused.
// - The new file gets the old file's permission bits, and its owner and group where the
//   process may set them; a new file gets the usual bits of the process's umask.
// - The data and then the folder are synced, so the rename survives a crash.
// - SIGXFSZ is ignored from the first Prepare() on, so a write beyond the file-size limit
//   fails as a write error instead of ending the process.
// Messages are "<target as given>: <reason>".
class CAtomicFile {
public:
    explicit CAtomicFile(const CString& path);
    ~CAtomicFile();
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    bool Prepare(CString* error = nullptr);
    bool Write(std::string_view bytes, CString* error = nullptr);
    // The content is on disk under the temporary name; the file stays open and locked.
    bool Seal(CString* error = nullptr);
    // Renames the (sealed) temporary file over the target, then syncs the target's folder
    // unless `syncFolder` is false. A failure after the rename leaves Replaced() true: the
    // target holds the new content, only its durability is in doubt.
    bool Replace(CString* error = nullptr, bool syncFolder = true);
    bool Commit(CString* error = nullptr);
    // Removes the temporary file, if any; the target is left as it was. Safe to call twice.
    void Discard();

    // True between a successful Prepare() and Commit()/Discard()/a failure.
    bool IsPrepared() const { return m_file.IsOpen(); }
    bool IsSealed() const { return m_sealed; }
    bool Replaced() const { return m_replaced; }
    // The file that is replaced: the target with symbolic links resolved (after Prepare()).
    const std::string& TargetPath() const { return m_target; }
    const std::string& TempPath() const { return m_temp; }
    // The reason of the last failure without the target's name, for callers that name it.
    const CString& FailureReason() const { return m_reason; }

    // Prepare, Write and Commit in one go.
    static bool WriteWhole(const CString& path, const std::string& bytes, CString* error = nullptr);
    // Syncs the folder that holds `path`, so renames in it survive a crash.
    static bool SyncFolderOf(const std::string& path, CString* error = nullptr);
    // Removes `<name>.~tmp…` files beside `path` whose writer is gone (nobody holds their lock).
    // Without advisory locks nothing is removed. The number removed.
    static int RemoveDeadTemporaries(const std::string& path);

private:
    bool Fail(CString* error, const CString& reason);

    CString m_path;
    CString m_reason;
    std::string m_target;
    std::string m_temp;
    refhost::platform::CSystemFile m_file;
    bool m_sealed = false;
    bool m_replaced = false;
};

} // namespace orvane::commkit
