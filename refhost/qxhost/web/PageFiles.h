// The page's own files, built into the program (web/page/).
#pragma once

#include <span>
#include <string_view>

namespace refhost::qxhost::web {

struct CPageFile {
    std::string_view path; // as requested: "/", "/page.js", …
    std::string_view type; // the media type (the text is UTF-8)
    std::string_view body;
};

std::span<const CPageFile> PageFiles();

} // namespace refhost::qxhost::web
