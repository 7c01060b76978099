// Shared helpers of the model suites: a scratch folder and small projects.
#pragma once

#include "orvane/CString.h"
#include "refhost/model/CBillProject.h"

#include <filesystem>
#include <memory>
#include <string>

namespace modeltest {

// A fresh folder under the system's temporary directory, removed with the object.
class CScratchDir {
public:
    CScratchDir();
    ~CScratchDir();
    CScratchDir(const CScratchDir&) = delete;
    CScratchDir& operator=(const CScratchDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    CString File(const std::string& name) const;

private:
    std::filesystem::path m_path;
};

std::string ReadBytes(const CString& path);
void WriteBytes(const CString& path, const std::string& bytes);
CString SourcePath(const std::string& relative);
// A path in the build folder (QX_BINARY_DIR, else the folder ctest runs the tests in).
std::string BinaryPath(const std::string& relative);

// A small estimate project with one discipline of each shape the tests need.
std::unique_ptr<refhost::model::CBillProject> MakeSmallProject();

} // namespace modeltest
