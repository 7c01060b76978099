// The text of a Windows error code, in UTF-8; for the Windows implementations only.
#pragma once

#include <string>

namespace refhost::platform {

std::string WindowsErrorText(unsigned long code);

} // namespace refhost::platform
