// CXmlDocument over pugixml: parsing from text and files, raw text and atomic saving.
#include "orvane/CXmlDocument.h"

#include "orvane/CFileToolkit.h"
#include "refhost/orvane/XmlAccess.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace orvane::access {

namespace {

// Fragment parsing keeps stray text beside the root, so HasSingleRoot can refuse it.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_fragment;

// Holds an XML tree in pugixml and moves it between memory, text and files. LoadXml and LoadFile
// both end in Impl::Parse, which replaces the tree, accepts it if it has exactly one root element
// and no repeated attribute, and otherwise empties it and reports a reason with an offset.
// GetXmlString and SaveFile pass the root to WriteXml. ParseXmlInPlace is a separate entry that
// parses inside the caller's buffer.
void SetError(CString* error, const CString& text) {
    if (error) {
        *error = text;
    }
}

bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The byte offset of the first attribute of the start tag at `nameOffset` (where its element
// name begins) whose name an earlier attribute of the tag already has; the tag's offset when
// the text does not read as expected.
std::ptrdiff_t RepeatedAttributeOffset(const char* text, std::size_t size,
                                       std::ptrdiff_t nameOffset) {
    // The sign is tested before the cast, since a negative offset would become a huge index.
    // pugixml reports -1 when it has no offset for a node.
    if (nameOffset < 0 || static_cast<std::size_t>(nameOffset) >= size) {
        return nameOffset;
    }
    std::size_t i = static_cast<std::size_t>(nameOffset);
    while (i < size && !IsXmlSpace(text[i]) && text[i] != '>' && text[i] != '/') {
        ++i;
    }
    // Views into `text`, so no name is copied. For the text a x='1' x='2' and name offset 0, the
    // first x is stored, its value is skipped, and the second x is found at offset 8.
    std::vector<std::string_view> seen;
    while (i < size) {
        while (i < size && IsXmlSpace(text[i])) {
            ++i;
        }
        if (i >= size || text[i] == '>' || text[i] == '/') {
            break;
        }
        const std::size_t start = i;
        while (i < size && text[i] != '=' && !IsXmlSpace(text[i])) {
            ++i;
        }
        const std::string_view name(text + start, i - start);
        if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
            return static_cast<std::ptrdiff_t>(start);
        }
        seen.push_back(name);
        while (i < size && text[i] != '"' && text[i] != '\'') {
            ++i;
        }
        if (i >= size) {
            break;
        }
        // The value ends at the same kind of quote that opened it, so the other quote, '>' and '/'
        // inside a value do not end the scan.
        const char quote = text[i++];
        while (i < size && text[i] != quote) {
            ++i;
        }
        ++i;
    }
    return nameOffset;
}

// The parser accepts fragments; a document has one root element and nothing else beside it.
bool HasSingleRoot(const pugi::xml_document& doc) {
    int elements = 0;
    for (const pugi::xml_node node : doc.children()) {
        // With the default options pugixml leaves the XML declaration, comments and processing
        // instructions out of the tree, so they do not count here. Stray text does become a node
        // and is refused.
        if (node.type() != pugi::node_element) {
            return false;
        }
        ++elements;
    }
    return elements == 1;
}

} // namespace

// The parser changes `bytes`, and the nodes point into it, so the string must outlive `doc` and
// stay unmodified. Repeated attributes are not looked for here, unlike in Impl::Parse.
bool ParseXmlInPlace(pugi::xml_document& doc, std::string& bytes, CString* error) {
    doc.reset();
    const pugi::xml_parse_result result =
        doc.load_buffer_inplace(bytes.data(), bytes.size(), kParseOptions, pugi::encoding_auto);
    if (result && HasSingleRoot(doc)) {
        return true;
    }
    const CString reason = !result ? CString::FromUtf8(result.description())
                                   : CString(L"not exactly one root element");
    SetError(error,
             CString::Formatted(L"%s at offset %d", reason, static_cast<long long>(result.offset)));
    // A tree that parsed but was refused must not stay behind for the caller.
    doc.reset();
    return false;
}

struct CXmlDocument::Impl {
    pugi::xml_document doc;

    // The parser takes a repeated attribute name; attributes are read by name, so it is refused.
    // The element that repeats one, or a null node.
    pugi::xml_node DuplicateAttributeOwner() const {
        struct Walker : pugi::xml_tree_walker {
            std::vector<std::string_view> names;
            pugi::xml_node found;
            bool for_each(pugi::xml_node& node) override {
                names.clear();
                for (const pugi::xml_attribute attr : node.attributes()) {
                    names.emplace_back(attr.name());
                }
                // Sorting puts equal names side by side, so one pass over neighbours finds a
                // repeat. The views point into the tree, which the walk leaves unchanged.
                std::sort(names.begin(), names.end());
                if (std::adjacent_find(names.begin(), names.end()) != names.end()) {
                    found = node;
                }
                // Returning false ends the walk at the first element found.
                return !found;
            }
        } walker;
        // pugixml's traverse is not const, but this walker changes nothing in the document.
        const_cast<pugi::xml_document&>(doc).traverse(walker);
        return walker.found;
    }

    bool Parse(const void* data, size_t size, pugi::xml_encoding encoding, CString* error) {
        doc.reset();
        // load_buffer parses a private copy, so the callers' local strings may go once Parse
        // returns.
        const pugi::xml_parse_result result = doc.load_buffer(data, size, kParseOptions, encoding);
        // Repeated attributes are looked for just in a tree that has passed the first two checks,
        // so `repeating` implies `single`.
        const bool single = result && HasSingleRoot(doc);
        const pugi::xml_node repeating = single ? DuplicateAttributeOwner() : pugi::xml_node();
        if (single && !repeating) {
            return true;
        }
        std::ptrdiff_t offset = result.offset;
        if (repeating) {
            // The scan reads the caller's bytes, while the node's offset refers to the buffer
            // pugixml parsed. The two match for UTF-8 input; for another encoding the element's
            // own offset is reported.
            offset = result.encoding == pugi::encoding_utf8
                         ? RepeatedAttributeOffset(static_cast<const char*>(data), size,
                                                   repeating.offset_debug())
                         : repeating.offset_debug();
        }
        const CString reason = !result  ? CString::FromUtf8(result.description())
                               : single ? CString(L"duplicate attribute")
                                        : CString(L"not exactly one root element");
        SetError(error,
                 CString::Formatted(L"%s at offset %d", reason, static_cast<long long>(offset)));
        doc.reset();
        return false;
    }
};

CXmlDocument::CXmlDocument() : m_impl(std::make_unique<Impl>()) {}
CXmlDocument::~CXmlDocument() = default;

bool CXmlDocument::LoadXml(const CString& text, CString* error) {
    const std::string utf8 = text.ToUtf8();
    return m_impl->Parse(utf8.data(), utf8.size(), pugi::encoding_utf8, error);
}

bool CXmlDocument::LoadFile(const CString& path, CString* error) {
    std::string bytes;
    if (!commkit::CFileToolkit::ReadFileBytes(path, bytes, error)) {
        // A failed read empties the document as a failed parse does, so old content does not
        // survive either failure.
        m_impl->doc.reset();
        return false;
    }
    return m_impl->Parse(bytes.data(), bytes.size(), pugi::encoding_auto, error);
}

// Creates an unnamed root when there is none, which lets a caller fill a new document through the
// handle. Use HasElementRoot to ask without changing the tree.
CXmlElement CXmlDocument::GetElementRoot() {
    pugi::xml_node root = m_impl->doc.document_element();
    if (!root) {
        root = m_impl->doc.append_child(pugi::node_element);
    }
    return CXmlElementAccess::Make(root);
}

bool CXmlDocument::HasElementRoot() const {
    return static_cast<bool>(m_impl->doc.document_element());
}

// Destroys the nodes, so element handles taken from this document must not be used afterwards.
void CXmlDocument::Clear() {
    m_impl->doc.reset();
}

CString CXmlDocument::GetXmlString() const {
    // Reads document_element directly, because GetElementRoot could add a root and this method is
    // const.
    return CString::FromUtf8(WriteXml(m_impl->doc.document_element(), false));
}

bool CXmlDocument::SaveFile(const CString& path, CString* error) const {
    // The whole text is built before the file is touched. FileText below builds the same text for
    // a given element.
    const std::string text = kXmlDeclaration + WriteXml(m_impl->doc.document_element(), true);
    return commkit::CFileToolkit::WriteFileAtomic(path, text, error);
}

} // namespace orvane::access
