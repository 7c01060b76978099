// Listing a folder below the project's folder.
#include "FolderView.h"

#include "refhost/platform/Paths.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace refhost::qxhost::web {

nlohmann::json FolderEntries(const std::filesystem::path& top, const std::string& relative) {
    namespace fs = std::filesystem;
    const fs::path root = fs::weakly_canonical(top);
    const fs::path folder = fs::weakly_canonical(root / platform::PathFromUtf8(relative));
    const fs::path inside = folder.lexically_relative(root);
    // Symbolic links are followed first, so a link out of the folder leads nowhere either.
    if (inside.empty() || *inside.begin() == ".." || !fs::is_directory(folder)) {
        throw std::runtime_error("no folder " + relative + " here");
    }
    struct CEntry {
        std::string name;
        bool isFolder;
    };
    std::vector<CEntry> entries;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = platform::Utf8FromPath(entry.path().filename());
        if (name.starts_with('.')) {
            continue;
        }
        std::error_code ignored;
        entries.push_back({name, entry.is_directory(ignored)});
    }
    std::sort(entries.begin(), entries.end(), [](const CEntry& a, const CEntry& b) {
        return a.isFolder != b.isFolder ? a.isFolder : a.name < b.name;
    });
    nlohmann::json list = nlohmann::json::array();
    for (const CEntry& entry : entries) {
        list.push_back({{"name", entry.name}, {"isFolder", entry.isFolder}});
    }
    const std::string shown = inside == "." ? std::string() : platform::GenericUtf8(inside);
    return {{"folder", shown}, {"entries", list}};
}

} // namespace refhost::qxhost::web
