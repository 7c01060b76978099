// Standard output and error on a Windows console; for the Windows implementations only.
#pragma once

namespace refhost::platform {

// Where standard output or error is a console, std::cout or std::cerr shows there as UTF-16
// (WriteConsoleW): a console reads bytes in its code page, which not every console takes as
// UTF-8 even when told to.
void ShowStandardStreamsAsUtf16();

} // namespace refhost::platform
