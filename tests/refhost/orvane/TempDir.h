// A fresh temporary folder for one test, removed with everything in it afterwards.
#pragma once

#include "orvane/CString.h"
#include "refhost/orvane/TextPaths.h"
#include "refhost/platform/Files.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class TempDir {
public:
    TempDir() : m_path(refhost::platform::MakeTemporaryFolder("orvane-")) {}
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder itself, ending with a separator.
    CString Folder() const { return orvane::commkit::TextOfPath(m_path) + L"/"; }
    CString File(const char* name) const { return orvane::commkit::TextOfPath(Path(name)); }
    // `name` is UTF-8.
    std::filesystem::path Path(const char* name) const {
        return m_path / refhost::platform::PathFromUtf8(name);
    }

    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }
    static void Write(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path m_path;
};
