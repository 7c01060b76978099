// Elements kept uninterpreted.
#include "refhost/model/CRawElement.h"

#include "orvane/CXmlElement.h"

namespace refhost::model {

bool CRawElement::Read(const orvane::access::CXmlElement& element, int depth, CRawElement& out) {
    if (depth > kMaxNestingDepth) {
        return false;
    }
    out.name = element.GetElementName();
    out.attributes.Items() = element.GetAttributes();
    out.text = element.GetText();
    for (const auto& child : element.GetChildElements()) {
        out.children.emplace_back();
        if (!Read(child, depth + 1, out.children.back())) {
            return false;
        }
    }
    return true;
}

void CRawElement::Write(orvane::access::CXmlElement& parent) const {
    orvane::access::CXmlElement element = parent.AddChildElement(name);
    for (const auto& [attrName, value] : attributes.Items()) {
        element.SetAttrValue(attrName, value);
    }
    if (!text.IsEmpty()) {
        element.SetText(text);
    }
    for (const CRawElement& child : children) {
        child.Write(element);
    }
}

} // namespace refhost::model
