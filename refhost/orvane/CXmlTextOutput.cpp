// Streaming the canonical XML text: the layout rules of the document writer (XmlWriter.cpp).
#include "refhost/orvane/CXmlTextOutput.h"

#include "refhost/orvane/XmlAccess.h"

namespace orvane::access {

// Appends XML text to m_out as elements arrive. Open leaves the start tag unfinished so that
// attributes can follow; the first text or child ends it through StartContent, and Close ends an
// element without content. m_inlineDepth counts open elements whose text switched layout off, and
// while it is above zero no line breaks or indentation are added.
CXmlOutput::~CXmlOutput() = default;

CXmlTextOutput::CXmlTextOutput(bool indented) : m_indented(indented) {
    if (indented) {
        m_out = kXmlDeclaration;
    }
}

CXmlTextOutput::CXmlTextOutput(bool indented, std::function<void(std::string_view)> flush,
                               std::size_t piece)
    : CXmlTextOutput(indented) {
    m_flush = std::move(flush);
    m_piece = piece;
    m_out.reserve(piece + piece / 4);
}

void CXmlTextOutput::Flush() {
    if (m_flush && !m_out.empty()) {
        m_flush(m_out);
        m_out.clear();
    }
}

void CXmlTextOutput::Indent(std::size_t depth) {
    for (std::size_t i = 0; i < depth; ++i) {
        m_out += "  ";
    }
}

void CXmlTextOutput::StartContent(bool text) {
    Frame& frame = m_open.back();
    if (frame.started) {
        return;
    }
    frame.started = true;
    m_out += '>';
    // Inside inlined content this returns before `inlined` is set, so Close lowers the depth just
    // for the element that raised it.
    if (!Pretty()) {
        return;
    }
    if (text) {
        frame.inlined = true;
        ++m_inlineDepth;
    } else {
        m_out += '\n';
    }
}

void CXmlTextOutput::Open(std::string_view name) {
    if (!m_open.empty()) {
        StartContent(false);
    }
    if (Pretty()) {
        Indent(m_open.size());
    }
    const std::string_view shown = UpToNul(name);
    // The name is kept in the frame as written, replacement included, so the end tag matches the
    // start tag.
    const std::string_view written = shown.empty() ? std::string_view(kUnnamedElement) : shown;
    m_out += '<';
    m_out += written;
    m_open.push_back({std::string(written)});
}

void CXmlTextOutput::Attribute(std::string_view name, std::string_view value) {
    m_out += ' ';
    m_out += UpToNul(name);
    m_out += "=\"";
    AppendEscapedXml(m_out, value, true);
    m_out += '"';
    Spill();
}

void CXmlTextOutput::Text(std::string_view text) {
    if (text.empty() || m_open.empty()) {
        return;
    }
    StartContent(true);
    AppendEscapedXml(m_out, text, false);
    Spill();
}

void CXmlTextOutput::Close() {
    if (m_open.empty()) {
        return;
    }
    Frame frame = std::move(m_open.back());
    m_open.pop_back();
    if (!frame.started) {
        // Pretty() is as it was when the element opened: nothing inside it changed the depth.
        m_out += "/>";
        if (Pretty()) {
            m_out += '\n';
        }
        Spill();
        return;
    }
    m_inlineDepth -= frame.inlined ? 1 : 0;
    if (Pretty() && !frame.inlined) {
        Indent(m_open.size());
    }
    m_out += "</";
    m_out += frame.name;
    m_out += '>';
    if (Pretty()) {
        m_out += '\n';
    }
    Spill();
}

} // namespace orvane::access
