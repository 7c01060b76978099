// Elements written straight into XML text, byte for byte as a document with the same elements
// is written (CXmlDocument::SaveFile indented, GetXmlString raw).
#pragma once

#include "refhost/orvane/CXmlOutput.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::access {

class CXmlTextOutput : public CXmlOutput {
public:
    // Indented output starts with the XML declaration, as saved files do.
    explicit CXmlTextOutput(bool indented);
    // The text is handed to `flush` in pieces of about `piece` bytes as it is made, instead of
    // being kept whole; Flush() hands on the rest.
    CXmlTextOutput(bool indented, std::function<void(std::string_view)> flush,
                   std::size_t piece = 64 * 1024);

    void Open(std::string_view name) override;
    void Attribute(std::string_view name, std::string_view value) override;
    void Text(std::string_view text) override;
    void Close() override;

    void Flush();
    // The text so far (not yet flushed); complete once every element is closed.
    const std::string& Result() const { return m_out; }
    std::string Take() { return std::move(m_out); }

private:
    struct Frame {
        std::string name;
        bool started = false; // its start tag is closed by '>' (it has content)
        bool inlined = false; // holds text, so its content is written without indentation
    };
    bool Pretty() const { return m_indented && m_inlineDepth == 0; }
    void Indent(std::size_t depth);
    // Ends the start tag of the innermost element before its first content.
    void StartContent(bool text);
    // Hands the text on once a piece is full.
    void Spill() {
        if (m_flush && m_out.size() >= m_piece) {
            Flush();
        }
    }

    bool m_indented;
    int m_inlineDepth = 0;
    std::vector<Frame> m_open;
    std::string m_out;
    std::function<void(std::string_view)> m_flush;
    std::size_t m_piece = 0;
};

} // namespace orvane::access
