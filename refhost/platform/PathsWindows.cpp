// Wide paths on Windows are the system's own form.
#include "Paths.h"

namespace refhost::platform {

std::filesystem::path PathFromWide(std::wstring_view wide) {
    return std::filesystem::path(std::wstring(wide));
}

std::wstring WideFromPath(const std::filesystem::path& path) {
    return path.wstring();
}

} // namespace refhost::platform
