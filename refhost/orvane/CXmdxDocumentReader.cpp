// CXmdxDocumentReader: decodes one XMDX document, checking every length against what is left.
#include "orvane/CXmdxDocumentReader.h"

#include "orvane/CMemoryDataReadStream.h"
#include "refhost/orvane/XmdxFormat.h"
#include "refhost/orvane/XmlAccess.h"

#include <cstring>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace orvane::access {

namespace {

// Decodes a binary document from a memory stream into an XML tree. Document checks the magic bytes
// and the version, loads the name table and hands over to Element, which calls itself for child
// elements and looks names up by their index in that table. A failing step returns false through
// its callers, and Fail keeps the reason. Read builds the tree in a scratch document and copies it
// into m_document after the whole decode has succeeded.
class Decoder {
public:
    explicit Decoder(CMemoryDataReadStream& stream) : m_stream(stream) {}

    bool Document(pugi::xml_node parent) {
        char magic[sizeof xmdx::kMagic];
        unsigned char version = 0;
        if (!m_stream.Read(magic, sizeof magic) ||
            std::memcmp(magic, xmdx::kMagic, sizeof magic) != 0) {
            return Fail(L"not an XMDX document");
        }
        if (!m_stream.Read(&version, 1) || version != xmdx::kVersion) {
            return Fail(L"unknown XMDX version");
        }
        std::uint32_t count = 0;
        if (!Count(count, 1, L"name count")) {
            return false;
        }
        // Names are unique in the table, so an attribute repeated under two indexes is caught.
        m_names.resize(count);
        // The set holds views into the strings of m_names, so the table gets its full size before
        // the loop. Growing it inside the loop could move the strings and leave the views
        // dangling.
        std::unordered_set<std::string_view> distinct;
        for (std::string& name : m_names) {
            if (!String(name)) {
                return false;
            }
            if (!distinct.insert(name).second) {
                return Fail(L"repeated name in the table");
            }
        }
        // The root counts as depth 1. Decoding ends with it, and the stream is left just behind
        // its last byte.
        return Element(parent, 1);
    }

    const CString& Error() const { return m_error; }

private:
    // Keeps the first reason, with the stream position at that moment. It returns false in every
    // case, so a caller can fail and leave in one statement.
    bool Fail(const wchar_t* reason) {
        if (m_error.IsEmpty()) {
            m_error = CString::Formatted(L"%s at byte %d", reason,
                                         static_cast<long long>(m_stream.GetPosition()));
        }
        return false;
    }

    // Reads seven bits per byte, lowest group first, while the top bit says that more follow. The
    // bytes 0x96 0x01 give 22 + (1 << 7) = 150.
    bool Varint(std::uint32_t& value) {
        value = 0;
        for (int i = 0; i < xmdx::kMaxVarintBytes; ++i) {
            unsigned char byte = 0;
            if (!m_stream.Read(&byte, 1)) {
                return Fail(L"truncated number");
            }
            // The limit fits a byte shifted by 28, where four bits of the 32 are left. It also
            // refuses a set top bit, which would ask for one more byte.
            if (i == xmdx::kMaxVarintBytes - 1 && byte > 0x0F) {
                return Fail(L"number beyond 32 bits");
            }
            value |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * i);
            if ((byte & 0x80) == 0) {
                // A last byte of zero after other bytes adds nothing to the value: 0x80 0x00 would
                // be a second form of 0. Refusing it leaves one encoding for each number.
                return i == 0 || byte != 0 ? true : Fail(L"overlong number");
            }
        }
        return Fail(L"number beyond 32 bits");
    }

    // A count of items each at least `minBytes` long must fit in what is left.
    bool Count(std::uint32_t& count, std::size_t minBytes, const wchar_t* what) {
        if (!Varint(count)) {
            return false;
        }
        // The product is taken in 64 bits so that a large count cannot wrap around and pass.
        // Checking here, before the caller resizes or loops, keeps a false count from causing a
        // huge allocation.
        if (static_cast<std::uint64_t>(count) * minBytes > m_stream.GetRemaining()) {
            return Fail((CString(what) + L" beyond the end").GetString());
        }
        return true;
    }

    bool String(std::string& out) {
        std::uint32_t length = 0;
        if (!Count(length, 1, L"text length")) {
            return false;
        }
        out.resize(length);
        if (!m_stream.Read(out.data(), length)) {
            return Fail(L"truncated text");
        }
        // The tree receives texts as NUL-terminated strings, so an inner NUL would silently cut
        // the text short.
        if (out.find('\0') != std::string::npos) {
            return Fail(L"NUL inside a text");
        }
        return true;
    }

    // Hands out a pointer into m_names, which stays valid because the table does not change once
    // it is loaded.
    bool Name(const char*& name) {
        std::uint32_t index = 0;
        if (!Varint(index)) {
            return false;
        }
        if (index >= m_names.size()) {
            return Fail(L"name index out of range");
        }
        name = m_names[index].c_str();
        return true;
    }

    bool Element(pugi::xml_node parent, int depth) {
        // Bounds the recursion, since the nesting comes from the input and each level takes stack
        // space.
        if (depth > kMaxXmdxDepth) {
            return Fail(L"elements nested too deep");
        }
        const char* name = nullptr;
        std::uint32_t attributes = 0;
        if (!Name(name) || !Count(attributes, xmdx::kMinAttributeBytes, L"attribute count")) {
            return false;
        }
        pugi::xml_node node = parent.append_child(name);
        // Compares pointers, not characters. That is enough because table names are distinct: the
        // same name means the same index and so the same pointer.
        std::unordered_set<const char*> seen;
        std::string value;
        for (std::uint32_t i = 0; i < attributes; ++i) {
            const char* attrName = nullptr;
            if (!Name(attrName) || !String(value)) {
                return false;
            }
            if (!seen.insert(attrName).second) {
                return Fail(L"repeated attribute");
            }
            node.append_attribute(attrName).set_value(value.c_str());
        }
        std::uint32_t children = 0;
        if (!String(value) || !Count(children, xmdx::kMinElementBytes, L"child count")) {
            return false;
        }
        // The text goes in before the children, so it becomes the first child node. An empty text
        // adds no node.
        if (!value.empty()) {
            node.text().set(value.c_str());
        }
        for (std::uint32_t i = 0; i < children; ++i) {
            if (!Element(node, depth + 1)) {
                return false;
            }
        }
        return true;
    }

    CMemoryDataReadStream& m_stream;
    std::vector<std::string> m_names;
    CString m_error;
};

} // namespace

CXmdxDocumentReader::CXmdxDocumentReader(CMemoryDataReadStream& stream) : m_stream(stream) {}

CXmdxDocumentReader::~CXmdxDocumentReader() = default;

bool CXmdxDocumentReader::Read(CString* error) {
    // Clearing first means that a failed read leaves an empty document, not the one read before.
    m_document.Clear();
    // Decoded under a holder element, so a failure part-way leaves nothing behind.
    CXmlDocument scratch;
    pugi::xml_node holder = CXmlElementAccess::Node(scratch.GetElementRoot());
    Decoder decoder(m_stream);
    if (!decoder.Document(holder)) {
        if (error) {
            *error = decoder.Error();
        }
        return false;
    }
    // The cleared document has no root, so GetElementRoot creates an unnamed one, and CopyFrom
    // gives it the name, attributes and children. A copy is needed because the scratch tree ends
    // with this call.
    m_document.GetElementRoot().CopyFrom(CXmlElementAccess::Make(holder.first_child()));
    return true;
}

// Asks HasElementRoot first because GetElementRoot of the document would create a missing root.
// Without a decoded document the caller gets an empty handle.
CXmlElement CXmdxDocumentReader::GetElementRoot() {
    return m_document.HasElementRoot() ? m_document.GetElementRoot() : CXmlElement();
}

} // namespace orvane::access
