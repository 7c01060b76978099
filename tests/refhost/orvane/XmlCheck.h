// Whether a file is well-formed XML, as xmllint says; where xmllint cannot run (the Windows
// build under Wine), the same check by the XML parser in the test itself.
#pragma once

#include "refhost/platform/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <pugixml.hpp>
#include <string>

namespace xmlcheck {

inline bool WellFormed(const std::filesystem::path& file) {
    const std::string command =
        "xmllint --noout '" + refhost::platform::Utf8FromPath(file) + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    // 127 in the shell's wait status, or 9009 from the Windows command interpreter: no xmllint.
    if (status != 127 << 8 && status != 9009) {
        return status == 0;
    }
    pugi::xml_document document;
    return document
               .load_file(file.c_str(),
                          pugi::parse_default | pugi::parse_declaration | pugi::parse_doctype)
               .status == pugi::status_ok;
}

} // namespace xmlcheck
