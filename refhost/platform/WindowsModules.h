// The file a loaded module came from; for the Windows implementations only.
#pragma once

#include <filesystem>

namespace refhost::platform {

// The module's file, or the program's for null; empty when the system cannot say.
std::filesystem::path ModuleFile(void* module);

} // namespace refhost::platform
