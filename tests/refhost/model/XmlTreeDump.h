// A tree written out whole (names, attributes, first texts, children), so two trees compare as
// texts and a difference shows where it is.
#pragma once

#include "refhost/model/XmlTree.h"

#include <string>
#include <string_view>

namespace qxtest {

// Each text with its length before it, so no text can pass for the markup around it.
inline void DumpText(std::string_view text, std::string& out) {
    out += std::to_string(text.size());
    out += ':';
    out += text;
}

inline void DumpXmlTree(const refhost::model::CXmlTreeNode& node, int depth, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += '<';
    DumpText(node.Name(), out);
    for (int i = 0; i < node.AttributeCount(); ++i) {
        out += ' ';
        DumpText(node.AttributeName(i), out);
        out += '=';
        DumpText(node.AttributeValue(i), out);
    }
    out += "> text=";
    DumpText(node.Text(), out);
    out += '\n';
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
