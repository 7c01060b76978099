// Where a writer puts elements, in UTF-8 as they are held: a text in the canonical form, or a
// document's element.
#pragma once

#include <string_view>

namespace orvane::access {

// Elements are opened and closed in nesting order; an element's attributes come before its
// text, and its text before its child elements. Attribute names of one element are distinct.
class CXmlOutput {
public:
    virtual ~CXmlOutput();
    virtual void Open(std::string_view name) = 0;
    virtual void Attribute(std::string_view name, std::string_view value) = 0;
    // Ignored when empty.
    virtual void Text(std::string_view text) = 0;
    virtual void Close() = 0;
};

} // namespace orvane::access
