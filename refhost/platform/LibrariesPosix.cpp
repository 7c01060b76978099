// Shared libraries through dlfcn.
#include "Libraries.h"

#include <dlfcn.h>

namespace refhost::platform {

LibraryHandle LoadLibraryFile(const std::filesystem::path& path) {
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

std::string LibraryError() {
    const char* reason = dlerror();
    return reason ? reason : "unknown error";
}

void* FindSymbol(LibraryHandle library, const char* name) {
    return dlsym(library, name);
}

void CloseLibrary(LibraryHandle library) {
    if (library) {
        dlclose(library);
    }
}

LibraryHandle LoadedLibrary(const std::filesystem::path& path) {
    return dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
}

LibraryHandle LibraryContaining(const void* address, std::filesystem::path& file) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || !info.dli_fname) {
        return nullptr;
    }
    file = info.dli_fname;
    return dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
}

} // namespace refhost::platform
