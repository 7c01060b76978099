// The pugixml node behind a CXmlElement, and the shared text conversions of the XML code.
#pragma once

#include "orvane/CXmlElement.h"

#include <pugixml.hpp>
#include <string>
#include <string_view>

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

// The declaration that starts every saved file.
inline constexpr const char* kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// The name an element without one is written under.
inline constexpr const char* kUnnamedElement = "_";

// A document's names and texts end at their first NUL.
inline std::string_view UpToNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

// Appends `text` escaped for an attribute value or for element text.
void AppendEscapedXml(std::string& out, std::string_view text, bool attribute);

// Parses `bytes` in place (they must outlive `doc`, and are changed) as CXmlDocument::LoadFile
// parses a file's bytes: false, with the reason, for what it refuses, except that a repeated
// attribute name is not looked for (a reader that visits every attribute checks that itself).
bool ParseXmlInPlace(pugi::xml_document& doc, std::string& bytes, CString* error);

// Writes `node` as raw XML (no declaration, no indentation), or indented with two blanks.
std::string WriteXml(pugi::xml_node node, bool indented);

} // namespace orvane::access
