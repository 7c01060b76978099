// The open-file dialog's folder view: the folders and files of the project's folder and the
// folders below it, never above.
#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace refhost::qxhost::web {

// {"folder": relative path ("" for the top), "entries": [{"name", "isFolder"}]}, folders
// first, both in name order; throws a std::runtime_error for a folder outside `top` or none.
nlohmann::json FolderEntries(const std::filesystem::path& top, const std::string& relative);

} // namespace refhost::qxhost::web
