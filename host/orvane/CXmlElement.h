// Handle to one element of a CXmlDocument: navigation, attributes, text and subtree copies.
#pragma once

#include "orvane/CString.h"

#include <utility>
#include <vector>

namespace orvane::access {

// A cheap value that refers to an element inside a CXmlDocument; it is valid while that document
// lives. Navigation never throws: a failed lookup gives an empty handle, and every operation on an
// empty handle does nothing and returns an empty result. Attributes keep the order in which they
// were first written; setting an existing attribute changes its value in place.
class CXmlElement {
public:
    CXmlElement() = default;

    bool IsNull() const { return m_node == nullptr; }
    explicit operator bool() const { return m_node != nullptr; }
    friend bool operator==(const CXmlElement& a, const CXmlElement& b) {
        return a.m_node == b.m_node;
    }

    // An element may be left without a name; the document writes it as "_".
    CString GetElementName() const;
    void SetElementName(const CString& name);

    // Reading an absent attribute gives the default.
    CString GetAttrValue(const CString& name, const CString& defaultValue = CString()) const;
    bool HasAttr(const CString& name) const;
    void SetAttrValue(const CString& name, const CString& value);

    // The text directly inside the element (its first text child), empty when there is none.
    CString GetText() const;
    void SetText(const CString& text);

    CXmlElement GetParentElement() const;
    // Child elements in document order; text and other nodes are not listed.
    std::vector<CXmlElement> GetChildElements() const;
    int GetChildCount() const;
    // The first child element with this name, or an empty handle.
    CXmlElement GetChildElement(const CString& name) const;

    // Appends a new child element (unnamed when no name is given) and returns it.
    CXmlElement AddChildElement(const CString& name = CString());
    // Appends a deep copy of `source` (which may belong to another document) and returns it.
    CXmlElement AddChildCopy(const CXmlElement& source);
    // Removes `child` and its subtree; false when it is not a child of this element.
    bool RemoveChildElement(const CXmlElement& child);
    void RemoveAllChildren();
    // Makes this element a deep copy of `source`: name, attributes, text and children. `source`
    // may be in another document, or inside this element's own subtree.
    void CopyFrom(const CXmlElement& source);

    // The element as raw XML text, written as CXmlDocument::GetXmlString writes a document.
    CString GetXmlString() const;

private:
    // The refhost's XML code reaches the node behind the handle through this.
    friend struct CXmlElementAccess;
    explicit CXmlElement(void* node) : m_node(node) {}
    void* m_node = nullptr;
};

} // namespace orvane::access
