// Elements written into a document through one of its elements.
#pragma once

#include "orvane/CXmlElement.h"
#include "refhost/orvane/CXmlOutput.h"

#include <vector>

namespace orvane::access {

class CXmlElementOutput : public CXmlOutput {
public:
    // Opened elements become children of `parent`; with `intoParent` the first one opened is
    // `parent` itself (renamed, its attributes set; the caller empties it first).
    explicit CXmlElementOutput(CXmlElement parent, bool intoParent = false);

    void Open(std::string_view name) override;
    void Attribute(std::string_view name, std::string_view value) override;
    void Text(std::string_view text) override;
    void Close() override;

private:
    CXmlElement m_parent;
    bool m_intoParent;
    std::vector<CXmlElement> m_open;
};

} // namespace orvane::access
