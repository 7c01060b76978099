// The path of a bill project's linked estimate.
#include "refhost/model/LinkedEstimatePath.h"

#include "model/IBillProject.h"
#include "orvane/CFileToolkit.h"
#include "orvane/DataConvert.h"

namespace refhost::model {

namespace {

// Finds the linked estimate by testing the project's links from last to first, so the last marked
// one decides the path.
constexpr const wchar_t* kEstimateLinkMark = L"概算工程";
constexpr const wchar_t* kLinkedPath = L"DataFileRelativePath";

} // namespace

CString LinkedEstimatePath(ZjQdProjectLib::IBillProject& project) {
    ZjQdProjectLib::IBillLinkedFileList* links = project.GetLinkedFileList();
    // Positions start at 1: three links are tried as 3, 2, 1, and an empty list skips the loop.
    for (int position = links->GetCount(); position >= 1; --position) {
        ZjQdProjectLib::IBillLinkedFile* link = links->GetItem(position);
        if (link &&
            orvane::commkit::DataConvert::Text2Bool(link->GetAttribute(kEstimateLinkMark))) {
            return orvane::commkit::CFileToolkit::GetFileDirectory(project.GetFilePath()) +
                   link->GetAttribute(kLinkedPath);
        }
    }
    return CString();
}

} // namespace refhost::model
