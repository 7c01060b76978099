// File and path helpers; every path taken here may use `\` or `/` as its separator.
#pragma once

#include "orvane/CString.h"

#include <string>

namespace orvane::commkit {

class CFileToolkit {
public:
    // The path as the file system takes it: every `\` becomes `/`. Each function below that takes
    // a path goes through this.
    static CString NormalizePath(const CString& path);

    // True when the path names an existing regular file (a directory is not a file).
    static bool FileExist(const CString& path);
    static bool DirectoryExist(const CString& path);
    // True when both paths name one existing file (the same device and inode), however they
    // are written; false when either does not exist.
    static bool SameFile(const CString& first, const CString& second);
    // The path up to and including its last separator (either kind, kept as written), so it ends
    // with a separator; empty when the path has none.
    static CString GetFileDirectory(const CString& path);
    // The part after the last separator.
    static CString GetFileName(const CString& path);

    // Whole-file reading; false (and `error` set) when the file cannot be read.
    static bool ReadFileBytes(const CString& path, std::string& bytes, CString* error = nullptr);
    // Writes the bytes to a temporary file beside `path` and renames it over `path`: either the
    // new content is there completely or the old file is left untouched. False on failure.
    static bool WriteFileAtomic(const CString& path, const std::string& bytes,
                                CString* error = nullptr);
    // Creates the directory and its missing parents; true when it exists afterwards.
    static bool CreateDirectories(const CString& path);
};

} // namespace orvane::commkit
