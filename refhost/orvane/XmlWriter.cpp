// The one XML writer of the foundation: raw or indented, with the escaping every document uses.
#include "refhost/orvane/XmlAccess.h"

#include <vector>

namespace orvane::access {

namespace {

constexpr const char* kIndent = "  ";

} // namespace

// Control characters become character references; `"` is escaped in text too, so one rule
// serves attributes and text. Tab and line feed stay literal in text, where they survive parsing.
// The text ends at its first NUL, as the document's own strings do.
void AppendEscapedXml(std::string& out, std::string_view text, bool attribute) {
    std::size_t plain = 0; // start of the run of characters copied as they are
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool special = c == '&' || c == '<' || c == '>' || c == '"' ||
                             (c < 0x20 && (attribute || (c != '\t' && c != '\n')));
        if (!special) {
            continue;
        }
        out.append(text.substr(plain, i - plain));
        plain = i + 1;
        switch (c) {
        case 0:
            return;
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += "&#" + std::to_string(c) + ";";
        }
    }
    out.append(text.substr(plain));
}

namespace {

const char* NameOf(pugi::xml_node node) {
    return *node.name() ? node.name() : kUnnamedElement;
}

bool IsText(pugi::xml_node node) {
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

bool HasText(pugi::xml_node node) {
    for (const pugi::xml_node child : node.children()) {
        if (IsText(child)) {
            return true;
        }
    }
    return false;
}

void OpenTag(std::string& out, pugi::xml_node node) {
    out += '<';
    out += NameOf(node);
    for (const pugi::xml_attribute attr : node.attributes()) {
        out += ' ';
        out += attr.name();
        out += "=\"";
        AppendEscapedXml(out, attr.value(), true);
        out += '"';
    }
}

void Indent(std::string& out, int depth) {
    for (int i = 0; i < depth; ++i) {
        out += kIndent;
    }
}

} // namespace

std::string WriteXml(pugi::xml_node top, bool indented) {
    std::string out;
    if (!top) {
        return out;
    }
    // Iterative, so deep trees cannot exhaust the stack. An element holding text is written
    // inline (indentation would change its text); `inlineDepth` counts how deep inside one we are.
    struct Frame {
        pugi::xml_node node;
        pugi::xml_node next;
        bool inlined;
    };
    std::vector<Frame> stack;
    int inlineDepth = 0;
    pugi::xml_node node = top;
    for (;;) {
        const bool pretty = indented && inlineDepth == 0;
        if (IsText(node)) {
            AppendEscapedXml(out, node.value(), false);
        } else if (node.type() == pugi::node_element) {
            if (pretty) {
                Indent(out, static_cast<int>(stack.size()));
            }
            OpenTag(out, node);
            if (!node.first_child()) {
                out += "/>";
                if (pretty) {
                    out += '\n';
                }
            } else {
                out += '>';
                const bool inlined = !pretty || HasText(node);
                if (!inlined) {
                    out += '\n';
                }
                inlineDepth += inlined && pretty ? 1 : 0;
                stack.push_back({node, node.first_child(), inlined && pretty});
            }
        }
        // Move to the next node to write, closing finished elements on the way.
        for (;;) {
            if (stack.empty()) {
                return out;
            }
            Frame& frame = stack.back();
            if (frame.next) {
                node = frame.next;
                frame.next = frame.next.next_sibling();
                break;
            }
            const Frame done = frame;
            stack.pop_back();
            inlineDepth -= done.inlined ? 1 : 0;
            const bool closePretty = indented && inlineDepth == 0;
            if (closePretty && !done.inlined) {
                Indent(out, static_cast<int>(stack.size()));
            }
            out += "</";
            out += NameOf(done.node);
            out += '>';
            if (closePretty) {
                out += '\n';
            }
        }
    }
}

} // namespace orvane::access
