#include "refhost/model/CFileBytes.h"

#include "refhost/orvane/FileReading.h"

namespace refhost::model {

bool CFileBytes::Read(const CString& path, CString* error) {
    return orvane::commkit::ReadFileInto(path, *this, error);
}

} // namespace refhost::model
