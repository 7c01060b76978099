// Module files from the Windows loader, however long their paths.
#include "WindowsModules.h"

#include <string>
#include <windows.h>

namespace refhost::platform {

std::filesystem::path ModuleFile(void* module) {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(static_cast<HMODULE>(module), buffer.data(),
                                                static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return {};
        }
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace refhost::platform
