// Paths from and to texts without a narrow step: UTF-8 and wide texts go straight to the
// system's own form (UTF-8 bytes on Linux, UTF-16 on Windows), never through a code page.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace refhost::platform {

std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string Utf8FromPath(const std::filesystem::path& path);

// Wide texts hold UTF-32 where wchar_t has 32 bits and UTF-16 where it has 16.
std::filesystem::path PathFromWide(std::wstring_view wide);
std::wstring WideFromPath(const std::filesystem::path& path);

// The path with '/' between its parts on every system, for what people and scripts read.
std::string GenericUtf8(const std::filesystem::path& path);

} // namespace refhost::platform
