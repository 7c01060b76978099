// CString texts as file-system paths and back, with no narrow step on any system.
#pragma once

#include "orvane/CString.h"
#include "refhost/platform/Paths.h"

#include <filesystem>

namespace orvane::commkit {

inline std::filesystem::path PathOfText(const CString& text) {
    return refhost::platform::PathFromWide(text.view());
}

inline CString TextOfPath(const std::filesystem::path& path) {
    return CString(refhost::platform::WideFromPath(path));
}

} // namespace orvane::commkit
