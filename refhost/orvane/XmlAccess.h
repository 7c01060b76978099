// The pugixml node behind a CXmlElement, and the shared text conversions of the XML code.
#pragma once

#include "orvane/CXmlElement.h"

#include <pugixml.hpp>
#include <string>

namespace orvane::access {

struct CXmlElementAccess {
    static pugi::xml_node Node(const CXmlElement& element) {
        return pugi::xml_node(static_cast<pugi::xml_node_struct*>(element.m_node));
    }
    static CXmlElement Make(pugi::xml_node node) {
        return node.type() == pugi::node_element ? CXmlElement(node.internal_object())
                                                 : CXmlElement();
    }
};

// The name an element without one is written under.
inline constexpr const char* kUnnamedElement = "_";

// Writes `node` as raw XML (no declaration, no indentation), or indented with two blanks.
std::string WriteXml(pugi::xml_node node, bool indented);

// The bytes CXmlDocument::SaveFile writes for a document with this root: declaration, then the
// indented tree.
std::string FileText(const CXmlElement& root);

} // namespace orvane::access
