// Attributes between a parsed element and a value store, and the store into written elements.
#pragma once

#include "refhost/model/CNamedValues.h"

#include <string>
#include <string_view>

namespace pugi {
class xml_node;
}
namespace orvane::access {
class CXmlOutput;
}

namespace refhost::model {

// `text` as the store holds it: unchanged when it is well-formed UTF-8, else as CString would
// read and write it (`scratch` keeps the mended copy).
std::string_view WellFormed(std::string_view text, std::string& scratch);

// The attributes of `node` into `target` (replacing it), in the canonical `order` when one is
// given; `skip` names one attribute to leave out.
void ReadXmlAttributes(const pugi::xml_node& node, CNamedValues& target,
                       const CNameOrder* order = nullptr, const char* skip = nullptr);
// The pairs of `values` as attributes of the open element, in the canonical `order` if given.
void WriteXmlAttributes(orvane::access::CXmlOutput& out, const CNamedValues& values,
                        const CNameOrder* order = nullptr);

} // namespace refhost::model
