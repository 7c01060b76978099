// Writing elements into a document's element, texts as they are held.
#include "refhost/orvane/CXmlElementOutput.h"

#include "refhost/orvane/XmlAccess.h"

#include <string>

namespace orvane::access {

namespace {

using Access = CXmlElementAccess;

} // namespace

// Builds elements in an existing document as Open, Attribute, Text and Close are called. m_open is
// the stack of open elements: its last entry receives attributes and text and is the parent of the
// next element opened. With an empty parent the calls write nothing.
CXmlElementOutput::CXmlElementOutput(CXmlElement parent, bool intoParent)
    : m_parent(parent), m_intoParent(intoParent) {}

void CXmlElementOutput::Open(std::string_view name) {
    const std::string text(UpToNul(name));
    if (m_open.empty() && m_intoParent) {
        // Cleared on first use, so an element opened after this one is closed becomes a child of
        // `parent` and does not rename it again.
        m_intoParent = false;
        if (m_parent) {
            Access::Node(m_parent).set_name(text.c_str());
        }
        m_open.push_back(m_parent);
        return;
    }
    const CXmlElement parent = m_open.empty() ? m_parent : m_open.back();
    // An empty handle is pushed as well, so that each Close still matches its Open.
    m_open.push_back(parent ? Access::Make(Access::Node(parent).append_child(text.c_str()))
                            : CXmlElement());
}

void CXmlElementOutput::Attribute(std::string_view name, std::string_view value) {
    if (m_open.empty() || !m_open.back()) {
        return;
    }
    pugi::xml_node node = Access::Node(m_open.back());
    const std::string key(UpToNul(name));
    // A name given twice overwrites the first value and adds no second attribute.
    pugi::xml_attribute attr = node.attribute(key.c_str());
    if (!attr) {
        attr = node.append_attribute(key.c_str());
    }
    const std::string_view shown = UpToNul(value);
    attr.set_value(shown.data(), shown.size());
}

void CXmlElementOutput::Text(std::string_view text) {
    if (text.empty() || m_open.empty() || !m_open.back()) {
        return;
    }
    const std::string shown(UpToNul(text));
    Access::Node(m_open.back()).text().set(shown.c_str());
}

void CXmlElementOutput::Close() {
    if (!m_open.empty()) {
        m_open.pop_back();
    }
}

} // namespace orvane::access
