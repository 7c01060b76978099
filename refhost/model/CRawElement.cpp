// Elements kept uninterpreted.
#include "refhost/model/CRawElement.h"

#include "refhost/model/XmlValues.h"
#include "refhost/orvane/CXmlOutput.h"

#include <pugixml.hpp>

namespace refhost::model {

bool CRawElement::Read(const pugi::xml_node& element, int depth, CRawElement& out) {
    if (depth > kMaxNestingDepth) {
        return false;
    }
    out.name = CString::FromUtf8(element.name());
    ReadXmlAttributes(element, out.attributes);
    out.text = CString::FromUtf8(element.child_value());
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        out.children.emplace_back();
        if (!Read(child, depth + 1, out.children.back())) {
            return false;
        }
    }
    return true;
}

void CRawElement::Write(orvane::access::CXmlOutput& out) const {
    out.Open(name.ToUtf8());
    WriteXmlAttributes(out, attributes);
    out.Text(text.ToUtf8());
    for (const CRawElement& child : children) {
        child.Write(out);
    }
    out.Close();
}

} // namespace refhost::model
