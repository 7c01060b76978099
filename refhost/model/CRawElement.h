// An element the model does not interpret, kept whole so saving loses nothing.
#pragma once

#include "orvane/CString.h"
#include "refhost/model/XmlValues.h"

#include <vector>

namespace refhost::model {

// The deepest element nesting a project file may have; deeper files are refused.
inline constexpr int kMaxNestingDepth = 64;

struct CRawElement {
    CString name;
    CNamedValues attributes;
    CString text;
    std::vector<CRawElement> children;

    // False when the subtree nests deeper than kMaxNestingDepth counted from `depth`.
    static bool Read(const CXmlTreeNode& element, int depth, CRawElement& out);
    void Write(orvane::access::CXmlOutput& out) const;

    friend bool operator==(const CRawElement&, const CRawElement&) = default;
};

} // namespace refhost::model
