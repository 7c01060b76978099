// DLLs through the Windows loader.
#include "Libraries.h"
#include "WindowsErrors.h"
#include "WindowsModules.h"

#include <windows.h>

namespace refhost::platform {

namespace {

thread_local DWORD g_lastError = 0;

} // namespace

LibraryHandle LoadLibraryFile(const std::filesystem::path& path) {
    // A DLL's own dependencies are looked for beside it first, as on Linux through its run path.
    HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!module) {
        g_lastError = GetLastError();
    }
    return module;
}

std::string LibraryError() {
    return WindowsErrorText(g_lastError) + " (error " + std::to_string(g_lastError) + ")";
}

void* FindSymbol(LibraryHandle library, const char* name) {
    FARPROC symbol = GetProcAddress(static_cast<HMODULE>(library), name);
    if (!symbol) {
        g_lastError = GetLastError();
    }
    return reinterpret_cast<void*>(symbol);
}

void CloseLibrary(LibraryHandle library) {
    if (library) {
        FreeLibrary(static_cast<HMODULE>(library));
    }
}

LibraryHandle LoadedLibrary(const std::filesystem::path& path) {
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(0, path.c_str(), &module)) {
        return nullptr;
    }
    return module;
}

LibraryHandle LibraryContaining(const void* address, std::filesystem::path& file) {
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, static_cast<LPCWSTR>(address),
                            &module)) {
        return nullptr;
    }
    file = ModuleFile(module);
    return module;
}

} // namespace refhost::platform
