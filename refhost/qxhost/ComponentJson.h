// Components as the model saves them, for reading (`components`) and comparing (what an action
// changed): every sub-item's parameters, records and installed materials.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class IGroupwareComponent;

namespace refhost::qxhost {

// [{category, name, subItems: [{name, type, segment, params, records, materials}]}]
nlohmann::json ComponentsJson(const std::vector<IGroupwareComponent*>& components);
// Identifiers of the model ({8-4-4-4-12}) cut to their first eight digits.
std::string Shortened(const std::string& text);

} // namespace refhost::qxhost
