// Elements kept uninterpreted.
#include "refhost/model/CRawElement.h"

#include "refhost/model/XmlTree.h"
#include "refhost/model/XmlValues.h"
#include "refhost/orvane/CXmlOutput.h"

namespace refhost::model {

// The limit is inclusive: an element at depth 64 is read, while a child at 65 fails the whole
// read. After false, out may hold part of the subtree and should be discarded.
bool CRawElement::Read(const CXmlTreeNode& element, int depth, CRawElement& out) {
    if (depth > kMaxNestingDepth) {
        return false;
    }
    out.name = CString::FromUtf8(element.Name());
    ReadXmlAttributes(element, out.attributes);
    out.text = CString::FromUtf8(element.Text());
    for (CXmlTreeNode child = element.FirstChild(); child; child = child.NextSibling()) {
        // The child is appended first and then filled in place, so no finished subtree has to be
        // copied into the list.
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
