// The process-wide registry of open project files.
#include "refhost/model/COpenFileRegistry.h"

#include "refhost/model/CBillProject.h"

#include <map>

namespace refhost::model {
namespace {

std::map<CString, int>& OpenFiles() {
    static std::map<CString, int> files;
    return files;
}

} // namespace

void COpenFileRegistry::Register(const CString& path) {
    ++OpenFiles()[CanonicalFilePath(path)];
}

void COpenFileRegistry::Unregister(const CString& path) {
    auto it = OpenFiles().find(CanonicalFilePath(path));
    if (it != OpenFiles().end() && --it->second <= 0) {
        OpenFiles().erase(it);
    }
}

bool COpenFileRegistry::IsOpen(const CString& path) {
    return OpenFiles().count(CanonicalFilePath(path)) > 0;
}

} // namespace refhost::model
