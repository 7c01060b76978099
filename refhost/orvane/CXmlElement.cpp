// CXmlElement over a pugixml node: every operation on an empty handle is a no-op.
#include "orvane/CXmlElement.h"

#include "refhost/orvane/XmlAccess.h"

namespace orvane::access {

namespace {

using Access = CXmlElementAccess;

// Reads and changes one node of a pugixml tree through a light handle, turning names and values
// into UTF-8 on the way in and back on the way out. Reading methods let a null pugixml node answer
// with empty results, while changing methods test m_node first. The handle does not keep its node
// alive, so it must not be used after the node is removed or its document cleared. AddChildCopy
// and CopyFrom copy the source into a detached document before they change the target.
std::string Utf8(const CString& text) {
    return text.ToUtf8();
}
CString Wide(const char* text) {
    return CString::FromUtf8(text ? text : "");
}

} // namespace

CString CXmlElement::GetElementName() const {
    return Wide(Access::Node(*this).name());
}

void CXmlElement::SetElementName(const CString& name) {
    if (m_node) {
        Access::Node(*this).set_name(Utf8(name).c_str());
    }
}

// The default stands in for a missing attribute. One that is present with an empty value returns
// the empty text.
CString CXmlElement::GetAttrValue(const CString& name, const CString& defaultValue) const {
    const pugi::xml_attribute attr = Access::Node(*this).attribute(Utf8(name).c_str());
    return attr ? Wide(attr.value()) : defaultValue;
}

bool CXmlElement::HasAttr(const CString& name) const {
    return static_cast<bool>(Access::Node(*this).attribute(Utf8(name).c_str()));
}

void CXmlElement::SetAttrValue(const CString& name, const CString& value) {
    if (!m_node) {
        return;
    }
    pugi::xml_node node = Access::Node(*this);
    const std::string key = Utf8(name);
    // Looks for the attribute first, since append_attribute would add a second one of the same
    // name, and a document with repeated names is refused when loaded again.
    pugi::xml_attribute attr = node.attribute(key.c_str());
    if (!attr) {
        attr = node.append_attribute(key.c_str());
    }
    attr.set_value(Utf8(value).c_str());
}

CString CXmlElement::GetText() const {
    // child_value returns the first text directly inside the element; text inside child elements
    // is not included.
    return Wide(Access::Node(*this).child_value());
}

void CXmlElement::SetText(const CString& text) {
    if (m_node) {
        // Replaces the first text node or adds one if there is none. Child elements stay.
        Access::Node(*this).text().set(Utf8(text).c_str());
    }
}

CXmlElement CXmlElement::GetParentElement() const {
    return Access::Make(Access::Node(*this).parent());
}

std::vector<CXmlElement> CXmlElement::GetChildElements() const {
    std::vector<CXmlElement> out;
    for (const pugi::xml_node child : Access::Node(*this).children()) {
        // Text nodes are children too, so they are filtered out here, and GetChildCount uses the
        // same test to agree with the size of this list.
        if (child.type() == pugi::node_element) {
            out.push_back(Access::Make(child));
        }
    }
    return out;
}

int CXmlElement::GetChildCount() const {
    int count = 0;
    for (const pugi::xml_node child : Access::Node(*this).children()) {
        count += child.type() == pugi::node_element ? 1 : 0;
    }
    return count;
}

// Returns the first child of that name in document order.
CXmlElement CXmlElement::GetChildElement(const CString& name) const {
    return Access::Make(Access::Node(*this).child(Utf8(name).c_str()));
}

CXmlElement CXmlElement::AddChildElement(const CString& name) {
    if (!m_node) {
        return CXmlElement();
    }
    return Access::Make(Access::Node(*this).append_child(Utf8(name).c_str()));
}

// Adds the copy as the last child and returns a handle to it; the source stays where it is.
CXmlElement CXmlElement::AddChildCopy(const CXmlElement& source) {
    if (!m_node || !source.m_node) {
        return CXmlElement();
    }
    // Through a detached copy, so copying an ancestor into its own subtree stays finite.
    pugi::xml_document detached;
    const pugi::xml_node copy = detached.append_copy(Access::Node(source));
    return Access::Make(Access::Node(*this).append_copy(copy));
}

bool CXmlElement::RemoveChildElement(const CXmlElement& child) {
    // Accepts a direct child and nothing deeper: for a grandchild the parent differs, and the
    // result is false. After a removal the caller's `child` handle refers to a destroyed node.
    if (!m_node || !child.m_node || child.GetParentElement() != *this) {
        return false;
    }
    return Access::Node(*this).remove_child(Access::Node(child));
}

// Removes text along with child elements, but keeps the attributes.
void CXmlElement::RemoveAllChildren() {
    if (m_node) {
        Access::Node(*this).remove_children();
    }
}

void CXmlElement::CopyFrom(const CXmlElement& source) {
    // Copying an element onto itself must stop here, before its content is removed below.
    if (!m_node || !source.m_node || source == *this) {
        return;
    }
    // The source may lie inside this element, where remove_children would destroy it, so it is
    // copied out first.
    pugi::xml_document detached;
    const pugi::xml_node copy = detached.append_copy(Access::Node(source));
    pugi::xml_node node = Access::Node(*this);
    // The node is emptied and refilled, not replaced, so this handle stays valid and the element
    // keeps its place in its parent.
    node.remove_children();
    node.remove_attributes();
    node.set_name(copy.name());
    for (const pugi::xml_attribute attr : copy.attributes()) {
        node.append_attribute(attr.name()).set_value(attr.value());
    }
    for (const pugi::xml_node child : copy.children()) {
        node.append_copy(child);
    }
}

CString CXmlElement::GetXmlString() const {
    return CString::FromUtf8(WriteXml(Access::Node(*this), false));
}

} // namespace orvane::access
