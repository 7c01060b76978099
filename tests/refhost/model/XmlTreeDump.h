// A tree written out whole (names, attributes, first texts, children), so two trees compare as
// texts and a difference shows where it is.
#pragma once

#include "refhost/model/XmlTree.h"

#include <string>

namespace qxtest {

inline void DumpXmlTree(const refhost::model::CXmlTreeNode& node, int depth, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += '<';
    out += node.Name();
    for (int i = 0; i < node.AttributeCount(); ++i) {
        out += ' ';
        out += node.AttributeName(i);
        out += "=[";
        out += node.AttributeValue(i);
        out += ']';
    }
    out += "> text=[";
    out += node.Text();
    out += "]\n";
    for (auto child = node.FirstChild(); child; child = child.NextSibling()) {
        DumpXmlTree(child, depth + 1, out);
    }
}

inline std::string DumpXmlTree(const refhost::model::CXmlTree& tree) {
    std::string out;
    if (tree.Root()) {
        DumpXmlTree(tree.Root(), 0, out);
    }
    return out;
}

} // namespace qxtest
