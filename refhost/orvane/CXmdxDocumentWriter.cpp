// CXmdxDocumentWriter: a name table followed by the element tree, in preorder.
#include "orvane/CXmdxDocumentWriter.h"

#include "orvane/CMemoryDataWriteStream.h"
#include "refhost/orvane/XmdxFormat.h"
#include "refhost/orvane/XmlAccess.h"

#include <unordered_map>
#include <vector>

namespace orvane::access {

namespace {

// Turns an element tree into the binary form that CXmdxDocumentReader decodes, in two passes.
// Collect walks the tree to number the names and check the depth; Finish then writes the header,
// the name table and, through Encode, the elements that refer to names by number. Write uses a new
// Encoder for each call and passes the bytes to the stream once they are complete, so a refused
// tree leaves the stream untouched.
class Encoder {
public:
    // Interns every name and checks the depth first, so Encode below recurses a bounded amount.
    bool Collect(pugi::xml_node node, int depth) {
        if (depth > kMaxXmdxDepth) {
            return false;
        }
        Intern(node.name());
        for (const pugi::xml_attribute attr : node.attributes()) {
            Intern(attr.name());
        }
        for (const pugi::xml_node child : node.children()) {
            // Encode applies the same element test, so both passes visit the same nodes and every
            // name it looks up has a number.
            if (child.type() == pugi::node_element && !Collect(child, depth + 1)) {
                return false;
            }
        }
        return true;
    }

    // Needs a successful Collect on the same root, with no change to the tree in between: Encode
    // looks names up with at(), which throws for an unknown one.
    std::string Finish(pugi::xml_node root) {
        std::string out(xmdx::kMagic, sizeof xmdx::kMagic);
        out += static_cast<char>(xmdx::kVersion);
        xmdx::AppendVarint(out, static_cast<std::uint32_t>(m_names.size()));
        for (const std::string& name : m_names) {
            AppendString(out, name);
        }
        Encode(out, root);
        return out;
    }

private:
    void Intern(const char* name) {
        // The number is the table size before the insertion, and emplace leaves an existing entry
        // alone. The names a, b, a get 0, 1, 0, and the table holds a and b.
        if (m_index.emplace(name, static_cast<std::uint32_t>(m_names.size())).second) {
            m_names.emplace_back(name);
        }
    }

    static void AppendString(std::string& out, std::string_view view) {
        xmdx::AppendVarint(out, static_cast<std::uint32_t>(view.size()));
        out += view;
    }

    void Encode(std::string& out, pugi::xml_node node) {
        xmdx::AppendVarint(out, m_index.at(node.name()));
        std::uint32_t attributes = 0;
        for (auto attr = node.first_attribute(); attr; attr = attr.next_attribute()) {
            ++attributes;
        }
        // The reader needs the count before the attributes, hence the separate counting loop
        // above.
        xmdx::AppendVarint(out, attributes);
        for (const pugi::xml_attribute attr : node.attributes()) {
            xmdx::AppendVarint(out, m_index.at(attr.name()));
            AppendString(out, attr.value());
        }
        // Written for an element without text too, as length 0, because the reader expects this
        // field in every element.
        AppendString(out, node.child_value());
        // Collected first because the number of child elements precedes them and must leave out
        // text nodes.
        std::vector<pugi::xml_node> children;
        for (const pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_element) {
                children.push_back(child);
            }
        }
        xmdx::AppendVarint(out, static_cast<std::uint32_t>(children.size()));
        for (const pugi::xml_node child : children) {
            Encode(out, child);
        }
    }

    std::unordered_map<std::string, std::uint32_t> m_index;
    std::vector<std::string> m_names;
};

} // namespace

CXmdxDocumentWriter::CXmdxDocumentWriter(CMemoryDataWriteStream& stream) : m_stream(stream) {}

CXmdxDocumentWriter::~CXmdxDocumentWriter() = default;

CXmlElement CXmdxDocumentWriter::GetElementRoot() {
    return m_document.GetElementRoot();
}

bool CXmdxDocumentWriter::Write(CString* error) {
    // GetElementRoot creates a missing root, so a document that was never filled is written as one
    // unnamed element.
    return Write(GetElementRoot(), error);
}

bool CXmdxDocumentWriter::Write(const CXmlElement& root, CString* error) {
    const pugi::xml_node node = CXmlElementAccess::Node(root);
    Encoder encoder;
    // The null test comes first, so Collect runs on a real node, and the error text below can tell
    // the two cases apart by testing `node` again.
    if (!node || !encoder.Collect(node, 1)) {
        if (error) {
            *error = node ? CString::Formatted(L"elements nested deeper than %d", kMaxXmdxDepth)
                          : CString(L"no element to write");
        }
        return false;
    }
    const std::string bytes = encoder.Finish(node);
    m_stream.Write(bytes.data(), bytes.size());
    return true;
}

} // namespace orvane::access
