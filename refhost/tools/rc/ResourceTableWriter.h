// Writes compiled entries as a C++ source: the table and the library's exported lookup.
#pragma once

#include "refhost/tools/rc/CResourceScript.h"

#include <string>
#include <vector>

namespace refhost::tools {

std::string WriteResourceTable(const std::vector<CResourceEntry>& entries,
                               const std::string& scriptName);

} // namespace refhost::tools
