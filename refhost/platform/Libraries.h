// Shared libraries: load one, find a symbol in it, say why loading failed.
#pragma once

#include <filesystem>
#include <string>

namespace refhost::platform {

// An opened library; null when loading failed (LibraryError then says why).
using LibraryHandle = void*;

// Loads with every symbol resolved now and none of them made visible to later libraries.
LibraryHandle LoadLibraryFile(const std::filesystem::path& path);
// The system's reason for the last failed LoadLibraryFile or FindSymbol on this thread.
std::string LibraryError();
void* FindSymbol(LibraryHandle library, const char* name);
void CloseLibrary(LibraryHandle library);
// The library loaded from `path`, opened once more (CloseLibrary gives it back); null when
// that library is not loaded, which loads nothing.
LibraryHandle LoadedLibrary(const std::filesystem::path& path);
// The library (or program) whose code holds the address, and its file; opened once more so that
// it stays loaded until CloseLibrary. Null when the address is in none.
LibraryHandle LibraryContaining(const void* address, std::filesystem::path& file);

} // namespace refhost::platform
